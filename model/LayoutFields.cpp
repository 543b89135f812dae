#include "LayoutFields.h"

namespace {

bool IsPrintable(uint32 byte)
{
	return byte >= 0x20 && byte <= 0x7e;
}

} // namespace

std::string CodeName(uint32 code)
{
	std::string text;
	for (int shift = 24; shift >= 0; shift -= 8) {
		const uint32 byte = (code >> shift) & 0xff;
		if (!IsPrintable(byte))
			return std::to_string(code);
		text += char(byte);
	}
	return "'" + text + "'";
}

std::string Plural(int64 count, const char* one, const char* many)
{
	return std::to_string(count) + " " + (count == 1 ? one : many);
}

Result<int32> CountOf(const BMessage& message, const char* name, type_code type,
                      const char* typeName)
{
	type_code found = 0;
	int32 count = 0;
	if (message.GetInfo(name, &found, &count) != B_OK)
		return 0;
	if (found != type)
		return Failure{std::string("its \"") + name + "\" is not of type " + typeName + " but "
		               + CodeName(found)};
	return count;
}

std::string NoMessageReason(std::string_view start, uint64 fileSize)
{
	using Fault = FlattenedHeader::Fault;
	const FlattenedHeader header = ReadFlattenedHeader(start.data(), start.size());
	switch (header.fault) {
	case Fault::kEmpty:
		return "the file is empty";
	case Fault::kTooShort:
	case Fault::kNoMagic:
		return "it is not a layout or a saved game of this program";
	case Fault::kOtherVersion:
		return "it was written in another version of the file format ("
		       + std::to_string(header.version) + "), which this program does not read";
	case Fault::kBadHeader:
		return "it is damaged";
	case Fault::kCutShort:
	case Fault::kNone:
		break;
	}
	// Only the start may have been read: the size tells whether the file holds all it says.
	if (fileSize < header.total)
		return "it is cut short: it should hold " + std::to_string(header.total)
		       + " bytes but holds " + std::to_string(fileSize);
	return "it is damaged";
}

Result<int16> PileCount(const BMessage& file)
{
	Result<int32> values = CountOf(file, "numpiles", B_INT16_TYPE, "SHRT (int16)");
	if (!values)
		return Failure{values.Reason()};
	int16 numpiles = 0;
	file.FindInt16("numpiles", &numpiles);
	if (numpiles < 0)
		return Failure{"it asks for " + std::to_string(numpiles) + " piles"};
	return numpiles;
}

Result<int32> RuleCount(const BMessage& layout, int16 numpiles)
{
	Result<int32> rules = CountOf(layout, "rule", B_MESSAGE_TYPE, "MSGG (message)");
	if (!rules)
		return Failure{rules.Reason()};
	const int64 needed = int64(numpiles) * numpiles;
	if (rules.Value() != needed)
		return Failure{"its rule section holds " + Plural(rules.Value(), "rule", "rules")
		               + ", a layout of " + Plural(numpiles, "pile", "piles") + " needs "
		               + std::to_string(needed)};
	return rules.Value();
}
