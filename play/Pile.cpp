#include "Pile.h"

#include "Beep.h"
#include "Card.h"
#include "Looper.h"
#include "MenuItem.h"
#include "Message.h"
#include "PopUpMenu.h"
#include "TextConversions.h"
#include "Window.h"

#include <cmath>

namespace {

// The size of a pile rebuilt without a deck from an archive that holds no usable frame: that
// of a new pile made without a deck.
constexpr float kSizeWithoutDeck = 50;

// A frame read from a file is used only when it is a rectangle of real numbers.
bool IsUsable(BRect frame)
{
	return std::isfinite(frame.left) && std::isfinite(frame.top) && std::isfinite(frame.right)
	       && std::isfinite(frame.bottom) && frame.IsValid();
}

BRect ArchivedFrame(const BMessage& archive)
{
	BRect frame(0, 0, -1, -1);
	archive.FindRect("frame", &frame);
	if (DECK* deck = PILE::Deck()) {
		const deck_info info = deck->get_info();
		frame.right = frame.left + info.cardwidth;
		frame.bottom = frame.top + info.cardheight;
	}
	if (!std::isfinite(frame.left) || !std::isfinite(frame.top))
		frame.OffsetTo(0, 0);
	if (!IsUsable(frame)) {
		frame.right = frame.left + kSizeWithoutDeck;
		frame.bottom = frame.top + kSizeWithoutDeck;
	}
	return frame;
}

std::unique_ptr<pile_props> ArchivedProps(const BMessage& archive)
{
	auto props = std::make_unique<pile_props>();
	BMessage pileProps;
	if (archive.FindMessage("pile props", &pileProps) == B_OK)
		props->UnEncapsulate(pileProps);
	return props;
}

} // namespace

PILE::PILE(BRect frame, std::unique_ptr<pile_props> pileProps)
    : BView(frame, "Pile View", B_FOLLOW_NONE, B_WILL_DRAW)
{
	construction_helper(std::move(pileProps));
	Show();
}

PILE::PILE(BMessage* archive)
    : BView(BRect(0, 0, 1, 1), "Pile View", B_FOLLOW_NONE, B_WILL_DRAW),
      pendingaction(kPendingNoneFromArchive)
{
	const BMessage empty;
	const BMessage& from = archive != nullptr ? *archive : empty;
	construction_helper(ArchivedProps(from));
	const BRect frame = ArchivedFrame(from);
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
	Show();
}

PILE::~PILE()
{
	dealserial++;
	if (peditor != nullptr)
		peditor->Remove_Target(this);
	_TellEditorsRemoved(allrules.RemovePile(this));
}

BArchivable* PILE::Instantiate(BMessage* archive)
{
	if (archive == nullptr || !validate_instantiation(archive, "PILE") || !CanAddPile())
		return nullptr;
	return new PILE(archive);
}

status_t PILE::Archive(BMessage* into, bool deep) const
{
	if (into == nullptr)
		return B_BAD_VALUE;
	BView::Archive(into, deep);
	into->AddString("class", "PILE");
	std::unique_ptr<BMessage> pileProps = props->Encapsulate();
	into->AddMessage("pile props", pileProps.get());
	into->AddRect("frame", Frame());
	return B_OK;
}

void PILE::construction_helper(std::unique_ptr<pile_props> pileProps)
{
	// The table shows through the gaps of a fanned pile and the cards' rounded corners; an
	// empty pile draws its own ground (see Draw).
	SetViewColor(B_TRANSPARENT_COLOR);
	// The play field draws its piles, and they their cards: one widget paints the whole table.
	SetDrawnByParent(true);
	const bool inTable = allrules.AddPile(this);
	if (!inTable)
		beep();
	props = pileProps != nullptr ? std::move(pileProps) : std::make_unique<pile_props>();
	if (inTable)
		_TellEditorsAdded();
}

BPopUpMenu* PILE::PopUp() const
{
	if (popup != nullptr)
		return popup.get();
	popup = std::make_unique<BPopUpMenu>("StackPile Pop-up");
	const std::pair<const char*, uint32> items[] = {
	    {"Copy", kPileCopy}, {"Move", kPileMove}, {"Edit", kPileEdit}, {"Delete", kPileDelete}};
	for (const auto& [label, code] : items)
		popup->AddItem(new BMenuItem(label, new BMessage(code)));
	return popup.get();
}

void PILE::MessageReceived(BMessage* message)
{
	switch (message->what) {
	case kCardsDropped:
		_CardsDropped(message);
		break;
	case kApplyPileProps:
		_ApplyProps(message);
		break;
	case kPileCopy:
	case kPileMove:
	case kPileEdit:
	case kPileDelete:
	case kMovePile:
		_EditCommand(message);
		return;
	case kSaveLayout:
		_SaveInto(message, false);
		break;
	case kSaveGame:
		_SaveInto(message, true);
		break;
	case kRuleRequest:
		if (reditor != nullptr && allrules.BuildRuleReply(*message))
			reditor->PostMessage(message);
		break;
	case kRuleUpdate:
		allrules.UpdateRule(*message);
		break;
	case kRuleSave:
		_RuleSave(message);
		break;
	case kRuleLoad:
		allrules.LoadRules(*message);
		break;
	default:
		// A pile takes only its own codes; nothing goes on to the play field.
		break;
	}
}

void PILE::_ApplyProps(BMessage* message)
{
	BMessage pileProps;
	if (message->FindMessage("pile props", &pileProps) != B_OK) {
		beep();
		return;
	}
	int32 number = 0;
	message->FindInt32("number", &number);
	const std::string before = props->IDstring;
	props->UnEncapsulate(pileProps);
	if (number >= 1) {
		std::unique_ptr<char[]> text(IntToStr(int16(number)));
		props->IDstring += " : ";
		props->IDstring += text.get();
	}
	if (props->IDstring != before)
		_TellEditorsRenamed();
}

// A table that does not fit the message whole must not be saved in part: the partial field
// goes and "error" tells the saver why.
void PILE::_RuleSave(BMessage* message)
{
	const status_t status = allrules.SaveRules(*message);
	if (status == B_OK)
		return;
	message->RemoveName("rule");
	message->AddInt32("error", status);
}

void PILE::_SaveInto(BMessage* message, bool deep) const
{
	BMessage archive;
	Archive(&archive, deep);
	message->AddMessage("Pile", &archive);
}

// #pragma mark - Class-wide state

void PILE::Set_Deck(DECK* deck)
{
	thedeck = deck;
}

void PILE::Set_Markers(const BBitmap* emptyMarker, const BBitmap* contMarker,
                       const BBitmap* stopMarker)
{
	empty = emptyMarker;
	cont = contMarker;
	stop = stopMarker;
}

PILE* PILE::PileAt(int32 index)
{
	return static_cast<PILE*>(const_cast<void*>(allrules.PileAt(index)));
}
