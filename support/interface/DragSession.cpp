#include "DragSession.h"

#include "View.h"
#include "Window.h"
#include "RectQt.h"
#include "Toolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

DragSession::DragSession(BWindow* window, QWidget* windowWidget)
    : QWidget(windowWidget), fWindow(window)
{
	// Hit tests for views look through the overlay; its input comes from the grab only.
	setAttribute(Qt::WA_TransparentForMouseEvents);
	// The overlay paints every pixel it covers from its picture of the window, so the views
	// beneath are not asked to paint again as the outline moves over them.
	setAttribute(Qt::WA_OpaquePaintEvent);
	setFocusPolicy(Qt::NoFocus);
	hide();
}

void DragSession::Start(const BMessage& message, BRect rect, BPoint pointer)
{
	Cancel();
	fMessage = message;
	fOutline = ToQRect(rect);
	fGrabOffset = ToQPoint(pointer) - fOutline.topLeft();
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
		const QRect pixels =
		    QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
		painter.drawPixmap(pixels.topLeft(), fUnder, pixels);
	}
	painter.restore();
	QRect edges = fOutline.adjusted(0, 0, -1, -1);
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
	// The old and the new outline's whole rectangles are repainted, not only their one-pixel
	// rings: the raster engine fills many thin bands of a ring one by one, which costs far more
	// than repainting the few views under two plain rectangles.
	QRect before = fOutline;
	fOutline.moveTopLeft(pointer.toPoint() - fGrabOffset);
	// With a pixel to spare each way: at a scale such as 150% the outline's lines can fall
	// on screen pixels that reach past its rectangle.
	update(QRegion(before.adjusted(-1, -1, 1, 1)) + QRegion(fOutline.adjusted(-1, -1, 1, 1)));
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
	if (fOutline.isEmpty())
		return QRegion();
	QRegion outer(fOutline);
	return outer - QRegion(fOutline.adjusted(1, 1, -1, -1));
}
