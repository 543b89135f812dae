#include "View.h"

#include "AppDefs.h"
#include "Message.h"
#include "Window.h"
#include "DragSession.h"
#include "RectQt.h"
#include "Toolkit.h"
#include "ViewAccessible.h"
#include "ViewPrivate.h"
#include "ViewQt.h"
#include "ViewWidget.h"
#include "WindowQt.h"

#include <algorithm>
#include <cstring>

// The tree, geometry and input of views; the drawing calls are in ViewDrawing.cpp.

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fPrivate(std::make_unique<Private>(this))
{
	EnsureToolkit();
	fPrivate->frame = frame;
	fPrivate->resizingMode = resizingMode;
	fPrivate->flags = flags;
}

BView::~BView()
{
	fPrivate->dying = true;
	ForgetDrawnAccessible(this);
	RemoveSelf();
	std::vector<BView*> children = std::move(fPrivate->children);
	fPrivate->children.clear();
	for (BView* child : children) {
		child->fPrivate->parent = nullptr;
		delete child;
	}
	fPrivate->ReleaseWidget();
}

void BView::AttachedToWindow() {}

void BView::DetachedFromWindow() {}

void BView::Draw(BRect) {}

void BView::MouseDown(BPoint) {}

void BView::MouseUp(BPoint) {}

void BView::FrameResized(float, float) {}

void BView::KeyDown(const char*, int32) {}

void BView::MessageReceived(BMessage* message)
{
	const char* bytes = nullptr;
	if (message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK) {
		KeyDown(bytes, int32(std::strlen(bytes)));
		return;
	}
	BHandler::MessageReceived(message);
}

BHandler* BView::NextHandler() const
{
	if (fPrivate->parent != nullptr)
		return fPrivate->parent;
	return fPrivate->window;
}

status_t BView::Archive(BMessage* into, bool deep) const
{
	if (into == nullptr)
		return B_BAD_VALUE;
	status_t status = BHandler::Archive(into, deep);
	if (status != B_OK)
		return status;
	into->AddRect("_frame", fPrivate->frame);
	into->AddString("_name", Name());
	into->AddInt32("_resize_mode", int32(fPrivate->resizingMode));
	into->AddInt32("_flags", int32(fPrivate->flags));
	if (!deep)
		return B_OK;
	for (const BView* child : fPrivate->children) {
		BMessage childArchive;
		if (child->Archive(&childArchive, true) == B_OK)
			into->AddMessage("_views", &childArchive);
	}
	return B_OK;
}

// #pragma mark - The tree

void BView::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this || child->fPrivate->parent != nullptr
	    || child->fPrivate->window != nullptr)
		return;
	// A view without a widget has nowhere to put a child's widget.
	if (fPrivate->drawnByParent && !child->fPrivate->drawnByParent)
		return;
	InsertView(fPrivate->children, child, before);
	child->fPrivate->parent = this;
	if (fPrivate->widget != nullptr || child->fPrivate->widget != nullptr
	    || fPrivate->window != nullptr) {
		if (child->fPrivate->widget == nullptr)
			child->fPrivate->EnsureWidget();
		else
			child->fPrivate->PlaceWidget();
	}
	if (fPrivate->window != nullptr)
		child->fPrivate->AttachToWindow(fPrivate->window);
	if (child->fPrivate->drawnByParent)
		child->fPrivate->UpdateInParent(child->fPrivate->frame);
	// A child's widget goes on top of its siblings, and the rings stay above them all.
	fPrivate->UpdateRings();
	fPrivate->AccessibleMayHaveChanged();
	ChildrenChanged();
}

bool BView::RemoveChild(BView* child)
{
	if (child == nullptr || child->fPrivate->parent != this)
		return false;
	child->fPrivate->DetachFromWindow();
	if (child->fPrivate->drawnByParent)
		child->fPrivate->UpdateInParent(child->fPrivate->frame);
	std::erase(fPrivate->children, child);
	child->fPrivate->parent = nullptr;
	child->fPrivate->PlaceWidget();
	fPrivate->AccessibleMayHaveChanged();
	ChildrenChanged();
	return true;
}

