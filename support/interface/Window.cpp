#include "Window.h"

#include "AppDefs.h"
#include "View.h"
#include "DragSession.h"
#include "RectQt.h"
#include "ViewPrivate.h"
#include "ViewQt.h"
#include "WindowQt.h"

#include <QWidget>
#include <algorithm>

namespace {

Qt::WindowFlags WindowFlagsFor(window_type type, uint32 flags)
{
	Qt::WindowFlags result =
	    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
	if (type == B_FLOATING_WINDOW)
		result = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
	if (type == B_MODAL_WINDOW)
		result = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
	if (type == B_BORDERED_WINDOW)
		return Qt::Window | Qt::FramelessWindowHint;
	if (!(flags & B_NOT_CLOSABLE))
		result |= Qt::WindowCloseButtonHint;
	if (!(flags & (B_NOT_ZOOMABLE | B_NOT_RESIZABLE)))
		result |= Qt::WindowMaximizeButtonHint;
	if (!(flags & B_NOT_MINIMIZABLE))
		result |= Qt::WindowMinimizeButtonHint;
	return result;
}

int SizeLimit(float edgeToEdge)
{
	// Both edges count, so a limit of w means w + 1 pixels.
	float pixels = edgeToEdge + 1;
	if (pixels >= float(QWIDGETSIZE_MAX))
		return QWIDGETSIZE_MAX;
	return std::max(0, RoundCoordinate(pixels));
}

} // namespace

std::vector<BWindow*>& AllWindows()
{
	static std::vector<BWindow*> windows;
	return windows;
}

// #pragma mark - BWindow::Private

void BWindow::Private::FollowContentSize(QSize size)
{
	if (size == contentSize)
		return;
	float dw = float(size.width() - contentSize.width());
	float dh = float(size.height() - contentSize.height());
	contentSize = size;
	std::vector<BView*> current = children;
	for (BView* child : current)
		child->PrivateData()->FollowParent(dw, dh);
}

void BWindow::Private::ApplySizeLimits()
{
	QWidget* top = widget;
	top->setMinimumSize(SizeLimit(minWidth), SizeLimit(minHeight));
	top->setMaximumSize(SizeLimit(maxWidth), SizeLimit(maxHeight));
	QSize size = contentSize;
	if (flags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE))
		top->setFixedWidth(size.width());
	if (flags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE))
		top->setFixedHeight(size.height());
}

DragSession* BWindow::Private::Drag()
{
	if (drag == nullptr)
		drag = new DragSession(self, widget);
	return drag;
}

// #pragma mark - BWindow

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags)
    : BLooper(title), fPrivate(std::make_unique<Private>())
{
	Private& d = *fPrivate;
	d.self = this;
	d.type = type;
	d.flags = flags;
	d.title = title != nullptr ? title : "";
	d.widget = new TopLevelWidget(this);
	d.widget->setWindowFlags(WindowFlagsFor(type, flags));
	if (type == B_MODAL_WINDOW)
		d.widget->setWindowModality(Qt::ApplicationModal);
	d.widget->setWindowTitle(QString::fromUtf8(d.title.c_str()));
	QRect content = ToQRect(frame);
	d.contentSize = content.size();
	d.widget->setGeometry(content);
	d.ApplySizeLimits();
	AllWindows().push_back(this);
}

BWindow::~BWindow()
{
	std::erase(AllWindows(), this);
	Private& d = *fPrivate;
	if (d.drag != nullptr)
		d.drag->Cancel();
	while (!d.children.empty())
		delete d.children.back();
	if (d.widget != nullptr) {
		d.widget->Forget();
		d.widget->hide();
		d.widget->deleteLater();
	}
}

void BWindow::Show()
{
	fPrivate->hidden = false;
	fPrivate->widget->show();
}

void BWindow::Hide()
{
	fPrivate->hidden = true;
	if (fPrivate->drag != nullptr)
		fPrivate->drag->Cancel();
	fPrivate->widget->hide();
}

bool BWindow::IsHidden() const
{
	return fPrivate->hidden;
}

void BWindow::Activate()
{
	Show();
	fPrivate->widget->raise();
	fPrivate->widget->activateWindow();
}

void BWindow::Quit()
{
	if (fPrivate->drag != nullptr)
		fPrivate->drag->Cancel();
	fPrivate->hidden = true;
	fPrivate->widget->hide();
	BLooper::Quit();
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	auto* view = dynamic_cast<BView*>(target);
	if (view != nullptr && view->Window() == this
	    && (message->what == B_MOUSE_DOWN || message->what == B_MOUSE_UP)) {
		BPoint where;
		message->FindPoint("where", &where);
		if (message->what == B_MOUSE_DOWN)
			view->MouseDown(where);
		else
			view->MouseUp(where);
		return;
	}
	BLooper::DispatchMessage(message, target);
}

void BWindow::MenusBeginning() {}

void BWindow::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child->Parent() != nullptr || child->Window() != nullptr)
		return;
	InsertView(fPrivate->children, child, before);
	child->PrivateData()->AttachToWindow(this);
}

bool BWindow::RemoveChild(BView* child)
{
	auto at = std::find(fPrivate->children.begin(), fPrivate->children.end(), child);
	if (child == nullptr || at == fPrivate->children.end())
		return false;
	BView::Private& view = *child->PrivateData();
	view.DetachFromWindow();
	fPrivate->children.erase(at);
	view.PlaceWidget();
	return true;
}

int32 BWindow::CountChildren() const
{
	return int32(fPrivate->children.size());
}

BView* BWindow::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fPrivate->children[size_t(index)];
}

