#include "ViewWidget.h"

#include "AppDefs.h"
#include "Message.h"
#include "ViewPrivate.h"
#include "ViewQt.h"
#include "Window.h"
#include "RectQt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {}

BView* ViewWidget::MirroredView()
{
	if (fHandle == nullptr)
		fHandle = NativeWidget::Of(this);
	return fHandle->View();
}

void ViewWidget::FollowFlags(uint32 flags)
{
	setFocusPolicy((flags & B_NAVIGABLE) ? Qt::StrongFocus : Qt::NoFocus);
}

void ViewWidget::paintEvent(QPaintEvent* event)
{
	BView* view = MirroredView();
	if (view == nullptr)
		return;
	QPainter painter(this);
	view->PrivateData()->PaintWidget(painter, event->region());
}

void ViewWidget::mousePressEvent(QMouseEvent* event)
{
	event->accept();
	_SendMouse(B_MOUSE_DOWN, event);
}

// A second press in quick succession is a press like any other for the views.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
	mousePressEvent(event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
	event->accept();
	_SendMouse(B_MOUSE_UP, event);
}

// A press or release goes to the view drawn here that lies under the pointer, if any.
void ViewWidget::_SendMouse(uint32 what, const QMouseEvent* event)
{
	BView* view = MirroredView();
	if (view == nullptr)
		return;
	BPoint where = ToBPoint(event->position());
	BView* target = view->PrivateData()->DrawnViewAt(&where);
	SendMouse(view->Window(), target, what, ToQPointF(where), event->buttons());
}

// Tab never gets here: Qt moves the focus on before a widget sees the key.
void ViewWidget::keyPressEvent(QKeyEvent* event)
{
	BView* view = MirroredView();
	if (view != nullptr && SendKey(view->Window(), view, event))
		event->accept();
	else
		event->ignore();
}

// Qt's own focus handling repaints the whole widget, and with it every child on it, though a
// plain view draws nothing for the focus; only the view's rings follow it.
void ViewWidget::focusInEvent(QFocusEvent*)
{
	if (BView* view = MirroredView())
		view->PrivateData()->UpdateRings();
}

void ViewWidget::focusOutEvent(QFocusEvent*)
{
	if (BView* view = MirroredView())
		view->PrivateData()->UpdateRings();
}