bool BView::RemoveSelf()
{
	if (fPrivate->parent != nullptr)
		return fPrivate->parent->RemoveChild(this);
	if (fPrivate->window != nullptr)
		return fPrivate->window->RemoveChild(this);
	return false;
}

int32 BView::CountChildren() const
{
	return int32(fPrivate->children.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fPrivate->children[size_t(index)];
}

BView* BView::NextSibling() const
{
	std::vector<BView*>* siblings = fPrivate->Siblings();
	if (siblings == nullptr)
		return nullptr;
	auto at = std::find(siblings->begin(), siblings->end(), this);
	if (at == siblings->end() || at + 1 == siblings->end())
		return nullptr;
	return *(at + 1);
}

BView* BView::PreviousSibling() const
{
	std::vector<BView*>* siblings = fPrivate->Siblings();
	if (siblings == nullptr)
		return nullptr;
	auto at = std::find(siblings->begin(), siblings->end(), this);
	if (at == siblings->end() || at == siblings->begin())
		return nullptr;
	return *(at - 1);
}

BView* BView::Parent() const
{
	return fPrivate->parent;
}

BWindow* BView::Window() const
{
	return fPrivate->window;
}

BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	if (std::strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (const BView* child : fPrivate->children) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

// #pragma mark - Geometry

BRect BView::Frame() const
{
	return fPrivate->frame;
}

BRect BView::Bounds() const
{
	return BRect(0, 0, fPrivate->frame.Width(), fPrivate->frame.Height());
}

BPoint BView::LeftTop() const
{
	return fPrivate->frame.LeftTop();
}

void BView::MoveTo(BPoint where)
{
	fPrivate->SetFrame(fPrivate->frame.OffsetToCopy(where));
}

void BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void BView::MoveBy(float dx, float dy)
{
	fPrivate->SetFrame(fPrivate->frame.OffsetByCopy(dx, dy));
}

void BView::ResizeTo(float width, float height)
{
	BRect frame = fPrivate->frame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	fPrivate->SetFrame(frame);
}

void BView::ResizeBy(float dw, float dh)
{
	ResizeTo(fPrivate->frame.Width() + dw, fPrivate->frame.Height() + dh);
}

uint32 BView::ResizingMode() const
{
	return fPrivate->resizingMode;
}

void BView::SetResizingMode(uint32 mode)
{
	fPrivate->resizingMode = mode;
}

uint32 BView::Flags() const
{
	return fPrivate->flags;
}

void BView::SetDrawnByParent(bool drawnByParent)
{
	if (fPrivate->parent == nullptr && fPrivate->window == nullptr && fPrivate->widget == nullptr)
		fPrivate->drawnByParent = drawnByParent;
}

bool BView::IsDrawnByParent() const
{
	return fPrivate->drawnByParent;
}

void BView::SetFlags(uint32 flags)
{
	fPrivate->flags = flags;
	if (auto* plain = dynamic_cast<ViewWidget*>(fPrivate->widget.data()))
		plain->FollowFlags(flags);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	return point + fPrivate->frame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - fPrivate->frame.LeftTop();
}

BRect BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fPrivate->frame.left, fPrivate->frame.top);
}

BRect BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(-fPrivate->frame.left, -fPrivate->frame.top);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	for (const BView* view = this; view != nullptr; view = view->fPrivate->parent)
		point = view->ConvertToParent(point);
	BWindow* window = fPrivate->window;
	return window != nullptr ? window->ConvertToScreen(point) : point;
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	BPoint origin = ConvertToScreen(BPoint(0, 0));
	return point - origin;
}

BRect BView::ConvertToScreen(BRect rect) const
{
	BPoint origin = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(origin.x, origin.y);
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	BPoint origin = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(-origin.x, -origin.y);
}

void BView::Show()
{
	fPrivate->hidden = false;
	fPrivate->ApplyVisibility();
}

void BView::Hide()
{
	fPrivate->hidden = true;
	fPrivate->ApplyVisibility();
}

