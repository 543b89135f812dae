#include "AppDefs.h"
#include "WindowQt.h"

#include <QCloseEvent>
#include <QResizeEvent>

TopLevelWidget::TopLevelWidget(BWindow* window) : fWindow(window) {}

void TopLevelWidget::closeEvent(QCloseEvent* event)
{
	event->ignore();
	if (fWindow != nullptr)
		fWindow->PostMessage(B_QUIT_REQUESTED);
}

void TopLevelWidget::resizeEvent(QResizeEvent* event)
{
	QWidget::resizeEvent(event);
	if (fWindow != nullptr)
		fWindow->PrivateData()->FollowContentSize(event->size());
}
