// Small builders for the platform layer's window tests: views and windows that record what
// reaches them.
#pragma once

#include "AppDefs.h"
#include "Looper.h"
#include "Message.h"
#include "View.h"
#include "Window.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// What a recording handler saw: the message code and, for drops, where it was dropped.
struct Seen {
	std::string by;
	uint32 what = 0;
	bool dropped = false;
	BPoint dropPoint;
};

using SeenLog = std::vector<Seen>;

inline void Record(SeenLog* log, const char* by, const BMessage* message)
{
	if (log != nullptr)
		log->push_back({by, message->what, message->WasDropped(), message->DropPoint()});
}

// A view that notes every message and mouse-down, then passes messages on like any view.
class RecordingView : public BView {
public:
	RecordingView(BRect frame, const char* name, SeenLog* log = nullptr,
	              uint32 resizingMode = B_FOLLOW_NONE)
	    : BView(frame, name, resizingMode, B_WILL_DRAW), fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		Record(fLog, Name(), message);
		BView::MessageReceived(message);
	}

	void MouseDown(BPoint where) override
	{
		mouseDowns.push_back(where);
		GetMouse(&mouseAtDown, &buttonsAtDown);
	}

	std::vector<BPoint> mouseDowns;
	BPoint mouseAtDown;
	uint32 buttonsAtDown = 0;

private:
	SeenLog* fLog;
};

// A window that notes the messages that reach it.
class RecordingWindow : public BWindow {
public:
	explicit RecordingWindow(SeenLog* log = nullptr, BRect frame = BRect(100, 80, 399, 279))
	    : BWindow(frame, "Test window", B_TITLED_WINDOW, 0), fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		Record(fLog, "window", message);
		BWindow::MessageReceived(message);
	}

private:
	SeenLog* fLog;
};

inline std::vector<std::string> Receivers(const SeenLog& log)
{
	std::vector<std::string> names;
	for (const Seen& seen : log)
		names.push_back(seen.by);
	return names;
}

// Makes the window a pixel wider and back, each change handled in turn, as a player's resize
// does: the window is repainted whole each time.
inline void ResizeByAPixelAndBack(BWindow* window)
{
	const BRect size = window->Bounds();
	window->ResizeTo(size.Width() + 1, size.Height());
	RunLoopersUntilIdle();
	window->ResizeTo(size.Width(), size.Height());
	RunLoopersUntilIdle();
}

// Where a test leaves a picture to look at: the build's tests folder under CTest, the system's
// temporary folder otherwise (never the folder the test was started from).
inline std::string PicturePath(const char* file)
{
	if (const char* build = std::getenv("PELKOR_BUILD_DIR"))
		return std::string(build) + "/tests/" + file;
	return (std::filesystem::temp_directory_path() / file).string();
}
