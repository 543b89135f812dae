// PileEditor: the window in which a designer sets the properties of piles in layout editing.
//
// It holds one working copy of a pile_props record and a target list of piles. A pile becomes
// a target when the designer marks "Edit" in its pop-up; it then posts its properties here
// (kPileEdit), they replace the working copy and every control shows them (Reset). The
// controls change only the working copy; "Update ID List" posts the working copy to every
// target in list order, numbered 0, 1, 2, ... so that the piles after the first take the ID
// followed by " : " and their number. The editor never touches a pile: the targets are only
// addresses for those messages, and a pile leaves the list before it is destroyed.
//
// The window is built from the layout "Pile_Editor", hidden; PILE::Set_Editing shows and
// hides it and posts the layout data (kLayoutData) on each entry, which fills the numbered
// menus from the deck's dimensions and "Card Popping - To" with one item per pile. That menu
// is emptied before it is filled, and the piles' piles_added and pile_removed go through
// this window's queue after the layout data, so it lists each pile once, in pile order, however
// often edit mode is entered and whatever piles were made while the window was hidden. A pile
// renamed by "Update ID List" renames its item the same way.
#pragma once

#include "IEWindow.h"
#include "PileEditors.h"
#include "PileProps.h"

#include <vector>

class BMenu;
class BView;
class WindowLayouts;

class PileEditor : public IEWindow, public PileEditorLink {
public:
	explicit PileEditor(const WindowLayouts& layouts);
	~PileEditor() override;

	void MessageReceived(BMessage* message) override;
	// Shows the working copy in every control, sending nothing.
	void Reset();

	BWindow* EditorWindow() override { return this; }
	void piles_added(BMessage* message) override;
	void pile_removed(int32 index) override;
	void pile_renamed(int32 index, const char* id) override;
	void Add_Target(BView* pile) override;
	void Remove_Target(BView* pile) override;
	void CleanUp() override;

	const pile_props& WorkingCopy() const { return fProps; }
	int32 CountTargets() const { return int32(fTargets.size()); }

private:
	// The layout data, the piles' calls and the loading of a target's properties.
	void _LayoutData(BMessage* message);
	void _AppendPileItems(const BMessage& message);
	void _RemovePileItem(const BMessage& message);
	void _RenamePileItem(const BMessage& message);
	void _Load(BMessage* message);
	void _Distribute();

	// The controls (PileEditorControls.cpp). Each returns false for a code it does not know.
	bool _ControlChanged(BMessage* message);
	void _SetOrdering(bool some);
	void _SetPopping(bool some);
	void _CycleChanged(uint32 code);
	void _PopNumberChanged(uint32 code);
	void _NumberChanged(uint32 code);
	void _TextChanged(uint32 code);
	void _OffsetChanged(uint32 code);
	void _ItemChosen(BMessage* message);
	void _ToggleAll(uint32 code);
	void _PopToChosen(BMessage* message);

	// The parts of Reset (PileEditorReset.cpp).
	void _ResetOrdering();
	void _MarkSteps(const order_props& ordering);
	bool _ResetPopping();
	void _ResetTexts();

	void _EnableOrdering(bool enabled);
	void _EnablePopping(bool enabled);
	void _SetText(const char* name, const std::string& text);
	const char* _Text(const char* name) const;
	void _SetValue(const char* name, bool on);
	bool _IsOn(const char* name) const;
	void _SetEnabled(const char* name, bool enabled);
	BMenu* _Menu(const char* name) const;

	std::vector<BView*> fTargets; // not owned: piles of the main window
	pile_props fProps;            // the working copy
};
