#include "ViewPrivate.h"
#include "ViewAccessible.h"

#include "AppDefs.h"
#include "InterfaceDefs.h"
#include "MenuItem.h"
#include "Message.h"
#include "NavigationRing.h"
#include "ScrollView.h"
#include "ViewQt.h"
#include "ViewWidget.h"
#include "Window.h"
#include "RectQt.h"
#include "WindowQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The widget of the first sibling after `view` that lies in `container`, or nullptr.
QWidget* WidgetAbove(const std::vector<BView*>& siblings, const BView* view, QWidget* container)
{
	auto at = std::find(siblings.begin(), siblings.end(), view);
	if (at == siblings.end())
		return nullptr;
	for (++at; at != siblings.end(); ++at) {
		QWidget* candidate = (*at)->PrivateData()->widget;
		if (candidate != nullptr && candidate->parentWidget() == container)
			return candidate;
	}
	return nullptr;
}

// The bytes of the keys that type no character, as KeyDown receives them.
struct KeyBytes {
	int key;
	char byte;
};

constexpr KeyBytes kKeyBytes[] = {
    {Qt::Key_Up, char(B_UP_ARROW)},         {Qt::Key_Down, char(B_DOWN_ARROW)},
    {Qt::Key_Left, char(B_LEFT_ARROW)},     {Qt::Key_Right, char(B_RIGHT_ARROW)},
    {Qt::Key_Return, char(B_RETURN)},       {Qt::Key_Enter, char(B_ENTER)},
    {Qt::Key_Escape, char(B_ESCAPE)},       {Qt::Key_Space, char(B_SPACE)},
    {Qt::Key_Backspace, char(B_BACKSPACE)}, {Qt::Key_Delete, char(B_DELETE)},
    {Qt::Key_Home, char(B_HOME)},           {Qt::Key_End, char(B_END)},
    {Qt::Key_PageUp, char(B_PAGE_UP)},      {Qt::Key_PageDown, char(B_PAGE_DOWN)},
    {Qt::Key_Insert, char(B_INSERT)},       {Qt::Key_Tab, char(B_TAB)},
};

std::string BytesOf(const QKeyEvent* event)
{
	for (const KeyBytes& known : kKeyBytes) {
		if (event->key() == known.key)
			return std::string(1, known.byte);
	}
	if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35)
		return std::string(1, char(B_FUNCTION_KEY));
	// A control character of the text would read as one of the bytes above.
	const QString text = event->text();
	if (text.isEmpty() || text.at(0).unicode() < 0x20)
		return std::string();
	return text.toStdString();
}

uint32 ModifiersOf(Qt::KeyboardModifiers modifiers)
{
	uint32 result = 0;
	if (modifiers & Qt::ShiftModifier)
		result |= B_SHIFT_KEY;
	if (modifiers & Qt::ControlModifier)
		result |= B_COMMAND_KEY | B_CONTROL_KEY;
	if (modifiers & Qt::AltModifier)
		result |= B_OPTION_KEY;
	return result;
}

} // namespace

QWidget* BView::Private::EnsureWidget()
{
	if (drawnByParent)
		return nullptr;
	if (widget != nullptr)
		return widget;
	native = self->CreateNativeWidget();
	widget = native->Widget();
	native->SetView(self);
	RenewStaleAccessible(widget);
	ApplyAccessibleName();
	PlaceWidget();
	return widget;
}

std::vector<BView*>* BView::Private::Siblings() const
{
	if (parent != nullptr)
		return &parent->PrivateData()->children;
	if (window != nullptr)
		return &window->PrivateData()->children;
	return nullptr;
}

QWidget* BView::Private::ContainerWidget() const
{
	if (parent != nullptr) {
		NativeWidget* container = parent->NativeChildParent(self);
		return container != nullptr ? container->Widget() : WidgetOf(parent);
	}
	if (window != nullptr)
		return WindowWidget(window);
	return nullptr;
}

void BView::Private::PlaceWidget()
{
	if (widget == nullptr || dying)
		return;
	QWidget* container = ContainerWidget();
	if (widget->parentWidget() != container)
		widget->setParent(container);
	if (container != nullptr) {
		// Stacking follows child order: just below the next sibling that has a widget in
		// the same container, or on top.
		QWidget* above = WidgetAbove(*Siblings(), self, container);
		if (above != nullptr)
			widget->stackUnder(above);
		else
			widget->raise();
	}
	ApplyOpaquePaint();
	ApplyGeometry();
	ApplyVisibility();
}

