#include "PelkorWindow.h"

#include "AppDefs.h"
#include "Application.h"
#include "Directory.h"
#include "Entry.h"
#include "File.h"
#include "FilePanel.h"
#include "KeyboardPlay.h"
#include "MenuBar.h"
#include "MenuCodes.h"
#include "MenuItem.h"
#include "Pile.h"
#include "PopUpMenu.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr char kNoLayoutTitle[] = "Card Games - No layout loaded";
constexpr int32 kPlayFieldIndex = 2;
constexpr char kPlayFieldName[] = "Play field";
constexpr char kScoreBarName[] = "Score bar";

// The commands after which the cards and piles may not be those the keyboard last saw.
constexpr uint32 kGameChanges[] = {kGameNew,    kGameOpen,   kLayoutNew, kLayoutOpen,
                                   kEditLayout, kEditRules,  kLoadDeck,  kLayoutToOpen,
                                   kGameToOpen, kDeckChosen, kMovePile};

// The items that the edit modes disable and leaving them enables, besides the other mode.
constexpr uint32 kLayoutItems[] = {kLayoutNew, kLayoutOpen, kLayoutSave, kLayoutSaveAs};
// The items that Load Deck... enables.
constexpr uint32 kEnabledByLoadDeck[] = {kLayoutOpen, kLayoutNew, kEditLayout, kEditRules,
                                         kGameNew};

// The entry named `subdir` ("./decks") in the folder of the program's executable.
std::string FolderBesideProgram(const char* subdir)
{
	BDirectory program(executable_folder().c_str());
	BEntry entry;
	program.FindEntry(subdir != nullptr ? subdir : ".", &entry);
	return entry.Path();
}

} // namespace

PelkorWindow::PelkorWindow(const WindowLayouts& layouts) : IEWindow(layouts, "pelkor_window")
{
	_TargetApplicationItems();
	BView* field = PlayField();
	field->SetFlags(field->Flags() | B_NAVIGABLE);
	field->SetAccessibleName(kPlayFieldName);
	// The score bar is a text field that a screen reader would otherwise read as just that.
	if (BView* score = FindView("sol_score_bar"))
		score->SetAccessibleName(kScoreBarName);
	fKeys = std::make_unique<KeyboardPlay>(field);
	Show();
	_BuildPilePopUp();
}

PelkorWindow::~PelkorWindow() = default;

void PelkorWindow::_BuildPilePopUp()
{
	fPilePopUp = std::make_unique<BPopUpMenu>("Pile Pop-up");
	auto* item = new BMenuItem("New Pile", new BMessage(kNewPile));
	item->SetTarget(be_app);
	fPilePopUp->AddItem(item);
}

void PelkorWindow::MessageReceived(BMessage* message)
{
	if (_EndsKeyboardPlay(message->what))
		fKeys->Hide();
	switch (message->what) {
	case kGameNew:
		be_app->PostMessage(message);
		break;
	case kNewPile:
		// A copy dropped on the menu bar or the score bar would make a pile out of sight.
		if (!_DroppedOutsidePlayField(*message))
			be_app->PostMessage(message);
		break;
	case kGameOpen:
		_GameOpen(message);
		break;
	case kGameSave:
		_GameSave(message);
		break;
	case kGameSaveAs:
		_GameSaveAs(message);
		break;
	case kEditUndo:
	case kEditCut:
	case kEditCopy:
	case kEditPaste:
		break;
	case kLayoutNew:
		_LayoutNew();
		break;
	case kLayoutOpen:
		_LayoutOpen(message);
		break;
	case kLayoutSave:
		_LayoutSave(message);
		break;
	case kLayoutSaveAs:
		_LayoutSaveAs(message);
		break;
	case kEditLayout:
	case kEditRules:
		_ToggleEditMode(message);
		break;
	case kLoadDeck:
		_LoadDeck(message);
		break;
	case kDeckAtStart:
		_DeckAtStart(message);
		break;
	case kMovePile:
		_MovePile(message);
		break;
	case kLayoutToOpen:
		_OpenLayoutFile(message);
		break;
	case kLayoutToSave:
		_SaveLayoutFile(message);
		break;
	case kGameToOpen:
		_OpenGameFile(message);
		break;
	case kGameToSave:
		_SaveGameFile(message);
		break;
	case kKeyboardDropHandled:
		fKeys->DropHandled();
		break;
	case B_MOUSE_DOWN:
		// A press that no view took, such as one on the score bar, is no press on the play
		// field: the pop-up is offered by DispatchMessage, where the press lay on it.
		break;
	default:
		IEWindow::MessageReceived(message);
		break;
	}
}

void PelkorWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	if (message->what == B_KEY_DOWN && target == PlayField() && _PlayKey(message))
		return;
	// The mouse takes over from the keyboard.
	if (message->what == B_MOUSE_DOWN)
		fKeys->Hide();
	if (message->what == B_MOUSE_DOWN && _IsMarked(kEditLayout)) {
		BView* field = PlayField();
		BPoint where;
		if (field != nullptr)
			field->GetMouse(&where, nullptr, false);
		// A press on the menu bar or the score bar is no press on the play field: a pile made
		// there would lie outside it, out of sight.
		if (field != nullptr && field->Bounds().Contains(where) && !_PileAt(where))
			MouseDown(where);
	}
	IEWindow::DispatchMessage(message, target);
}

bool PelkorWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}

void PelkorWindow::MenusBeginning()
{
	_TargetApplicationItems();
}

void PelkorWindow::MouseDown(BPoint where)
{
	BView* field = PlayField();
	BPoint pointer;
	uint32 buttons = 0;
	field->GetMouse(&pointer, &buttons, false);
	if (buttons != B_SECONDARY_MOUSE_BUTTON)
		return;
	BMenuItem* item = fPilePopUp->Go(field->ConvertToScreen(where), false, true);
	if (item == nullptr)
		return;
	BMessage request(item->Command());
	request.AddPointer("pile props", nullptr);
	request.AddPoint("location", where);
	PostMessage(&request);
}

// The last pile goes first, so that the rule table gives up its last row and column each
// time instead of moving every row.
void PelkorWindow::Clear()
{
	BView* field = PlayField();
	while (BView* pile = field->ChildAt(field->CountChildren() - 1))
		delete pile;
}

BView* PelkorWindow::PlayField() const
{
	return ChildAt(kPlayFieldIndex);
}

void PelkorWindow::getfile(BMessage* message, bool openPanel, bool toApplication)
{
	fPanel.reset();
	BLooper* target = toApplication ? static_cast<BLooper*>(be_app) : this;
	fPanel = std::make_unique<BFilePanel>(openPanel ? B_OPEN_PANEL : B_SAVE_PANEL, target);
	const char* subdir = nullptr;
	message->FindString("subdir", &subdir);
	fPanel->SetPanelDirectory(FolderBesideProgram(subdir).c_str());
	// Layouts and decks are known by their extensions; the panel lists those first.
	const std::string folder = subdir != nullptr ? subdir : "";
	if (folder == kLayoutsFolder)
		fPanel->SetFileType("Layouts", "layout");
	else if (folder == kDecksFolder)
		fPanel->SetFileType("Card decks", "deck");
	fPanel->SetMessage(message);
	fPanel->Show();
}

void PelkorWindow::_TargetApplicationItems()
{
	BMenuBar* menuBar = KeyMenuBar();
	if (menuBar == nullptr)
		return;
	for (uint32 code : {B_ABOUT_REQUESTED, B_QUIT_REQUESTED}) {
		if (BMenuItem* item = menuBar->FindItem(code))
			item->SetTarget(be_app);
	}
}

void PelkorWindow::_GameOpen(BMessage* message)
{
	_SetEnabled(kGameSave, true);
	_SetEnabled(kGameSaveAs, true);
	message->what = kGameToOpen;
	message->AddString("subdir", kGamesFolder);
	getfile(message, true, false);
}

void PelkorWindow::_GameSaveAs(BMessage* message)
{
	message->what = kGameToSave;
	message->AddString("subdir", kGamesFolder);
	getfile(message, false, false);
}

void PelkorWindow::_LayoutNew()
{
	_SetEnabled(kLayoutSaveAs, false);
	_SetEnabled(kLayoutSave, false);
	Clear();
	fLayoutFile.reset();
	SetTitle(kNoLayoutTitle);
}

void PelkorWindow::_LayoutOpen(BMessage* message)
{
	message->what = kLayoutToOpen;
	message->AddString("subdir", kLayoutsFolder);
	getfile(message, true, false);
}

