// What each control of the Pile Editor does to the working copy, and which controls it
// enables or disables with it.
#include "Beep.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Message.h"
#include "NumberMenus.h"
#include "NumberText.h"
#include "PileCodes.h"
#include "PileEditor.h"
#include "PileEditorCodes.h"
#include "TextConversions.h"

#include <memory>

using namespace pile_editor;

namespace {

// A numbered item's menu, the field its number travels in, and whether the menu's numbers
// run from -e to e (steps) or from 0 (values and suits an empty pile accepts).
struct NumberedMenu {
	uint32 itemCode;
	uint32 toggleAll;
	const char* menu;
	const char* field;
	bool symmetric;
};
constexpr NumberedMenu kNumberedMenus[] = {
    {kAcceptValueItem, kToggleAcceptValues, kAcceptValueName, kAcceptValueField, false},
    {kAcceptSuitItem, kToggleAcceptSuits, kAcceptSuitName, kAcceptSuitField, false},
    {kValueStepItem, kToggleValueSteps, kValueStepsName, kValueStepField, true},
    {kSuitStepItem, kToggleSuitSteps, kSuitStepsName, kSuitStepField, true}};

const NumberedMenu* NumberedMenuOf(uint32 code)
{
	for (const NumberedMenu& each : kNumberedMenus) {
		if (each.itemCode == code || each.toggleAll == code)
			return &each;
	}
	return nullptr;
}

} // namespace

bool PileEditor::_ControlChanged(BMessage* message)
{
	const uint32 code = message->what;
	switch (code) {
	case kCycleValues:
	case kCycleSuits:
		_CycleChanged(code);
		return true;
	case kPopTimes:
	case kPopCards:
		_PopNumberChanged(code);
		return true;
	case kEmptyOnWin:
		// The stored flag flips with every click, whatever the check box shows.
		fProps.emptyonwin = !fProps.emptyonwin;
		return true;
	case kFlip:
		fProps.flip_to_orient = !fProps.flip_to_orient;
		return true;
	case kOrderingNone:
	case kOrderingSome:
		_SetOrdering(code == kOrderingSome);
		return true;
	case kPoppingNone:
	case kPoppingSome:
		_SetPopping(code == kPoppingSome);
		return true;
	case uint32(kFaceUp):
	case uint32(kFaceDown):
	case uint32(kNoPreference):
		fProps.req_orient = int32(code);
		return true;
	case kDealString:
	case kID:
		_TextChanged(code);
		return true;
	case kScoreAdd:
	case kScoreRemove:
		_NumberChanged(code);
		return true;
	case kOffsetUp:
	case kOffsetDown:
		_OffsetChanged(code);
		return true;
	case kToggleValueSteps:
	case kToggleSuitSteps:
	case kToggleAcceptSuits:
	case kToggleAcceptValues:
		_ToggleAll(code);
		return true;
	case kAcceptValueItem:
	case kAcceptSuitItem:
	case kValueStepItem:
	case kSuitStepItem:
		_ItemChosen(message);
		return true;
	case kPopToItem:
		_PopToChosen(message);
		return true;
	default:
		return false;
	}
}

// "None" takes the ordering away; "Some" gives the copy a fresh one (both flags off, no
// steps) unless it has one already.
void PileEditor::_SetOrdering(bool some)
{
	if (!some) {
		fProps.ordering.reset();
		_EnableOrdering(false);
		return;
	}
	if (fProps.ordering == nullptr)
		fProps.ordering = std::make_unique<order_props>();
	_EnableOrdering(true);
	_SetValue(kCycleSuitsName, fProps.ordering->cyclesuits);
	_SetValue(kCycleValuesName, fProps.ordering->cyclevalues);
	_MarkSteps(*fProps.ordering);
}