void BView::Private::ApplyOpaquePaint()
{
	auto* plain = dynamic_cast<ViewWidget*>(widget.data());
	if (plain == nullptr)
		return;
	// Qt moves an opaque widget by copying the pixels it showed and painting only what the
	// move uncovers, and inside a scroll view that copy tears the target's text and leaves
	// pieces of it behind, even outside the frame. A scroll view's target is therefore
	// painted afresh at each step instead; what it shows is small.
	const auto* scroller = dynamic_cast<const BScrollView*>(parent);
	const bool scrolled = scroller != nullptr && scroller->Target() == self;
	plain->setAttribute(Qt::WA_OpaquePaintEvent, viewColor.alpha == 255 && !scrolled);
}

void BView::Private::ApplyGeometry()
{
	if (widget == nullptr)
		return;
	const QRect geometry = ToQRect(frame);
	// A view whose drawing follows its size is drawn again whole; any other keeps what it drew.
	if (geometry.size() != widget->size() && (flags & B_FULL_UPDATE_ON_RESIZE))
		ForgetPicture();
	widget->setGeometry(geometry);
}

void BView::Private::ApplyVisibility()
{
	if (drawnByParent)
		UpdateInParent(frame);
	if (widget == nullptr)
		return;
	// A widget without a parent would become a window of its own when shown.
	widget->setVisible(!hidden && widget->parentWidget() != nullptr);
}

void BView::Private::ReleaseWidget()
{
	if (native != nullptr)
		native->SetView(nullptr);
	native = nullptr;
	if (widget == nullptr)
		return;
	QWidget* gone = widget;
	widget = nullptr;
	// The widget may be inside one of its own event handlers (a view deleted from its
	// MouseDown), so it goes on the next turn; until then it is hidden and silent.
	gone->disconnect();
	gone->hide();
	gone->deleteLater();
}

void BView::Private::AttachToWindow(BWindow* newWindow)
{
	if (window == newWindow)
		return;
	window = newWindow;
	newWindow->AddHandler(self);
	if (widget == nullptr)
		EnsureWidget();
	else
		PlaceWidget();
	self->AttachedToWindow();
	std::vector<BView*> current = children;
	for (BView* child : current)
		child->PrivateData()->AttachToWindow(newWindow);
}

void BView::Private::DetachFromWindow()
{
	if (window == nullptr)
		return;
	self->DetachedFromWindow();
	std::vector<BView*> current = children;
	for (BView* child : current)
		child->PrivateData()->DetachFromWindow();
	window->RemoveHandler(self);
	window = nullptr;
}

void BView::Private::FollowParent(float dw, float dh)
{
	BRect next = frame;
	if ((resizingMode & B_FOLLOW_LEFT_RIGHT) == B_FOLLOW_LEFT_RIGHT)
		next.right += dw;
	else if (resizingMode & B_FOLLOW_RIGHT)
		next.OffsetBy(dw, 0);
	else if (resizingMode & B_FOLLOW_H_CENTER)
		next.OffsetBy(dw / 2, 0);
	if ((resizingMode & B_FOLLOW_TOP_BOTTOM) == B_FOLLOW_TOP_BOTTOM)
		next.bottom += dh;
	else if (resizingMode & B_FOLLOW_BOTTOM)
		next.OffsetBy(0, dh);
	else if (resizingMode & B_FOLLOW_V_CENTER)
		next.OffsetBy(0, dh / 2);
	SetFrame(next);
}

void BView::Private::SetFrame(BRect newFrame)
{
	float dw = newFrame.Width() - frame.Width();
	float dh = newFrame.Height() - frame.Height();
	if (drawnByParent && !(newFrame == frame)) {
		UpdateInParent(frame);
		UpdateInParent(newFrame);
	}
	frame = newFrame;
	ApplyGeometry();
	if (dw == 0 && dh == 0)
		return;
	std::vector<BView*> current = children;
	for (BView* child : current)
		child->PrivateData()->FollowParent(dw, dh);
	if (flags & B_FRAME_EVENTS)
		self->FrameResized(frame.Width(), frame.Height());
}

void BView::Private::UpdateRings()
{
	if (widget == nullptr)
		return;
	const bool focused = widget->hasFocus();
	std::vector<QWidget*> shown;
	// Bottom to top: the focus ring goes over the selection ring where they meet.
	for (size_t index : {size_t(B_SELECTION_RING), size_t(B_FOCUS_RING)}) {
		if (!focused || !ringRects[index].IsValid()) {
			if (rings[index] != nullptr)
				rings[index]->hide();
			continue;
		}
		if (rings[index] == nullptr)
			rings[index] = new NavigationRingWidget(widget, index == B_SELECTION_RING);
		QRect around = ToQRect(ringRects[index]);
		// A selection ring round the focus ring's rectangle, or round more than it along the
		// same edges, would lie under the focus ring there; it goes outside the focus ring
		// instead, so that both show.
		const BRect focus = ringRects[B_FOCUS_RING];
		if (index == B_SELECTION_RING && focus.IsValid() && ringRects[index].Contains(focus)) {
			const int reach = NavigationRingWidget::kReach;
			around.adjust(-reach, -reach, reach, reach);
		}
		rings[index]->Surround(around);
		shown.push_back(rings[index]);
	}
	// The rings lie above every child. Raising repaints, so it is done only when a child has
	// come above them.
	const QObjectList& stack = widget->children();
	const bool onTop = stack.size() >= qsizetype(shown.size())
	                   && std::equal(shown.begin(), shown.end(), stack.end() - qsizetype(shown.size()));
	for (QWidget* ring : shown) {
		if (!onTop)
			ring->raise();
		ring->show();
	}
}

