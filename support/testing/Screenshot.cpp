#include "Screenshot.h"

#include "DragSession.h"
#include "RectQt.h"
#include "View.h"
#include "ViewPrivate.h"
#include "ViewQt.h"
#include "Window.h"
#include "WindowQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QString>

namespace {

// A picture of `widget`, or of the part `area` of it (its own coordinates) when that is valid.
Outcome SaveWidget(QWidget* widget, const char* path,
                   const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
	if (widget == nullptr)
		return Failure{"nothing to take a picture of"};
	if (path == nullptr || *path == '\0')
		return Failure{"no file name for the picture"};
	QPixmap picture = widget->grab(area);
	if (!picture.save(QString::fromUtf8(path), "PNG"))
		return Failure{std::string("cannot write the picture to ") + path};
	return {};
}

} // namespace

Outcome SaveShownPicture(const BWindow* window, const char* path)
{
	QWidget* widget = WindowWidget(window);
	if (widget == nullptr || widget->windowHandle() == nullptr || widget->screen() == nullptr)
		return Failure{"the window is not shown"};
	PaintPendingNow(window);
	QPixmap picture = widget->screen()->grabWindow(widget->winId());
	if (picture.isNull())
		return Failure{"the screen gives no picture of the window"};
	if (!picture.save(QString::fromUtf8(path), "PNG"))
		return Failure{std::string("cannot write the picture to ") + path};
	return {};
}

Outcome SaveScreenshot(const BWindow* window, const char* path)
{
	return SaveWidget(WindowWidget(window), path);
}

Outcome SaveScreenshot(const BView* view, const char* path)
{
	if (view == nullptr || !view->IsDrawnByParent())
		return SaveWidget(WidgetOf(view), path);
	// A view drawn by its parent is taken from the widget that draws it, over its frame.
	const BView* host = view->PrivateData()->DrawingView();
	if (host == nullptr)
		return Failure{"the view lies in no view that is drawn"};
	const BRect frame = host->ConvertFromScreen(view->ConvertToScreen(view->Bounds()));
	return SaveWidget(WidgetOf(host), path, ToQRect(frame));
}

bool DrawOnce(const BWindow* window)
{
	QWidget* widget = WindowWidget(window);
	if (widget == nullptr)
		return false;
	QPixmap picture = widget->grab();
	return !picture.isNull();
}

bool PaintPendingNow(const BWindow* window)
{
	QWidget* widget = WindowWidget(window);
	if (widget == nullptr || widget->windowHandle() == nullptr || !widget->isVisible())
		return false;
	// An update request to the window's widget is its frame: the repaint manager paints what
	// is dirty then.
	QEvent request(QEvent::UpdateRequest);
	QCoreApplication::sendEvent(widget, &request);
	return true;
}

void ShowDragOutlineNow(BWindow* window)
{
	if (window != nullptr)
		window->PrivateData()->Drag()->ShowNow();
}
