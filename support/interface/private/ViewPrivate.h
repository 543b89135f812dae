// The state of a BView and the mirroring of its tree onto widgets, for support/ only.
//
// The rule that keeps the two trees in step: a view that has a widget has a parent (view or
// window) with a widget too, or no parent at all, and its widget sits in the parent's
// container widget in child order. Views inside a window always have widgets; views outside
// one get theirs only when something asks for it.
#pragma once

#include "View.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

class NavigationRingWidget;
class QPainter;

struct BView::Private {
	explicit Private(BView* view) : self(view) {}

	BView* self;
	BRect frame;
	uint32 resizingMode = 0;
	uint32 flags = 0;
	BView* parent = nullptr;
	BWindow* window = nullptr;
	std::vector<BView*> children;
	bool hidden = false;
	// Drawn in the parent's paint, without a widget of its own (SetDrawnByParent).
	bool drawnByParent = false;
	// The interface that assistive technology reads for a view drawn by its parent, once
	// something asked for it (ViewAccessible.cpp); 0 before.
	unsigned accessibleId = 0;
	// Set once the view's destructor runs: its widget is only hidden until it goes, never
	// placed again (taking a widget out of its container costs far more than hiding it).
	bool dying = false;
	rgb_color viewColor = make_color(216, 216, 216);
	rgb_color highColor = make_color(0, 0, 0);
	rgb_color lowColor = make_color(255, 255, 255);
	float fontSize = 0; // 0: the toolkit's default font
	bool bold = false;
	NativeWidget* native = nullptr;
	QPointer<QWidget> widget;
	QPainter* painter = nullptr; // set while Draw runs
	// For a view with a widget that draws children of its own: the view's whole drawing, the
	// part of the picture drawn so far, and the part of that which its views have asked to
	// have drawn again since (PaintWidget).
	QImage picture; // in screen pixels, pictureRatio of them to a view coordinate
	qreal pictureRatio = 1;
	QRegion pictured;
	QRegion stale;
	// The keyboard's rings (SetNavigationRing), made when first set.
	std::array<BRect, 2> ringRects;
	std::array<QPointer<NavigationRingWidget>, 2> rings;
	// What SetAccessibleName and SetAccessibleDescription gave.
	std::string accessibleName;
	std::string accessibleDescription;
	// The name and description that assistive technology was last told of, and whether a
	// look at them waits for the next turn.
	std::string toldName;
	std::string toldDescription;
	bool accessibleCheckQueued = false;

	// The widget, made and placed when missing.
	QWidget* EnsureWidget();
	// The list of siblings this view is in (its parent's or its window's children).
	std::vector<BView*>* Siblings() const;
	// The widget the view's widget goes into, or nullptr for a view without a parent.
	QWidget* ContainerWidget() const;
	void PlaceWidget();
	// Tells Qt whether the widget paints every pixel it covers (an opaque view colour).
	void ApplyOpaquePaint();
	void ApplyGeometry();
	void ApplyVisibility();
	void ReleaseWidget();

	// Joins or leaves a window with the whole subtree: handlers, widgets, hooks.
	void AttachToWindow(BWindow* window);
	void DetachFromWindow();

	// Moves or resizes the view as its resizing mode asks when its parent grows by
	// (dw, dh).
	void FollowParent(float dw, float dh);
	void SetFrame(BRect newFrame);

	// Shows each ring whose rectangle is valid while the view has the focus, above the
	// children; hides the others.
	void UpdateRings();
	// The view's name or description may have changed: when assistive technology listens,
	// they are compared with what it was told on the next turn (ViewAccessible.cpp).
	void AccessibleMayHaveChanged();
	// Gives the name to a widget of Qt's own, which assistive technology reads directly.
	void ApplyAccessibleName();

	QFont Font() const;
	void Paint(QPainter& painter, const QRect& rect);
	// Paints `region` of the view's widget. Where a view that draws children of its own is
	// repainted as one whole rectangle (a resize, an uncovering), its picture is drawn again
	// where its views changed and then shown, so no card is drawn; elsewhere it draws afresh.
	void PaintWidget(QPainter& painter, const QRegion& region);
	// Asks the widget to paint `rect` (the view's coordinates) again, the picture too.
	void UpdateWidget(const QRect& rect);
	// The whole picture must be drawn again (a new view colour, a drawing that follows the
	// size).
	void ForgetPicture();

	// For a view drawn by its parent: asks the parent's widget to paint `inParent` (the
	// parent's coordinates) again.
	void UpdateInParent(BRect inParent) const;
	// The uppermost shown child drawn by this view whose frame holds `point` (this view's
	// coordinates), or nullptr.
	BView* DrawnChildAt(BPoint point) const;
	// The deepest view drawn by this one, or this one, under `point`; `point` becomes that
	// view's coordinates.
	BView* DrawnViewAt(BPoint* point);
	// The view whose widget draws this one: this one, or for a view drawn by its parent the
	// nearest ancestor that is not; nullptr when no such ancestor is there.
	BView* DrawingView() const;

private:
	// Draws the children drawn by this view that meet `rect` (this view's coordinates),
	// bottom first.
	void PaintDrawnChildren(QPainter& onto, const QRect& rect);
};

// Puts `child` into `list` before `before` (at the end when it is nullptr or not found).
void InsertView(std::vector<BView*>& list, BView* child, BView* before);
