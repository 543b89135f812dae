// DragSession: the in-window drag of BView::DragMessage.
//
// The session is an overlay widget above every view of its window. While it runs it holds
// the mouse and the keyboard, draws the outline of the dragged rectangle and moves it with
// the pointer, keeping the offset between the pointer and the rectangle that it had at the
// start. The overlay shows a picture of the window taken when the drag starts, with the outline
// on it, and repaints only where the outline was and is as it moves, at most once a screen
// refresh (a mouse reports far more motions than that); the views beneath are not repainted
// until the drag ends. On the release of
// the last button a copy of the message, marked as dropped at the release point in screen
// coordinates, is posted to the deepest view under the pointer and handled at once. A release
// outside every view (where no view lies, or outside the window), or Escape, ends the drag
// without delivering anything.
#pragma once

#include "Message.h"
#include "Rect.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <optional>

class BWindow;

class DragSession final : public QWidget {
public:
	DragSession(BWindow* window, QWidget* windowWidget);

	// `rect` and `pointer` are in window coordinates. With no button held down the drop
	// happens at once, where the pointer is.
	void Start(const BMessage& message, BRect rect, BPoint pointer);
	void Cancel();
	bool IsActive() const { return fMessage.has_value(); }
	// Shows the outline where the pointer put it without waiting for the next frame.
	void ShowNow() { _ShowOutline(); }

protected:
	void paintEvent(QPaintEvent* event) override;
	void mouseMoveEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;

private:
	void _MoveOutline(QPointF pointer);
	// Repaints the outline where the pointer last put it.
	void _ShowOutline();
	// How long a frame of the screen lasts, in milliseconds.
	qint64 FrameMs() const;
	void _Drop(QPointF pointer);
	void _End();
	QRegion _OutlineRegion() const;

	BWindow* fWindow;
	std::optional<BMessage> fMessage;
	QRect fOutline;            // where the pointer has put the outline
	QRect fShown;              // where the overlay shows it
	QTimer fFrameTimer;        // runs while a move waits for the next frame
	QElapsedTimer fSinceFrame; // since the outline was last shown where it lies
	static constexpr qint64 kDefaultFrameMs = 16;
	static constexpr qint64 kMinFrameMs = 4;
	static constexpr qint64 kMaxFrameMs = 34;
	QPoint fGrabOffset; // pointer minus the outline's left top
	QPixmap fUnder;     // the window as it was when the drag started, in screen pixels
	qreal fUnderRatio = 1; // screen pixels per window coordinate
};
