// The widget that mirrors a plain BView: it paints the view colour and runs Draw in its paint
// event, turns mouse presses into B_MOUSE_DOWN messages for the view's window, and, for a view
// that is B_NAVIGABLE, takes the keyboard focus and turns keys into B_KEY_DOWN.
#pragma once

#include "SupportDefs.h"

#include <QWidget>

class BView;
class NativeWidget;

class ViewWidget final : public QWidget {
public:
	explicit ViewWidget(QWidget* parent = nullptr);

	// Takes the focus by click and Tab when the flags hold B_NAVIGABLE, never otherwise.
	void FollowFlags(uint32 flags);

protected:
	void paintEvent(QPaintEvent* event) override;
	void mousePressEvent(QMouseEvent* event) override;
	void mouseDoubleClickEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;
	void focusInEvent(QFocusEvent* event) override;
	void focusOutEvent(QFocusEvent* event) override;

private:
	// The view this widget mirrors, or nullptr once the view is gone. The handle is looked up
	// once: a paint or a press asks for it every time.
	BView* MirroredView();
	void _SendMouse(uint32 what, const QMouseEvent* event);

	// A child of this widget, so it lives exactly as long as the widget.
	NativeWidget* fHandle = nullptr;
};
