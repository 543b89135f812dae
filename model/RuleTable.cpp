#include "RuleTable.h"

#include "Message.h"

#include <algorithm>

namespace {

const TRANSRULES& DefaultRule()
{
	static const TRANSRULES rule;
	return rule;
}

std::unique_ptr<TRANSRULES> RuleFrom(const BMessage& message)
{
	auto rule = std::make_unique<TRANSRULES>();
	rule->UnEncapsulate(message);
	return rule;
}

} // namespace

bool RuleTable::AddPile(const void* pile)
{
	if (!CanAddPile())
		return false;
	fRows.emplace_back();
	fOrder.push_back(pile);
	return true;
}

int32 RuleTable::RemovePile(const void* pile)
{
	const int32 index = IndexOf(pile);
	if (index < 0)
		return -1;
	fOrder.erase(fOrder.begin() + index);
	fRows.erase(fRows.begin() + index);
	for (Row& row : fRows) {
		if (int32(row.size()) > index)
			row.erase(row.begin() + index);
	}
	return index;
}

int32 RuleTable::IndexOf(const void* pile) const
{
	const auto found = std::find(fOrder.begin(), fOrder.end(), pile);
	return found == fOrder.end() ? -1 : int32(found - fOrder.begin());
}

const void* RuleTable::PileAt(int32 index) const
{
	return index >= 0 && index < NumPiles() ? fOrder[size_t(index)] : nullptr;
}

const TRANSRULES* RuleTable::Rule(int32 to, int32 from) const
{
	if (!_Contains(to, from))
		return nullptr;
	const Row& row = fRows[size_t(to)];
	if (size_t(from) >= row.size() || row[size_t(from)] == nullptr)
		return &DefaultRule();
	return row[size_t(from)].get();
}

const TRANSRULES* RuleTable::get_rules(int32 to, int32 from, RuleCursor& cursor, int& rowpos,
                                       int& colpos) const
{
	const TRANSRULES* rule = Rule(to, from);
	if (rule == nullptr)
		return nullptr;
	cursor.row = rowpos = to;
	cursor.column = colpos = from;
	return rule;
}

bool RuleTable::SetRule(int32 to, int32 from, std::unique_ptr<TRANSRULES> rule)
{
	if (!_Contains(to, from) || rule == nullptr)
		return false;
	Row& row = fRows[size_t(to)];
	if (size_t(from) >= row.size())
		row.resize(size_t(from) + 1);
	row[size_t(from)] = std::move(rule);
	return true;
}

bool RuleTable::BuildRuleReply(BMessage& request) const
{
	int32 to = -1;
	int32 from = -1;
	request.FindInt32("to", &to);
	request.FindInt32("from", &from);
	const TRANSRULES* rule = Rule(to, from);
	if (rule == nullptr)
		return false;
	request.MakeEmpty();
	request.AddMessage("rules", rule->Encapsulate().get());
	return true;
}

bool RuleTable::UpdateRule(const BMessage& update)
{
	int32 to = -1;
	int32 from = -1;
	update.FindInt32("to", &to);
	update.FindInt32("from", &from);
	if (!_Contains(to, from))
		return false;
	BMessage rules;
	if (update.FindMessage("rules", &rules) != B_OK)
		return SetRule(to, from, std::make_unique<TRANSRULES>());
	return SetRule(to, from, RuleFrom(rules));
}

status_t RuleTable::SaveRules(BMessage& message) const
{
	// Most cells hold the default rule; its message is made once and added for each of them.
	const std::unique_ptr<BMessage> defaultMessage = DefaultRule().Encapsulate();
	for (const Row& row : fRows) {
		for (int32 from = 0; from < NumPiles(); from++) {
			const bool stored = size_t(from) < row.size() && row[size_t(from)] != nullptr;
			const status_t status = stored
				? message.AddMessage("rule", row[size_t(from)]->Encapsulate().get())
				: message.AddMessage("rule", defaultMessage.get());
			// A table too large for one message must not be saved as a part of itself.
			if (status != B_OK)
				return status;
		}
	}
	return B_OK;
}

void RuleTable::LoadRules(const BMessage& message)
{
	int16 stride = 0;
	type_code type = 0;
	int32 count = 0;
	if (message.FindInt16("numpiles", &stride) != B_OK || stride <= 0)
		return;
	if (message.GetInfo("rule", &type, &count) != B_OK || type != B_MESSAGE_TYPE)
		return;
	// Values are indexed densely, so every index below `count` is present and none above it:
	// each row and each walk along a row stops at the first index past the values.
	const int32 side = std::min<int32>(stride, NumPiles());
	BMessage value;
	for (int32 to = 0; to < side; to++) {
		const int64 rowStart = int64(stride) * to;
		if (rowStart >= count)
			break;
		for (int32 from = 0; from < side && rowStart + from < count; from++) {
			if (message.FindMessage("rule", int32(rowStart + from), &value) == B_OK)
				SetRule(to, from, RuleFrom(value));
		}
	}
}

bool RuleTable::_Contains(int32 to, int32 from) const
{
	return to >= 0 && to < NumPiles() && from >= 0 && from < NumPiles();
}
