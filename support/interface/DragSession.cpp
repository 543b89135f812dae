#include "DragSession.h"

#include "View.h"
#include "Window.h"
#include "RectQt.h"
#include "Toolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

DragSession::DragSession(BWindow* window, QWidget* windowWidget)
    : QWidget(windowWidget), fWindow(window)
{
	// Hit tests for views look through the overlay; its input comes from the grab only.
	setAttribute(Qt::WA_TransparentForMouseEvents);
	// The overlay paints every pixel it covers from its picture of the window, so the views
	// beneath are not asked to paint again as the outline moves over them.
	setAttribute(Qt::WA_OpaquePaintEvent);
	setFocusPolicy(Qt::NoFocus);
	fFrameTimer.setSingleShot(true);
	fFrameTimer.setTimerType(Qt::PreciseTimer);
	connect(&fFrameTimer, &QTimer::timeout, this, [this] { _ShowOutline(); });
	hide();
}

void DragSession::Start(const BMessage& message, BRect rect, BPoint pointer)
{
	Cancel();
	fMessage = message;
	fOutline = ToQRect(rect);
	fGrabOffset = ToQPoint(pointer) - fOutline.topLeft();
	fShown = fOutline;
	setGeometry(parentWidget()->rect());
	// Nothing on the table changes while the player drags, so the window is drawn once here
	// and the outline moves over that picture.
	fUnder = parentWidget()->grab();
	// The picture is kept in the screen's own pixels (see paintEvent); marking it so once
	// here, rather than at each paint, keeps a copy of the whole picture out of every step.
	fUnderRatio = fUnder.devicePixelRatio();
	fUnder.setDevicePixelRatio(1);
	raise();
	show();
	update(_OutlineRegion());
	if (PointerButtons() == Qt::NoButton) {
		_Drop(ToQPointF(pointer));
		return;
	}
	grabMouse();
	grabKeyboard();
}

void DragSession::Cancel()
{
	if (IsActive())
		_End();
}

void DragSession::paintEvent(QPaintEvent* event)
{
	if (!IsActive())
		return;
	QPainter painter(this);
	const qreal ratio = fUnderRatio;
	// The picture is copied in the screen's own pixels. At a scale such as 150% a rectangle
	// of the widget has edges inside screen pixels, and drawing the picture to it would
	// resample it and leave the pixels at its edges as they were, a piece of the last outline
	// each time.
	painter.save();
	painter.scale(1 / ratio, 1 / ratio);
	for (const QRect& rect : event->region()) {
		const QRect pixels = InScreenPixels(rect, ratio);
		painter.drawPixmap(pixels.topLeft(), fUnder, pixels);
	}
	painter.restore();
	QRect edges = fShown.adjusted(0, 0, -1, -1);
	// Light under dark dashes: the outline reads on the green table and on the cards.
	painter.setPen(QPen(QColor(255, 255, 255), 0));
	painter.drawRect(edges);
	QPen dashes(QColor(0, 0, 0), 0, Qt::CustomDashLine);
	dashes.setDashPattern({3, 3});
	painter.setPen(dashes);
	painter.drawRect(edges);
}

void DragSession::mouseMoveEvent(QMouseEvent* event)
{
	if (IsActive())
		_MoveOutline(event->position());
}

void DragSession::mouseReleaseEvent(QMouseEvent* event)
{
	if (IsActive() && event->buttons() == Qt::NoButton)
		_Drop(event->position());
}

void DragSession::keyPressEvent(QKeyEvent* event)
{
	if (event->key() == Qt::Key_Escape && IsActive())
		_End();
	event->accept();
}

void DragSession::_MoveOutline(QPointF pointer)
{
	fOutline.moveTopLeft(pointer.toPoint() - fGrabOffset);
	// A mouse reports its motion far more often than the screen shows a new picture, and each
	// repaint costs about as much as the rest of a step. The outline is therefore shown at
	// once when the last frame is a screen refresh old, and otherwise once that time is up,
	// where the pointer is by then.
	if (fFrameTimer.isActive())
		return;
	const qint64 since = fSinceFrame.isValid() ? fSinceFrame.elapsed() : kMaxFrameMs;
	if (since >= FrameMs())
		_ShowOutline();
	else
		fFrameTimer.start(int(FrameMs() - since));
}

void DragSession::_ShowOutline()
{
	fFrameTimer.stop();
	fSinceFrame.start();
	if (!IsActive() || fShown == fOutline)
		return;
	// The old and the new outline's whole rectangles are repainted, not only their one-pixel
	// rings: the raster engine fills many thin bands of a ring one by one, which costs far more
	// than repainting the few views under two plain rectangles.
	// With a pixel to spare each way: at a scale such as 150% the outline's lines can fall
	// on screen pixels that reach past its rectangle.
	const QRect was = fShown.adjusted(-1, -1, 1, 1);
	const QRect is = fOutline.adjusted(-1, -1, 1, 1);
	fShown = fOutline;
	// A step of a few pixels repaints the one rectangle round both: the same pixels split
	// into the bands of a region cost about twice as much to paint and show. A long jump
	// repaints the two rectangles alone.
	const QRect both = was.united(is);
	const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
	if (area(both) <= 2 * (area(was) + area(is)))
		update(both);
	else
		update(QRegion(was) + QRegion(is));
}

qint64 DragSession::FrameMs() const
{
	const QScreen* shown = screen();
	const qreal rate = shown != nullptr ? shown->refreshRate() : 0;
	if (rate <= 0)
		return kDefaultFrameMs;
	return std::clamp(qint64(1000 / rate), kMinFrameMs, kMaxFrameMs);
}

void DragSession::_Drop(QPointF pointer)
{
	BMessage dropped = std::move(*fMessage);
	_End();
	BWindow* window = fWindow;
	BPoint where = ToBPoint(pointer);
	if (!window->Bounds().Contains(where))
		return;
	// A release where no view lies is outside every view, like one outside the window.
	BView* target = window->ViewAt(where);
	if (target == nullptr)
		return;
	dropped.SetDropped(window->ConvertToScreen(where));
	window->HandleNow(&dropped, target);
}

void DragSession::_End()
{
	update(_OutlineRegion());
	fFrameTimer.stop();
	fMessage.reset();
	if (mouseGrabber() == this)
		releaseMouse();
	if (keyboardGrabber() == this)
		releaseKeyboard();
	hide();
	fUnder = QPixmap();
}

QRegion DragSession::_OutlineRegion() const
{
	if (fShown.isEmpty())
		return QRegion();
	QRegion outer(fShown);
	return outer - QRegion(fShown.adjusted(1, 1, -1, -1));
}
