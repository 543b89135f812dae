// The piles' side of designing a layout: the edit modes (Set_Editing), the pile's pop-up and
// the drags that copy and move a pile, making a pile a target of the Pile Editor, deleting a
// pile, and keeping the editors told of piles made and destroyed.
#include "Deck.h"
#include "Menu.h"
#include "MenuItem.h"
#include "Message.h"
#include "Pile.h"
#include "PopUpMenu.h"
#include "Window.h"

namespace {

// The "deck info" of the layout data while no deck is loaded.
constexpr deck_info kNoDeckInfo{0, 0, 10.0f, 10.0f};

// Holds a window's lock for the length of a scope, when there is a window.
class LockedWindow {
public:
	explicit LockedWindow(BWindow* window) : fWindow(window)
	{
		if (fWindow != nullptr)
			fWindow->Lock();
	}
	~LockedWindow()
	{
		if (fWindow != nullptr)
			fWindow->Unlock();
	}
	LockedWindow(const LockedWindow&) = delete;
	LockedWindow& operator=(const LockedWindow&) = delete;

private:
	BWindow* fWindow;
};

} // namespace

// #pragma mark - The edit modes

void PILE::Set_EditorMakers(EditorMakers editorMakers)
{
	makers = std::move(editorMakers);
}

void PILE::Forget_Editor(const PileEditorLink* editor)
{
	if (editor != nullptr && peditor == editor)
		peditor = nullptr;
}

void PILE::Forget_Editor(const RuleEditorLink* editor)
{
	if (editor == nullptr || ruleeditor != editor)
		return;
	ruleeditor = nullptr;
	reditor = nullptr;
}

void PILE::Set_Editing(uint32 code, bool on, PILE* first)
{
	if (code != kEditLayout && code != kEditRules)
		return;
	if (code == kEditLayout) {
		editing = on ? 1 : 0;
		if (peditor == nullptr && makers.pileEditor)
			peditor = makers.pileEditor();
	} else {
		if (ruleeditor == nullptr && makers.ruleEditor) {
			ruleeditor = makers.ruleEditor();
			reditor = ruleeditor != nullptr ? ruleeditor->EditorWindow() : nullptr;
		}
		if (ruleeditor != nullptr)
			ruleeditor->Set_Target(first);
	}
	if (on)
		_EnterEditing(code, first);
	else
		_LeaveEditing(code, first);
}

BWindow* PILE::_EditorWindowFor(uint32 code)
{
	if (code == kEditLayout)
		return peditor != nullptr ? peditor->EditorWindow() : nullptr;
	return ruleeditor != nullptr ? ruleeditor->EditorWindow() : nullptr;
}

// Entering either mode empties every pile (the next new game deals them again) and gives the
// editor the deck's dimensions and the piles' IDs in play-field order.
void PILE::_EnterEditing(uint32 code, PILE* first)
{
	BMessage data(kLayoutData);
	const auto info = DeckInfoToBytes(thedeck != nullptr ? thedeck->get_info() : kNoDeckInfo);
	data.AddData("deck info", kDeckInfoType, info.data(), ssize_t(info.size()));
	{
		LockedWindow lock(first != nullptr ? first->Window() : nullptr);
		for (BView* view = first; view != nullptr; view = view->NextSibling()) {
			if (auto* pile = dynamic_cast<PILE*>(view)) {
				pile->Clear();
				data.AddString("IDstring", pile->props->IDstring.c_str());
			}
		}
	}
	BWindow* editor = _EditorWindowFor(code);
	if (editor == nullptr)
		return;
	editor->PostMessage(&data);
	editor->Show();
}

void PILE::_LeaveEditing(uint32 code, PILE* first)
{
	if (code == kEditLayout) {
		if (peditor != nullptr)
			peditor->CleanUp();
		// Every target loses its mark and its highlight; the redraw of the play field below
		// takes the highlights away.
		for (const void* each : allrules.Order()) {
			PILE* pile = static_cast<PILE*>(const_cast<void*>(each));
			if (!pile->edittarget)
				continue;
			pile->PopUp()->FindItem(kPileEdit)->SetMarked(false);
			pile->edittarget = false;
			if (peditor != nullptr)
				peditor->Remove_Target(pile);
		}
	} else if (ruleeditor != nullptr) {
		ruleeditor->CleanUp();
	}
	if (BWindow* editor = _EditorWindowFor(code))
		editor->Hide();
	if (first == nullptr)
		return;
	LockedWindow lock(first->Window());
	if (BView* field = first->Parent())
		field->Invalidate();
}

