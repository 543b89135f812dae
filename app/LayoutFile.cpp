#include "LayoutFile.h"

#include "File.h"
#include "MessageValues.h"
#include "Resources.h"
#include "RuleCodes.h"

#include <cstring>
#include <string>

namespace {

Outcome CheckCode(const BMessage& message, uint32 code, const char* kind)
{
	if (message.what == code)
		return {};
	std::string text = "it is not " + std::string(kind) + " (its code is " + CodeName(message.what);
	if (message.what == kLayoutFileCode)
		text += ", a layout's";
	else if (message.what == kGameFileCode)
		text += ", a saved game's";
	return Failure{text + ")"};
}

// Why the bytes of a file that did not unflatten hold no message, told from what its first
// bytes say. A card deck is named as one: it is the other kind of file the game reads.
std::string BadDataReason(BFile& file)
{
	char start[FlattenedHeader::kSize] = {};
	off_t size = 0;
	if (file.Seek(0, SEEK_SET) != 0 || file.GetSize(&size) != B_OK)
		return "it cannot be read";
	const ssize_t got = file.Read(start, sizeof start);
	if (got < 0)
		return "it cannot be read";
	uint32 magic = 0;
	if (got >= ssize_t(sizeof magic))
		std::memcpy(&magic, start, sizeof magic);
	if (magic == BResources::kMagic)
		return "it is a card deck, which Options > Load Deck... loads";
	return NoMessageReason(std::string_view(start, size_t(got)), uint64(size));
}

std::string UnflattenReason(BFile& file, status_t status)
{
	switch (status) {
	case B_NO_MEMORY:
		return "there is not enough memory to read it";
	case B_BAD_DATA:
		return BadDataReason(file);
	default:
		return "it cannot be read";
	}
}

} // namespace

Result<BMessage> ReadFileMessage(BFile& file)
{
	if (file.Seek(0, SEEK_SET) != 0)
		return Failure{"it cannot be read"};
	BMessage message;
	if (status_t status = message.Unflatten(&file); status != B_OK)
		return Failure{UnflattenReason(file, status)};
	return message;
}

Outcome CheckLayoutMessage(const BMessage& layout)
{
	if (Outcome code = CheckCode(layout, kLayoutFileCode, "a layout"); !code)
		return code;
	Result<int16> numpiles = PileCount(layout);
	if (!numpiles)
		return Failure{numpiles.Reason()};
	if (Result<int32> rules = RuleCount(layout, numpiles.Value()); !rules)
		return Failure{rules.Reason()};
	return {};
}

Outcome CheckGameMessage(const BMessage& game)
{
	if (Outcome code = CheckCode(game, kGameFileCode, "a saved game"); !code)
		return code;
	Result<int16> numpiles = PileCount(game);
	if (!numpiles)
		return Failure{numpiles.Reason()};
	return {};
}

int16 PileCountOf(const BMessage& file)
{
	int16 numpiles = 0;
	file.FindInt16("numpiles", &numpiles);
	return numpiles > 0 ? numpiles : 0;
}

BMessage RulesOfKeptPiles(const BMessage& layout, const std::vector<int32>& kept)
{
	const int64 stride = PileCountOf(layout);
	BMessage rules(kRuleLoad);
	rules.AddInt16("numpiles", int16(kept.size()));
	const BMessageValues values(layout, "rule");
	for (int32 to : kept) {
		for (int32 from : kept)
			rules.AddMessage("rule", values, int32(from + stride * to));
	}
	return rules;
}
