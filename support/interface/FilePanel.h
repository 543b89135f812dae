// BFilePanel: the window in which the user picks files to open or a name to save under.
//
// The panel is not modal: Show puts it on screen and returns, and the choice arrives later as
// a message posted to the target looper, a copy of the panel's message with the choice added:
// an open panel adds "refs" (one entry_ref per chosen file), a save panel adds "directory"
// (the entry_ref of the folder) and "name" (the file name). Cancel posts nothing. A target
// that has gone away by then gets nothing either. A test answers through its file panel
// chooser (Answering.h), whose answer takes the same way through the target's queue.
//
// On screen the panel is the desktop's own file dialog where the platform theme offers one
// (KDE, GNOME, the desktop portal), else Qt's; both start in the panel's folder.
//
// A folder beside the program's executable is one of the program's own ("games"), and an
// installed program keeps those elsewhere: the panel then starts where PanelFoldersFor
// (ProgramFolders.h) says, the player's folder of that name made on first use, and offers it
// and the shipped folder of that name in the sidebar of Qt's dialog (a desktop's dialog keeps
// its own places).
#pragma once

#include "EntryRef.h"
#include "SupportDefs.h"

#include <memory>
#include <string>
#include <vector>

class BLooper;
class BMessage;

enum file_panel_mode { B_OPEN_PANEL, B_SAVE_PANEL };

// What the panels send when no message of their own is given.
inline constexpr uint32 B_REFS_RECEIVED = FourCC("RRCV");
inline constexpr uint32 B_SAVE_REQUESTED = FourCC("SAVR");

class BFilePanel {
public:
	// Copies the message; the target defaults to the application. `nodeFlavors`, `modal`
	// and `hideWhenDone` are accepted for the callers' sake: the panel is never modal and
	// always hides when done.
	explicit BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BLooper* target = nullptr,
	                    const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
	                    bool allowMultipleSelection = true, const BMessage* message = nullptr,
	                    bool modal = false, bool hideWhenDone = true);
	~BFilePanel();

	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	void Show();
	void Hide();
	bool IsShowing() const;

	void SetTarget(BLooper* target);
	BLooper* Target() const;
	// Copies the message; nullptr goes back to the default.
	void SetMessage(const BMessage* message);
	void SetPanelDirectory(const entry_ref* directory);
	void SetPanelDirectory(const char* path);
	// The folder the panel shows (or starts in), after the program's folders were placed.
	std::string PanelDirectory() const;
	// The name a save panel proposes.
	void SetSaveText(const char* text);
	// The kind of file the panel is for, such as ("Layouts", "layout"): the panel lists files
	// with that extension, with all files as the other choice, and a save panel adds the
	// extension to a name typed without one. None (the default) lists all files.
	void SetFileType(const char* description, const char* extension);
	file_panel_mode PanelMode() const;

	// Posts the reply for these chosen paths (support/ only; the dialog and the test chooser
	// both answer through here).
	void Reply(const std::vector<std::string>& paths);

private:
	struct Private;
	std::unique_ptr<Private> fPrivate;
};
