// Pictures of windows and views as PNG files, for the documentation and for looking at what
// a window draws (the offscreen platform renders exactly as a screen would).
#pragma once

#include "Result.h"

class BView;
class BWindow;

// The window's content area, as it would be drawn now.
Outcome SaveScreenshot(const BWindow* window, const char* path);
// The window's content area as the screen shows it now: what its views have painted so far,
// once what they asked to have redrawn is painted. A view that changed without asking to be
// redrawn shows as it was.
Outcome SaveShownPicture(const BWindow* window, const char* path);
// One view with its children.
Outcome SaveScreenshot(const BView* view, const char* path);

// Draws the window's content area once into a picture that is thrown away: what a first
// showing costs, for benchmarks. False when the window has nothing to draw.
bool DrawOnce(const BWindow* window);

// Paints now what the window's views asked to have redrawn, as the window's next frame would,
// instead of waiting for that frame: for benchmarks that measure a change up to its painting.
// False when the window is not shown.
bool PaintPendingNow(const BWindow* window);
// Asks for the drag outline to be shown where the pointer put it now, instead of at the next
// screen refresh: for benchmarks that measure every step of a drag with its painting.
void ShowDragOutlineNow(BWindow* window);
