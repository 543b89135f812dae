// The accessible side of views: what assistive technology sees of a plain view's widget, and
// how it is told that a view's name or description changed.
//
// Qt asks a factory for the interface of each widget; ours answers for the widgets of plain
// views (ViewWidget) with a ViewAccessible, which reads the view's AccessibleName,
// AccessibleDescription and AccessibleRole each time it is asked, so nothing is cached that
// could go stale. The widgets of controls keep Qt's own interfaces. Changes are told as
// NameChanged and DescriptionChanged events, which Qt's AT-SPI bridge passes on as
// object:property-change:accessible-name and -description; Qt before 6.8 has no announcement
// event, so an announcement is a description change of the view that makes it.
#pragma once

#include <QAccessibleWidget>

class BView;

// Installs the factory; the first plain view widget does it.
void InstallViewAccessibility();

class ViewAccessible final : public QAccessibleWidget {
public:
	explicit ViewAccessible(QWidget* widget);

	QString text(QAccessible::Text kind) const override;
	QAccessible::Role role() const override;
	// The children drawn by the view come first, bottom first, then its widgets' children.
	int childCount() const override;
	QAccessibleInterface* child(int index) const override;
	int indexOfChild(const QAccessibleInterface* child) const override;
	QAccessibleInterface* childAt(int x, int y) const override;

private:
	// The view that the widget mirrors, or nullptr once the view is gone.
	BView* _View() const;
};

// Gives a new plain view's widget its own interface where Qt keeps another for its address.
// Qt keeps interfaces by address, and one left behind by a widget destroyed at the same
// address reads as nothing, with no name or role, for good. Nothing is looked at until
// something has asked for an interface.
void RenewStaleAccessible(QWidget* widget);
// Lets go of the interface of a view drawn by its parent, if it has one; the view is going.
void ForgetDrawnAccessible(BView* view);
// Tells assistive technology of the view's name and description where they differ from what
// it was last told.
void TellAccessibleChanges(BView* view);
// Tells it that the view's description is now `text`, whatever it was before.
void TellAnnouncement(BView* view, const char* text);