QFont BView::Private::Font() const
{
	QFont font = QApplication::font();
	// Sizes are in pixels, the unit of view coordinates, so text keeps to the frames.
	if (fontSize > 0)
		font.setPixelSize(std::max(1, RoundCoordinate(fontSize)));
	font.setBold(bold);
	return font;
}

void BView::Private::Paint(QPainter& onto, const QRect& rect)
{
	// The view colour is painted with its alpha: B_TRANSPARENT_COLOR, or any colour with
	// alpha 0, leaves what lies beneath showing.
	if (viewColor.alpha > 0) {
		onto.fillRect(rect,
		              QColor(viewColor.red, viewColor.green, viewColor.blue, viewColor.alpha));
	}
	onto.setFont(Font());
	painter = &onto;
	self->Draw(ToBRect(rect));
	painter = nullptr;
	PaintDrawnChildren(onto, rect);
}

namespace {

// Pictures grow by whole steps of this many pixels, so that resizing a window pixel by pixel
// does not make a new one each time.
constexpr int kPictureStep = 256;
// Up to this many pieces of what must be drawn again are kept apart (see UpdateWidget).
constexpr int kFewPieces = 4;

int RoundedUp(int length)
{
	return (length + kPictureStep - 1) / kPictureStep * kPictureStep;
}

bool DrawsChildren(const std::vector<BView*>& children)
{
	return std::any_of(children.begin(), children.end(),
	                   [](const BView* child) { return child->PrivateData()->drawnByParent; });
}

} // namespace

void BView::Private::UpdateWidget(const QRect& rect)
{
	if (!picture.isNull()) {
		stale += rect;
		// A new deal asks for every card and pile, whose fanned rectangles would build a region
		// of hundreds of pieces. Past a few, the rectangle round them all is drawn again, as
		// most of it would be anyway.
		if (stale.rectCount() > kFewPieces)
			stale = stale.boundingRect();
	}
	if (widget != nullptr)
		widget->update(rect);
}

void BView::Private::ForgetPicture()
{
	// The picture itself stays: a view's Draw may set its colour while it is drawn into it.
	stale = pictured;
}

void BView::Private::PaintWidget(QPainter& onto, const QRegion& region)
{
	if (!DrawsChildren(children)) {
		picture = QImage();
		pictured = QRegion();
		stale = QRegion();
		Paint(onto, region.boundingRect());
		return;
	}
	// The picture is shown where Qt paints one whole rectangle again: a resize, an uncovering.
	// Copying it through a clip of several pieces (what changed, where a ring moved) costs
	// more than drawing those pieces afresh, which leaves the picture to catch up later.
	if (region.rectCount() != 1) {
		Paint(onto, region.boundingRect());
		return;
	}
	const qreal ratio = widget->devicePixelRatioF();
	const QSize needed = (QSizeF(widget->size()) * ratio).toSize();
	// An opaque view's picture is copied as it is; another's is laid over what lies beneath.
	const QImage::Format format =
	    viewColor.alpha == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
	if (picture.isNull() || pictureRatio != ratio || picture.format() != format
	    || picture.width() < needed.width() || picture.height() < needed.height()) {
		picture = QImage(RoundedUp(needed.width()), RoundedUp(needed.height()), format);
		pictureRatio = ratio;
		pictured = QRegion();
		stale = QRegion();
	}
	// What changed, and what the picture does not hold yet (the room a window grows into).
	const QRegion due = (stale & region) | (region - pictured);
	if (!due.isEmpty()) {
		QPainter into(&picture);
		into.scale(ratio, ratio);
		for (QRect rect : due) {
			// At a scale such as 150% the edges of a rectangle fall inside screen pixels; a
			// pixel more each way draws those pixels whole.
			if (ratio != std::floor(ratio))
				rect.adjust(-1, -1, 1, 1);
			into.save();
			into.setClipRect(rect);
			if (viewColor.alpha < 255) {
				into.setCompositionMode(QPainter::CompositionMode_Source);
				into.fillRect(rect, Qt::transparent);
				into.setCompositionMode(QPainter::CompositionMode_SourceOver);
			}
			Paint(into, rect);
			into.restore();
			stale -= rect;
			pictured += rect;
		}
	}
	// Copied in the screen's own pixels: drawing the picture to a rectangle of the widget would
	// resample it where the rectangle's edges fall inside screen pixels.
	onto.save();
	onto.scale(1 / ratio, 1 / ratio);
	const QRect inPixels = InScreenPixels(region.boundingRect(), ratio);
	onto.drawImage(inPixels.topLeft(), picture, inPixels);
	onto.restore();
}