// "Some" keeps the counts of popping settings already there but forgets where the cards
// went, and the "To" menu shows no pile until one is chosen again.
void PileEditor::_SetPopping(bool some)
{
	if (!some) {
		fProps.popping.reset();
		_EnablePopping(false);
		return;
	}
	if (fProps.popping == nullptr)
		fProps.popping = std::make_unique<card_pop_prop>();
	fProps.popping->toID.clear();
	if (BMenu* popTo = _Menu(kPopToName)) {
		for (int32 i = 0; i < popTo->CountItems(); i++)
			popTo->ItemAt(i)->SetMarked(false);
	}
	_EnablePopping(true);
	_SetText(kPopTimesName, ShortDecimalText(fProps.popping->numtimes));
	_SetText(kPopCardsName, ShortDecimalText(fProps.popping->numcards));
}

void PileEditor::_CycleChanged(uint32 code)
{
	if (fProps.ordering == nullptr)
		return;
	if (code == kCycleSuits)
		fProps.ordering->cyclesuits = _IsOn(kCycleSuitsName);
	else
		fProps.ordering->cyclevalues = _IsOn(kCycleValuesName);
}

void PileEditor::_PopNumberChanged(uint32 code)
{
	if (fProps.popping == nullptr)
		return;
	if (code == kPopTimes)
		fProps.popping->numtimes = ReadNumberText(_Text(kPopTimesName));
	else
		fProps.popping->numcards = ReadNumberText(_Text(kPopCardsName));
}

void PileEditor::_NumberChanged(uint32 code)
{
	if (code == kScoreAdd)
		fProps.ptaddcards = ReadNumberText(_Text(kScoreAddName));
	else
		fProps.ptremovecards = ReadNumberText(_Text(kScoreRemoveName));
}

void PileEditor::_TextChanged(uint32 code)
{
	if (code == kDealString)
		fProps.dealstring = _Text(kDealStringName);
	else
		fProps.IDstring = _Text(kIDName);
}

// Any text with two comma-separated integers is an offset, "(x, y)" among them; the first
// two count. With fewer the copy keeps its offset and the field its text.
void PileEditor::_OffsetChanged(uint32 code)
{
	const char* name = code == kOffsetUp ? kOffsetUpName : kOffsetDownName;
	int16 count = 0;
	std::unique_ptr<int16[]> values(StrToIntArray(_Text(name), &count));
	if (count < 2) {
		beep();
		return;
	}
	const BPoint offset{float(values[0]), float(values[1])};
	if (code == kOffsetUp)
		fProps.offsetup = offset;
	else
		fProps.offsetdown = offset;
}

void PileEditor::_ItemChosen(BMessage* message)
{
	const NumberedMenu* numbered = NumberedMenuOf(message->what);
	std::vector<int32>* list = nullptr;
	if (message->what == kAcceptValueItem)
		list = &fProps.emptyacceptvalue;
	else if (message->what == kAcceptSuitItem)
		list = &fProps.emptyacceptsuit;
	else if (fProps.ordering != nullptr)
		list = message->what == kValueStepItem ? &fProps.ordering->valuesteps
		                                       : &fProps.ordering->suitsteps;
	if (numbered == nullptr || list == nullptr)
		return;
	int32 number = 0;
	message->FindInt32(numbered->field, &number);
	ToggleNumber(_Menu(numbered->menu), number, list);
}

// Every numbered item is chosen in turn, as if by hand: marked ones leave the list, the
// others join it in menu order. It does not mark all.
void PileEditor::_ToggleAll(uint32 code)
{
	const NumberedMenu* numbered = NumberedMenuOf(code);
	BMenu* menu = numbered != nullptr ? _Menu(numbered->menu) : nullptr;
	if (menu == nullptr)
		return;
	const int32 count = menu->CountItems();
	const int32 extent = (count - 3) / 2;
	const int32 first = numbered->symmetric ? -extent : 0;
	const int32 last = numbered->symmetric ? extent : count - 3;
	for (int32 number = first; number <= last; number++) {
		BMessage choice(numbered->itemCode);
		choice.AddInt32(numbered->field, number);
		_ItemChosen(&choice);
	}
}

void PileEditor::_PopToChosen(BMessage* message)
{
	std::string id;
	if (fProps.popping != nullptr && message->FindString("IDstring", &id) == B_OK)
		fProps.popping->toID = id;
}