BView* BWindow::FindView(const char* name) const
{
	for (const BView* child : fPrivate->children) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

void BWindow::SetTitle(const char* title)
{
	fPrivate->title = title != nullptr ? title : "";
	fPrivate->widget->setWindowTitle(QString::fromUtf8(fPrivate->title.c_str()));
	SetName(fPrivate->title.c_str());
}

const char* BWindow::Title() const
{
	return fPrivate->title.c_str();
}

BRect BWindow::Frame() const
{
	return ToBRect(fPrivate->widget->geometry());
}

BRect BWindow::Bounds() const
{
	QSize size = fPrivate->widget->size();
	return BRect(0, 0, float(size.width() - 1), float(size.height() - 1));
}

void BWindow::MoveTo(BPoint leftTop)
{
	QRect geometry = fPrivate->widget->geometry();
	geometry.moveTopLeft(ToQPoint(leftTop));
	fPrivate->widget->setGeometry(geometry);
}

void BWindow::ResizeTo(float width, float height)
{
	Private& d = *fPrivate;
	QRect geometry = d.widget->geometry();
	QSize wanted = ToQRect(BRect(0, 0, width, height)).size();
	if (!(d.flags & B_NOT_RESIZABLE)) {
		wanted = wanted.expandedTo(QSize(SizeLimit(d.minWidth), SizeLimit(d.minHeight)))
		             .boundedTo(QSize(SizeLimit(d.maxWidth), SizeLimit(d.maxHeight)));
	}
	geometry.setSize(wanted);
	// The children follow now, not when the toolkit gets round to the resize event (a
	// hidden window gets it only when shown).
	d.FollowContentSize(geometry.size());
	d.ApplySizeLimits();
	d.widget->setGeometry(geometry);
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	Private& d = *fPrivate;
	d.minWidth = minWidth;
	d.maxWidth = maxWidth;
	d.minHeight = minHeight;
	d.maxHeight = maxHeight;
	d.ApplySizeLimits();
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
                            float* maxHeight) const
{
	const Private& d = *fPrivate;
	if (minWidth != nullptr)
		*minWidth = d.minWidth;
	if (maxWidth != nullptr)
		*maxWidth = d.maxWidth;
	if (minHeight != nullptr)
		*minHeight = d.minHeight;
	if (maxHeight != nullptr)
		*maxHeight = d.maxHeight;
}

uint32 BWindow::Flags() const
{
	return fPrivate->flags;
}

window_type BWindow::Type() const
{
	return fPrivate->type;
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	return point + Frame().LeftTop();
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	return point - Frame().LeftTop();
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
	BPoint origin = Frame().LeftTop();
	return rect.OffsetByCopy(origin.x, origin.y);
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
	BPoint origin = Frame().LeftTop();
	return rect.OffsetByCopy(-origin.x, -origin.y);
}

BMenuBar* BWindow::KeyMenuBar() const
{
	return fPrivate->keyMenuBar;
}

void BWindow::SetKeyMenuBar(BMenuBar* menuBar)
{
	fPrivate->keyMenuBar = menuBar;
}

namespace {

// Views whose tops lie this close are one row, read from left to right.
constexpr float kRowReach = 6;

// The views in reading order, each view's own children right after it.
void PutInReadingOrder(std::vector<BView*> views, std::vector<BView*>& order)
{
	std::stable_sort(views.begin(), views.end(),
	                 [](BView* a, BView* b) { return a->Frame().top < b->Frame().top; });
	for (size_t first = 0; first < views.size();) {
		size_t end = first + 1;
		while (end < views.size()
		       && views[end]->Frame().top - views[first]->Frame().top <= kRowReach)
			end++;
		std::stable_sort(views.begin() + std::ptrdiff_t(first), views.begin() + std::ptrdiff_t(end),
		                 [](BView* a, BView* b) { return a->Frame().left < b->Frame().left; });
		first = end;
	}
	for (BView* view : views) {
		order.push_back(view);
		std::vector<BView*> children;
		for (int32 i = 0; i < view->CountChildren(); i++)
			children.push_back(view->ChildAt(i));
		PutInReadingOrder(std::move(children), order);
	}
}

// The widgets of a view that Tab stops at: its own, or those of a control's inner parts
// (the field of a labelled text box, the bar of a tab view), not those of its child views.
std::vector<QWidget*> TabStopsOf(BView* view)
{
	QWidget* widget = WidgetOf(view);
	if (widget == nullptr)
		return {};
	if (widget->focusPolicy() & Qt::TabFocus)
		return {widget};
	std::vector<QWidget*> stops;
	for (QWidget* inner : widget->findChildren<QWidget*>()) {
		if ((inner->focusPolicy() & Qt::TabFocus) && ViewOf(inner) == view)
			stops.push_back(inner);
	}
	return stops;
}

} // namespace

void BWindow::OrderKeyboardByPlace()
{
	std::vector<BView*> views;
	PutInReadingOrder(fPrivate->children, views);
	QWidget* before = nullptr;
	for (BView* view : views) {
		for (QWidget* stop : TabStopsOf(view)) {
			if (before != nullptr)
				QWidget::setTabOrder(before, stop);
			before = stop;
		}
	}
}

BView* BWindow::ViewAt(BPoint windowPoint) const
{
	QWidget* hit = fPrivate->widget->childAt(ToQPoint(windowPoint));
	BView* view = hit != nullptr ? ViewOf(hit) : nullptr;
	if (view == nullptr || view->Window() != this)
		return nullptr;
	BPoint inView = view->ConvertFromScreen(ConvertToScreen(windowPoint));
	return view->PrivateData()->DrawnViewAt(&inView);
}

BWindow::Private* BWindow::PrivateData() const
{
	return fPrivate.get();
}

QWidget* WindowWidget(const BWindow* window)
{
	return window != nullptr ? window->PrivateData()->widget.data() : nullptr;
}