void BView::Private::PaintDrawnChildren(QPainter& onto, const QRect& rect)
{
	for (BView* child : children) {
		Private& drawn = *child->PrivateData();
		if (!drawn.drawnByParent || drawn.hidden)
			continue;
		// Placed as a widget of its own would be: its left top rounded to whole pixels.
		const QRect place = ToQRect(drawn.frame);
		const QRect area = place & rect;
		if (area.isEmpty())
			continue;
		onto.save();
		onto.setClipRect(area, Qt::IntersectClip);
		onto.translate(place.topLeft());
		drawn.Paint(onto, area.translated(-place.topLeft()));
		onto.restore();
	}
}

void BView::Private::UpdateInParent(BRect inParent) const
{
	if (parent == nullptr)
		return;
	if (inParent.IsValid())
		parent->PrivateData()->UpdateWidget(ToQRect(inParent));
	// A view drawn by a view that is itself drawn by its parent is painted in that one's
	// parent in turn.
	if (parent->PrivateData()->drawnByParent)
		parent->PrivateData()->UpdateInParent(parent->ConvertToParent(inParent));
}

BView* BView::Private::DrawnChildAt(BPoint point) const
{
	for (auto at = children.rbegin(); at != children.rend(); ++at) {
		const Private& drawn = *(*at)->PrivateData();
		if (drawn.drawnByParent && !drawn.hidden && drawn.frame.Contains(point))
			return *at;
	}
	return nullptr;
}

BView* BView::Private::DrawingView() const
{
	BView* view = self;
	while (view != nullptr && view->PrivateData()->drawnByParent)
		view = view->PrivateData()->parent;
	return view;
}

BView* BView::Private::DrawnViewAt(BPoint* point)
{
	BView* view = self;
	while (BView* drawn = view->PrivateData()->DrawnChildAt(*point)) {
		*point = drawn->ConvertFromParent(*point);
		view = drawn;
	}
	return view;
}

void InsertView(std::vector<BView*>& list, BView* child, BView* before)
{
	auto at = std::find(list.begin(), list.end(), before);
	list.insert(before != nullptr ? at : list.end(), child);
}

// #pragma mark - ViewQt.h

QWidget* WidgetOf(const BView* view)
{
	return view != nullptr ? view->PrivateData()->EnsureWidget() : nullptr;
}

NativeWidget* ToNative(QWidget* widget)
{
	return NativeWidget::Of(widget);
}

BView* ViewOf(const QWidget* widget)
{
	for (QWidget* at = const_cast<QWidget*>(widget); at != nullptr; at = at->parentWidget()) {
		auto* handle = at->findChild<NativeWidget*>(QString(), Qt::FindDirectChildrenOnly);
		if (handle != nullptr && handle->View() != nullptr)
			return handle->View();
		if (at->isWindow())
			break;
	}
	return nullptr;
}

BWindow* WindowOf(const QWidget* widget)
{
	if (widget == nullptr)
		return nullptr;
	auto* top = dynamic_cast<TopLevelWidget*>(widget->window());
	return top != nullptr ? top->Window() : nullptr;
}

uint32 ButtonsOf(Qt::MouseButtons buttons)
{
	uint32 result = 0;
	if (buttons & Qt::LeftButton)
		result |= B_PRIMARY_MOUSE_BUTTON;
	if (buttons & Qt::RightButton)
		result |= B_SECONDARY_MOUSE_BUTTON;
	if (buttons & Qt::MiddleButton)
		result |= B_TERTIARY_MOUSE_BUTTON;
	return result;
}

void SendMouse(BWindow* window, BHandler* target, uint32 what, QPointF point,
               Qt::MouseButtons buttons)
{
	if (window == nullptr)
		return;
	BMessage message(what);
	message.AddPoint("where", ToBPoint(point));
	message.AddInt32("buttons", int32(ButtonsOf(buttons)));
	window->HandleNow(&message, target);
}

bool SendKey(BWindow* window, BView* target, const QKeyEvent* event)
{
	const std::string bytes = BytesOf(event);
	if (window == nullptr || bytes.empty())
		return false;
	BMessage message(B_KEY_DOWN);
	message.AddString("bytes", bytes.c_str());
	message.AddInt32("modifiers", int32(ModifiersOf(event->modifiers())));
	window->HandleNow(&message, target);
	return true;
}
