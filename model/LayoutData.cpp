#include "LayoutData.h"

#include "DealString.h"
#include "FileBytes.h"
#include "Message.h"

#include <string>

namespace {

// The game rebuilds a pile only from an archive that names its class first.
bool IsPileArchive(const BMessage& archive)
{
	const char* className = nullptr;
	return archive.FindString("class", &className) == B_OK && std::string(className) == "PILE";
}

std::unique_ptr<pile_props> PropsOf(const BMessage& archive)
{
	auto props = std::make_unique<pile_props>();
	BMessage message;
	if (archive.FindMessage("pile props", &message) == B_OK)
		props->UnEncapsulate(message);
	return props;
}

} // namespace

Result<LayoutData> LayoutData::FromMessage(const BMessage& layout)
{
	if (layout.what == kGameFileCode)
		return Failure{"it is a saved game, not a layout file (a saved game holds no rules)"};
	if (layout.what != kLayoutFileCode)
		return Failure{"it is not a layout file"};
	Result<int16> numpiles = PileCount(layout);
	if (!numpiles)
		return Failure{numpiles.Reason()};
	if (Result<int32> rules = RuleCount(layout, numpiles.Value()); !rules)
		return Failure{rules.Reason()};
	LayoutData data;
	for (int32 i = 0; i < numpiles.Value(); i++) {
		BMessage archive;
		if (layout.FindMessage("Pile", i, &archive) != B_OK || !IsPileArchive(archive))
			continue;
		std::unique_ptr<pile_props> props = PropsOf(archive);
		if (!data.fRules.AddPile(props.get()))
			break;
		data.fPiles.push_back(std::move(props));
	}
	if (data.fPiles.empty())
		return Failure{"the layout has no piles"};
	data.fRules.LoadRules(layout);
	return data;
}

Result<LayoutData> LayoutData::FromBytes(const void* data, size_t size)
{
	BMessage layout;
	if (layout.Unflatten(static_cast<const char*>(data), size) != B_OK)
		return Failure{NoMessageReason(std::string_view(static_cast<const char*>(data), size), size)};
	return FromMessage(layout);
}

Result<LayoutData> LayoutData::ReadFile(const std::string& path)
{
	Result<std::string> bytes = ReadFileBytes(path, kMaxLayoutFileSize, "larger than 256 MiB");
	if (!bytes)
		return Failure{path + ": " + bytes.Reason()};
	Result<LayoutData> layout = FromBytes(bytes.Value().data(), bytes.Value().size());
	if (!layout)
		return Failure{path + ": " + layout.Reason()};
	return layout;
}

void LayoutData::AddPile(pile_props props)
{
	auto owned = std::make_unique<pile_props>(std::move(props));
	if (!fRules.AddPile(owned.get()))
		return;
	fPiles.push_back(std::move(owned));
}

bool LayoutData::SetRule(int32 to, int32 from, const TRANSRULES& rule)
{
	return fRules.SetRule(to, from, std::make_unique<TRANSRULES>(rule));
}

int64 CardsDealt(const LayoutData& layout)
{
	int64 cards = 0;
	for (int32 pile = 0; pile < layout.CountPiles(); pile++) {
		for (const DealRun& run : ParseDealString(layout.DealString(pile)))
			cards += run.count;
	}
	return cards;
}
