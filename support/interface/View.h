// BView: a rectangle of a window that draws itself and takes mouse input.
//
// Views form our own tree (AddChild, ChildAt, Parent, FindView by name); each view is mirrored
// onto a toolkit widget by composition, made on first use. Child order is stacking order: the
// last child is drawn on top and gets the mouse first. Frames are in the parent's coordinates,
// bounds in the view's own, both including their right and bottom edges (see Rect.h).
#pragma once

#include "GraphicsDefs.h"
#include "Handler.h"
#include "Rect.h"

#include <memory>
#include <string>

class BBitmap;
class BMessage;
class BWindow;
// The toolkit widget that mirrors a view; opaque outside support/.
class NativeWidget;

// Resizing modes: which edges of the parent a view follows when the parent is resized.
enum : uint32 {
	B_FOLLOW_NONE = 0,
	B_FOLLOW_LEFT = 0x0001,
	B_FOLLOW_RIGHT = 0x0002,
	B_FOLLOW_LEFT_RIGHT = B_FOLLOW_LEFT | B_FOLLOW_RIGHT,
	B_FOLLOW_H_CENTER = 0x0004,
	B_FOLLOW_TOP = 0x0010,
	B_FOLLOW_BOTTOM = 0x0020,
	B_FOLLOW_TOP_BOTTOM = B_FOLLOW_TOP | B_FOLLOW_BOTTOM,
	B_FOLLOW_V_CENTER = 0x0040,
	B_FOLLOW_ALL = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM,
};

// View flags. B_NAVIGABLE: the view takes the keyboard focus, by a click and by Tab.
enum : uint32 {
	B_WILL_DRAW = 0x01000000,
	B_NAVIGABLE = 0x02000000,
	B_FULL_UPDATE_ON_RESIZE = 0x04000000,
	B_FRAME_EVENTS = 0x08000000,
};

// The two rings a view can draw above its children for the keyboard (SetNavigationRing): the
// focus ring where the keyboard is, and the selection ring around what it has taken.
enum navigation_ring { B_FOCUS_RING, B_SELECTION_RING };