// #pragma mark - Telling the editors

void PILE::_TellEditorsAdded()
{
	if (peditor == nullptr)
		return;
	BMessage added;
	added.AddString("IDstring", props->IDstring.c_str());
	peditor->piles_added(&added);
}

// "Card Popping - To" names the piles by their IDs, so a pile that takes another one says so;
// an item left with the old ID would set a target that names no pile.
void PILE::_TellEditorsRenamed()
{
	if (peditor != nullptr)
		peditor->pile_renamed(allrules.IndexOf(this), props->IDstring.c_str());
}

// Called from the destructor once the pile has left the rule table, with its former index.
void PILE::_TellEditorsRemoved(int32 index)
{
	if (index < 0)
		return;
	if (peditor != nullptr)
		peditor->pile_removed(index);
	if (ruleeditor != nullptr)
		ruleeditor->pile_removed(this, PileAt(0));
}

// #pragma mark - The pop-up and its commands

void PILE::MouseDown(BPoint where)
{
	if (editing == 0)
		return;
	if (pendingaction == kPileCopy) {
		_StartCopyDrag(where);
		return;
	}
	if (pendingaction == kPileMove) {
		_StartMoveDrag(where);
		return;
	}
	BPoint pointer;
	uint32 buttons = 0;
	GetMouse(&pointer, &buttons, false);
	if (buttons == B_SECONDARY_MOUSE_BUTTON)
		_OpenPopUp(where);
}

// The menu only reports the choice; the pile carries it out itself, at once.
void PILE::_OpenPopUp(BPoint where)
{
	BMenuItem* item = PopUp()->Go(ConvertToScreen(where), false, true);
	if (item == nullptr)
		return;
	BMessage command(item->Command());
	command.AddPoint("location", ConvertToParent(where));
	MessageReceived(&command);
}

// A pile dropped on the play field lands with its top-left corner at the pointer, so its outline
// is dragged with its top-left corner there too, wherever on the pile the press was: the
// outline shows where the pile will lie.
BRect PILE::_DragOutline(BPoint where) const
{
	BRect outline = Bounds();
	outline.OffsetTo(where);
	return outline;
}

// Dropped on free play field, the request reaches the main window, which passes it to the
// application; dropped on a pile or a card, it is ignored.
void PILE::_StartCopyDrag(BPoint where)
{
	pendingaction = kPendingNone;
	BMessage request(kNewPile);
	request.AddMessage("pile props", props->Encapsulate().get());
	request.AddPoint("location", GET_CURSOR_POINT);
	DragMessage(&request, _DragOutline(where));
}

// The pile stays where it is, in sight, while its outline is dragged: a drag that ends
// anywhere but on free play field (on another pile, outside the window, by Escape) then
// leaves it there, and the layer delivers nothing at all for the last two.
void PILE::_StartMoveDrag(BPoint where)
{
	pendingaction = kPendingNone;
	BMessage request(kMovePile);
	request.AddPointer("pile", this);
	DragMessage(&request, _DragOutline(where));
}

void PILE::_EditCommand(BMessage* message)
{
	switch (message->what) {
	case kPileCopy:
	case kPileMove:
		pendingaction = int32(message->what);
		break;
	case kPileEdit:
		_ToggleEditTarget();
		break;
	case kPileDelete:
		// The destructor takes the pile out of the rule table and the editors' lists.
		RemoveSelf();
		delete this;
		break;
	case kMovePile:
		_MoveDropped(message);
		break;
	default:
		break;
	}
}

// A moved pile dropped onto itself goes where it was dropped, as on free play field: the
// drop goes on to the play field and the main window. Dropped onto another pile, it stays.
void PILE::_MoveDropped(BMessage* message)
{
	void* moved = nullptr;
	if (message->FindPointer("pile", &moved) == B_OK && moved == this)
		BView::MessageReceived(message);
}

void PILE::_ToggleEditTarget()
{
	BMenuItem* item = PopUp()->FindItem(kPileEdit);
	const bool marked = !item->IsMarked();
	item->SetMarked(marked);
	edittarget = marked;
	// The highlight shows at once.
	Invalidate();
	if (peditor == nullptr)
		return;
	if (!marked) {
		peditor->Remove_Target(this);
		return;
	}
	peditor->Add_Target(this);
	BMessage loaded(kPileEdit);
	loaded.AddMessage("pile props", props->Encapsulate().get());
	if (BWindow* editor = peditor->EditorWindow())
		editor->PostMessage(&loaded);
}