bool BView::IsHidden() const
{
	for (const BView* view = this; view != nullptr; view = view->fPrivate->parent) {
		if (view->fPrivate->hidden)
			return true;
	}
	return false;
}

// #pragma mark - Input

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
	if (location != nullptr)
		*location = ConvertFromScreen(ToBPoint(PointerPosition()));
	if (buttons != nullptr)
		*buttons = ButtonsOf(PointerButtons());
}

void BView::DragMessage(const BMessage* message, BRect dragRect, BHandler*)
{
	BWindow* window = fPrivate->window;
	if (message == nullptr || window == nullptr)
		return;
	BRect inWindow = window->ConvertFromScreen(ConvertToScreen(dragRect));
	BPoint pointer = window->ConvertFromScreen(ToBPoint(PointerPosition()));
	window->PrivateData()->Drag()->Start(*message, inWindow, pointer);
}

void BView::MakeFocus(bool focus)
{
	QWidget* widget = fPrivate->EnsureWidget();
	if (widget == nullptr)
		return;
	if (focus)
		widget->setFocus(Qt::OtherFocusReason);
	else
		widget->clearFocus();
}

bool BView::IsFocus() const
{
	return fPrivate->widget != nullptr && fPrivate->widget->hasFocus();
}

void BView::SetNavigationRing(navigation_ring ring, BRect rect)
{
	fPrivate->ringRects[size_t(ring)] = rect;
	fPrivate->UpdateRings();
}

BRect BView::NavigationRing(navigation_ring ring) const
{
	return fPrivate->ringRects[size_t(ring)];
}

// #pragma mark - Accessibility

std::string BView::AccessibleName() const
{
	if (!fPrivate->accessibleName.empty() || fPrivate->parent == nullptr)
		return fPrivate->accessibleName;
	return fPrivate->parent->AccessibleNameOfChild(this);
}

std::string BView::AccessibleDescription() const
{
	return fPrivate->accessibleDescription;
}

std::string BView::AccessibleNameOfChild(const BView*) const
{
	return std::string();
}

accessible_role BView::AccessibleRole() const
{
	const BView* parent = fPrivate->parent;
	if (parent != nullptr && parent->AccessibleRole() == B_ACCESSIBLE_LIST)
		return B_ACCESSIBLE_LIST_ITEM;
	return B_ACCESSIBLE_PANE;
}

void BView::SetAccessibleName(const char* name)
{
	fPrivate->accessibleName = name != nullptr ? name : "";
	fPrivate->ApplyAccessibleName();
	fPrivate->AccessibleMayHaveChanged();
}

void BView::SetAccessibleDescription(const char* description)
{
	fPrivate->accessibleDescription = description != nullptr ? description : "";
	fPrivate->AccessibleMayHaveChanged();
}

void BView::Announce(const char* text)
{
	fPrivate->accessibleDescription = text != nullptr ? text : "";
	TellAnnouncement(this, fPrivate->accessibleDescription.c_str());
}

// #pragma mark - The widget

NativeWidget* BView::Native() const
{
	fPrivate->EnsureWidget();
	return fPrivate->native;
}

BView::Private* BView::PrivateData() const
{
	return fPrivate.get();
}

NativeWidget* BView::CreateNativeWidget()
{
	InstallViewAccessibility();
	// Made inside its container: a widget made without a parent starts as a window, and
	// moving it into the container afterwards costs more than making it.
	auto* widget = new ViewWidget(fPrivate->ContainerWidget());
	widget->FollowFlags(Flags());
	// A view that grows or shrinks redraws only what a resize uncovers, unless it asks for a
	// whole update, as a view whose drawing follows its size must: resizing a window full of
	// cards then repaints a strip, not every card.
	widget->setAttribute(Qt::WA_StaticContents, !(Flags() & B_FULL_UPDATE_ON_RESIZE));
	return ToNative(widget);
}

NativeWidget* BView::NativeChildParent(BView*)
{
	return Native();
}

void BView::ChildrenChanged() {}