void PelkorWindow::_LayoutSaveAs(BMessage* message)
{
	message->what = kLayoutToSave;
	message->AddString("subdir", kLayoutsFolder);
	getfile(message, false, false);
}

void PelkorWindow::_ToggleEditMode(BMessage* message)
{
	const uint32 other = message->what == kEditLayout ? kEditRules : kEditLayout;
	// Only one edit mode is ever on; the other's item is disabled meanwhile.
	if (_IsMarked(other))
		return;
	BMenuItem* item = _Item(message->what);
	if (item == nullptr)
		return;
	const bool editmode = !item->IsMarked();
	item->SetMarked(editmode);
	_SetEnabled(other, !editmode);
	_SetEnabled(kGameNew, !editmode && _IsMarked(kLoadDeck));
	for (uint32 code : kLayoutItems)
		_SetEnabled(code, !editmode);
	message->RemoveName("editmode");
	message->AddBool("editmode", editmode);
	be_app->PostMessage(message);
}

void PelkorWindow::_LoadDeck(BMessage* message)
{
	_NoteDeckChosen();
	message->what = kDeckChosen;
	message->AddString("subdir", kDecksFolder);
	getfile(message, true, true);
}

// The menus change as after Load Deck..., and the deck goes to the application as the panel's
// reply would.
void PelkorWindow::_DeckAtStart(BMessage* message)
{
	_NoteDeckChosen();
	message->what = kDeckChosen;
	be_app->PostMessage(message);
}

void PelkorWindow::_NoteDeckChosen()
{
	_Item(kLoadDeck)->SetMarked(true);
	if (!_InEditMode()) {
		for (uint32 code : kEnabledByLoadDeck)
			_SetEnabled(code, true);
	}
}

// The pointer is only compared with the piles that lie on the play field now, never followed
// before: the pile may be gone by the time its move ends.
void PelkorWindow::_MovePile(BMessage* message)
{
	void* moved = nullptr;
	if (message->FindPointer("pile", &moved) != B_OK)
		return;
	BView* field = PlayField();
	for (int32 i = 0; i < field->CountChildren(); i++) {
		BView* pile = field->ChildAt(i);
		if (pile != moved)
			continue;
		BPoint where;
		field->GetMouse(&where, nullptr, false);
		// Dropped on the menu bar or the score bar, the pile stays where it was.
		if (field->Bounds().Contains(where))
			pile->MoveTo(where);
		pile->Show();
		return;
	}
}

bool PelkorWindow::_EndsKeyboardPlay(uint32 code)
{
	return std::find(std::begin(kGameChanges), std::end(kGameChanges), code)
	       != std::end(kGameChanges);
}

// In the edit modes the piles are laid out or their rules set, not played.
bool PelkorWindow::_PlayKey(BMessage* message)
{
	if (_InEditMode()) {
		fKeys->Hide();
		return false;
	}
	const char* bytes = nullptr;
	if (message->FindString("bytes", &bytes) != B_OK)
		return false;
	return fKeys->KeyDown(bytes, int32(std::strlen(bytes)));
}

bool PelkorWindow::_DroppedOutsidePlayField(const BMessage& message) const
{
	if (!message.WasDropped())
		return false;
	BView* field = PlayField();
	return !field->Bounds().Contains(field->ConvertFromScreen(message.DropPoint()));
}

BMenuItem* PelkorWindow::_Item(uint32 code) const
{
	BMenuBar* menuBar = KeyMenuBar();
	return menuBar != nullptr ? menuBar->FindItem(code) : nullptr;
}

void PelkorWindow::_SetEnabled(uint32 code, bool enabled)
{
	if (BMenuItem* item = _Item(code))
		item->SetEnabled(enabled);
}

bool PelkorWindow::_IsMarked(uint32 code) const
{
	BMenuItem* item = _Item(code);
	return item != nullptr && item->IsMarked();
}

bool PelkorWindow::_InEditMode() const
{
	return _IsMarked(kEditLayout) || _IsMarked(kEditRules);
}

bool PelkorWindow::_PileAt(BPoint where) const
{
	BView* field = PlayField();
	for (int32 i = 0; i < field->CountChildren(); i++) {
		if (field->ChildAt(i)->Frame().Contains(where))
			return true;
	}
	return false;
}
