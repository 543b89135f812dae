// Reset: every control of the Pile Editor shows the working copy. Setting values, texts and
// marks sends nothing.
#include "Beep.h"
#include "Menu.h"
#include "MenuField.h"
#include "MenuItem.h"
#include "NumberMenus.h"
#include "NumberText.h"
#include "PileEditor.h"
#include "PileEditorCodes.h"

using namespace pile_editor;

namespace {

// "(x,y)" with each coordinate truncated and taken as a 16-bit value, as the offset fields
// show an offset.
std::string OffsetText(BPoint offset)
{
	return "(" + ShortDecimalText(TruncatedCoordinate(offset.x)) + ","
	       + ShortDecimalText(TruncatedCoordinate(offset.y)) + ")";
}

} // namespace

void PileEditor::Reset()
{
	Lock();
	_SetEnabled(kAcceptValueName, true);
	if (BMenu* menu = _Menu(kAcceptValueName))
		MarkNumbers(menu, fProps.emptyacceptvalue);
	_SetEnabled(kAcceptSuitName, true);
	if (BMenu* menu = _Menu(kAcceptSuitName))
		MarkNumbers(menu, fProps.emptyacceptsuit);
	_ResetOrdering();
	if (!_ResetPopping()) {
		// The pile that cards pop to is none of the piles: the copy loses its popping.
		beep();
		_SetPopping(false);
		_SetValue(kPoppingNoneName, true);
	}
	_ResetTexts();
	Unlock();
}

void PileEditor::_ResetOrdering()
{
	const order_props* ordering = fProps.ordering.get();
	_EnableOrdering(ordering != nullptr);
	if (ordering != nullptr) {
		_SetValue(kCycleSuitsName, ordering->cyclesuits);
		_SetValue(kCycleValuesName, ordering->cyclevalues);
		_MarkSteps(*ordering);
	}
	_SetValue(ordering != nullptr ? kOrderingSomeName : kOrderingNoneName, true);
}

// The step menus show the ordering's own steps once they can be chosen from again. A mark
// is what choosing an item reads to know whether to add or remove its step, so marks left
// from an earlier pile would turn the designer's next choice into its opposite.
void PileEditor::_MarkSteps(const order_props& ordering)
{
	if (BMenu* menu = _Menu(kSuitStepsName))
		MarkNumbers(menu, ordering.suitsteps);
	if (BMenu* menu = _Menu(kValueStepsName))
		MarkNumbers(menu, ordering.valuesteps);
}

// False when the copy pops its cards to a pile that "Card Popping - To" does not list.
bool PileEditor::_ResetPopping()
{
	const card_pop_prop* popping = fProps.popping.get();
	if (popping != nullptr) {
		BMenu* popTo = _Menu(kPopToName);
		BMenuItem* item = popTo != nullptr ? popTo->FindItem(popping->toID.c_str()) : nullptr;
		if (item == nullptr)
			return false;
		item->SetMarked(true);
		_SetText(kPopTimesName, DecimalText(popping->numtimes));
		_SetText(kPopCardsName, DecimalText(popping->numcards));
	}
	_EnablePopping(popping != nullptr);
	_SetValue(popping != nullptr ? kPoppingSomeName : kPoppingNoneName, true);
	return true;
}

void PileEditor::_ResetTexts()
{
	_SetText(kScoreAddName, DecimalText(fProps.ptaddcards));
	_SetText(kScoreRemoveName, DecimalText(fProps.ptremovecards));
	_SetValue(kEmptyOnWinName, fProps.emptyonwin);
	_SetText(kOffsetUpName, OffsetText(fProps.offsetup));
	_SetText(kOffsetDownName, OffsetText(fProps.offsetdown));
	_SetValue(kFlipName, fProps.flip_to_orient);
	if (BMenu* orientation = _Menu(kOrientationName)) {
		if (BMenuItem* item = orientation->FindItem(uint32(fProps.req_orient)))
			item->SetMarked(true);
	}
	_SetText(kDealStringName, fProps.dealstring);
	_SetText(kIDName, fProps.IDstring);
}