// What a view is to assistive technology such as a screen reader.
enum accessible_role {
	B_ACCESSIBLE_PANE,      // a part of a window that holds others
	B_ACCESSIBLE_LIST,      // a view whose children are the items of a list
	B_ACCESSIBLE_LIST_ITEM, // one of them
};

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// Deletes the children.
	~BView() override;

	// Hooks.
	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	// Called inside the widget's paint event with the rectangle to redraw (bounds coordinates).
	virtual void Draw(BRect updateRect);
	// A press of a mouse button, the point in this view's coordinates.
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void FrameResized(float newWidth, float newHeight);
	// A key typed while the view has the keyboard focus: its character in UTF-8, or one of the
	// bytes of InterfaceDefs.h (B_UP_ARROW, B_RETURN, ...). The message being dispatched is the
	// B_KEY_DOWN it came in, with "bytes" and "modifiers" (B_SHIFT_KEY, ... of MenuItem.h).
	// Tab and the menus' shortcuts never get here. The default does nothing.
	virtual void KeyDown(const char* bytes, int32 numBytes);
	// Hands B_KEY_DOWN to KeyDown; passes any other message on: to the parent view, or the window at the top.
	void MessageReceived(BMessage* message) override;
	BHandler* NextHandler() const override;
	// Writes the view's own fields ("_frame", "_name", "_resize_mode", "_flags" and, when
	// deep, the children as "_views"); no "class" field (see Archivable.h).
	status_t Archive(BMessage* into, bool deep = true) const override;

	// The tree.
	void AddChild(BView* child, BView* before = nullptr); // last child, on top, by default
	bool RemoveChild(BView* child);                       // detaches; does not delete
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	BView* Parent() const;
	BWindow* Window() const;
	// This view or a descendant with that name, depth first in child order.
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Frame() const;  // parent coordinates
	BRect Bounds() const; // own coordinates, (0, 0) at the left top
	BPoint LeftTop() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dw, float dh);
	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);
	uint32 Flags() const;
	void SetFlags(uint32 flags);
	// A view drawn by its parent instead of having a widget of its own, cheap to have by the
	// hundred: the piles and cards of a play field. It is drawn in its parent's paint, after
	// the parent's Draw and under every sibling that has a widget, clipped to its frame; presses
	// on it and drops on it reach it as on any view, and assistive technology reads it as any
	// plain view. Its own children must be drawn by it too. It never takes the keyboard focus
	// and shows no rings, and its parent must be a plain view (or drawn by its parent in turn).
	// Set it before the view is added to a parent; it is not archived.
	void SetDrawnByParent(bool drawnByParent);
	bool IsDrawnByParent() const;

	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;
	BRect ConvertToParent(BRect rect) const;
	BRect ConvertFromParent(BRect rect) const;
	BPoint ConvertToScreen(BPoint point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	void Show();
	void Hide();
	bool IsHidden() const;

	// Drawing. Invalidate asks for a Draw of that part (all of it without a rectangle).
	void Invalidate();
	void Invalidate(BRect rect);
	// The background painted before each Draw; B_TRANSPARENT_COLOR paints none.
	void SetViewColor(rgb_color color);
	rgb_color ViewColor() const;
	void SetHighColor(rgb_color color);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	rgb_color LowColor() const;
	void SetFontSize(float size);
	void SetFontBold(bool bold);
	float StringWidth(const char* text) const;
	// These draw only inside Draw.
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination);
	// The whole bitmap fitted into `destination`, as DrawBitmapAsync(bitmap, bitmap->Bounds(),
	// destination) draws it, but only where it falls inside `part`: a card lying under
	// another draws only the strips of it that show.
	void DrawBitmapPartAsync(const BBitmap* bitmap, BRect destination, BRect part);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void InvertRect(BRect rect);
	void StrokeRect(BRect rect);
	void FillRect(BRect rect);
	void StrokeLine(BPoint from, BPoint to);
	void DrawString(const char* text, BPoint baseline);
	void Sync() const;

	// Input.
	// The pointer's current position in this view's coordinates and the buttons held down
	// (B_PRIMARY_MOUSE_BUTTON 1, B_SECONDARY_MOUSE_BUTTON 2, B_TERTIARY_MOUSE_BUTTON 4).
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	// Starts an in-window drag session: the outline of `dragRect` (this view's coordinates)
	// follows the pointer; on release a copy of the message, marked as dropped at the
	// release point (DropPoint, in screen coordinates), is posted to the deepest visible view
	// under the pointer and handled at once; it goes up the tree from there like any message.
	// A release outside every view (where no view lies, or outside the window), or Escape,
	// ends the drag and delivers nothing. With no mouse button down the drop happens at once,
	// where the pointer is.
	void DragMessage(const BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);
	void MakeFocus(bool focus = true);
	bool IsFocus() const;

	// Keyboard navigation. A ring is drawn above the view's children, which would cover
	// anything Draw drew, around `rect` (this view's coordinates) and a little outside it. It
	// is two-tone, dark inside light, so that it reads on a dark table and on a white card, in
	// lines that grow with the screen's scale; the selection ring is dashed. It takes no mouse
	// input, shows only while the view has the keyboard focus, and moving it repaints only the
	// rectangles it leaves and enters. An invalid rectangle (BRect()) takes it away.
	void SetNavigationRing(navigation_ring ring, BRect rect);
	BRect NavigationRing(navigation_ring ring) const;

	// Accessibility: what assistive technology is told about the view, read whenever it asks.
	// The name defaults to SetAccessibleName's, else to what the parent calls this child
	// (AccessibleNameOfChild); the description to SetAccessibleDescription's; the role to a
	// list item inside a list and a pane elsewhere. When a view's children change or redraw,
	// assistive technology is told of the changes of its name and description on the next
	// turn of the event loop, and only while some is listening.
	virtual std::string AccessibleName() const;
	virtual std::string AccessibleDescription() const;
	virtual std::string AccessibleNameOfChild(const BView* child) const;
	virtual accessible_role AccessibleRole() const;
	void SetAccessibleName(const char* name);
	void SetAccessibleDescription(const char* description);
	// Says `text` to whoever listens: it becomes the view's description and assistive
	// technology is told that it changed, even when it is the same as before.
	void Announce(const char* text);

	// The mirroring widget, made on first use (support/ only).
	NativeWidget* Native() const;

	struct Private;
	Private* PrivateData() const; // for support/ only

protected:
	// Makes the widget that mirrors this view. Controls of the layer override it to make
	// their own kind of widget; it is called once, after construction.
	virtual NativeWidget* CreateNativeWidget();
	// The widget that the widgets of this view's children are placed in. Containers whose
	// toolkit widget keeps its content elsewhere (tab pages, scroll areas, group boxes)
	// override it; the default is Native().
	virtual NativeWidget* NativeChildParent(BView* child);
	// Called after a child has been added or removed, for containers that must follow.
	virtual void ChildrenChanged();

private:
	std::unique_ptr<Private> fPrivate;
};
