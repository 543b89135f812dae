#include "ViewAccessible.h"

#include "NativeWidget.h"
#include "RectQt.h"
#include "View.h"
#include "ViewPrivate.h"
#include "ViewWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

BView* ViewMirroredBy(const QWidget* widget)
{
	if (widget == nullptr)
		return nullptr;
	auto* handle = widget->findChild<NativeWidget*>(QString(), Qt::FindDirectChildrenOnly);
	return handle != nullptr ? handle->View() : nullptr;
}

// Whether anything has asked for a widget's interface: until then Qt has made and kept none.
bool gInterfacesAsked = false;

QAccessibleInterface* ViewFactory(const QString&, QObject* object)
{
	gInterfacesAsked = true;
	// ViewWidget has no meta-object of its own, so it is told apart by its type, not by the
	// class name Qt passes.
	auto* widget = dynamic_cast<ViewWidget*>(object);
	return widget != nullptr ? new ViewAccessible(widget) : nullptr;
}

QAccessible::Role RoleOf(accessible_role role)
{
	switch (role) {
	case B_ACCESSIBLE_LIST:
		return QAccessible::List;
	case B_ACCESSIBLE_LIST_ITEM:
		return QAccessible::ListItem;
	case B_ACCESSIBLE_PANE:
		break;
	}
	return QAccessible::Pane;
}

// The shown children that the view draws, bottom first.
std::vector<BView*> DrawnChildren(const BView* view)
{
	std::vector<BView*> drawn;
	if (view == nullptr)
		return drawn;
	for (BView* child : view->PrivateData()->children) {
		if (child->PrivateData()->drawnByParent && !child->PrivateData()->hidden)
			drawn.push_back(child);
	}
	return drawn;
}

QAccessibleInterface* DrawnAccessibleOf(BView* view);

// The interface of the `index`th shown child that `view` draws, or nullptr past them.
QAccessibleInterface* DrawnChildInterface(const BView* view, int index)
{
	const std::vector<BView*> drawn = DrawnChildren(view);
	if (index < 0 || size_t(index) >= drawn.size())
		return nullptr;
	return DrawnAccessibleOf(drawn[size_t(index)]);
}

// The interface of the uppermost child that `view` draws at the screen point x, y, or nullptr.
QAccessibleInterface* DrawnChildAtScreen(const BView* view, int x, int y)
{
	if (view == nullptr)
		return nullptr;
	BView* drawn = view->PrivateData()->DrawnChildAt(view->ConvertFromScreen(BPoint(x, y)));
	return drawn != nullptr ? DrawnAccessibleOf(drawn) : nullptr;
}

// What assistive technology reads of a view drawn by its parent: the view's name, description
// and role, and the views it draws in turn as its children. It is made when first asked for
// and lives until the view goes (ForgetDrawnAccessible).
class DrawnAccessible final : public QAccessibleInterface {
public:
	explicit DrawnAccessible(BView* view) : fView(view) {}

	bool isValid() const override { return fView != nullptr; }
	QObject* object() const override { return nullptr; }
	QWindow* window() const override
	{
		BView* host = fView != nullptr ? fView->PrivateData()->DrawingView() : nullptr;
		QWidget* widget = host != nullptr ? host->PrivateData()->widget.data() : nullptr;
		return widget != nullptr ? widget->window()->windowHandle() : nullptr;
	}
	QAccessibleInterface* focusChild() const override { return nullptr; }
	QAccessibleInterface* childAt(int x, int y) const override
	{
		return DrawnChildAtScreen(fView, x, y);
	}
	QAccessibleInterface* parent() const override
	{
		BView* parent = fView != nullptr ? fView->Parent() : nullptr;
		if (parent == nullptr)
			return nullptr;
		if (parent->PrivateData()->drawnByParent)
			return DrawnAccessibleOf(parent);
		QWidget* widget = parent->PrivateData()->widget;
		return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
	}
	QAccessibleInterface* child(int index) const override
	{
		return DrawnChildInterface(fView, index);
	}
	int childCount() const override { return int(DrawnChildren(fView).size()); }
	int indexOfChild(const QAccessibleInterface* child) const override;
	QString text(QAccessible::Text kind) const override
	{
		if (fView == nullptr)
			return QString();
		if (kind == QAccessible::Name)
			return QString::fromStdString(fView->AccessibleName());
		if (kind == QAccessible::Description)
			return QString::fromStdString(fView->AccessibleDescription());
		return QString();
	}
	void setText(QAccessible::Text, const QString&) override {}
	QRect rect() const override
	{
		return fView != nullptr ? ToQRect(fView->ConvertToScreen(fView->Bounds())) : QRect();
	}
	QAccessible::Role role() const override
	{
		return fView != nullptr ? RoleOf(fView->AccessibleRole()) : QAccessible::NoRole;
	}
	QAccessible::State state() const override
	{
		QAccessible::State state;
		state.invisible = fView == nullptr || fView->IsHidden();
		return state;
	}

	BView* View() const { return fView; }
	void Forget() { fView = nullptr; }

private:
	BView* fView;
};

// The index of `child` among the drawn children of `view`, or -1.
int IndexAmongDrawn(const BView* view, const QAccessibleInterface* child)
{
	const auto* item = dynamic_cast<const DrawnAccessible*>(child);
	if (item == nullptr)
		return -1;
	const std::vector<BView*> drawn = DrawnChildren(view);
	auto at = std::find(drawn.begin(), drawn.end(), item->View());
	return at != drawn.end() ? int(at - drawn.begin()) : -1;
}

int DrawnAccessible::indexOfChild(const QAccessibleInterface* child) const
{
	return IndexAmongDrawn(fView, child);
}

QAccessibleInterface* DrawnAccessibleOf(BView* view)
{
	gInterfacesAsked = true;
	BView::Private& d = *view->PrivateData();
	if (d.accessibleId != 0) {
		if (QAccessibleInterface* known = QAccessible::accessibleInterface(d.accessibleId))
			return known;
	}
	auto* made = new DrawnAccessible(view);
	d.accessibleId = QAccessible::registerAccessibleInterface(made);
	return made;
}

// The view behind an interface that one of ours made, or nullptr once it is gone.
BView* ViewOfInterface(QAccessible::Id id)
{
	auto* item = dynamic_cast<DrawnAccessible*>(QAccessible::accessibleInterface(id));
	return item != nullptr ? item->View() : nullptr;
}

// Tells of a change of the view's name or description, through its widget or, for a view
// drawn by its parent, through its own interface.
void Tell(BView* view, QAccessible::Event kind)
{
	BView::Private& d = *view->PrivateData();
	if (d.widget != nullptr) {
		QAccessibleEvent event(d.widget, kind);
		QAccessible::updateAccessibility(&event);
	} else if (d.accessibleId != 0) {
		QAccessibleEvent event(QAccessible::accessibleInterface(d.accessibleId), kind);
		QAccessible::updateAccessibility(&event);
	}
}

} // namespace

void InstallViewAccessibility()
{
	static bool installed = false;
	if (installed)
		return;
	installed = true;
	QAccessible::installFactory(ViewFactory);
}

ViewAccessible::ViewAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

QString ViewAccessible::text(QAccessible::Text kind) const
{
	BView* view = _View();
	if (view == nullptr)
		return QAccessibleWidget::text(kind);
	switch (kind) {
	case QAccessible::Name:
		return QString::fromStdString(view->AccessibleName());
	case QAccessible::Description:
		return QString::fromStdString(view->AccessibleDescription());
	default:
		return QAccessibleWidget::text(kind);
	}
}

QAccessible::Role ViewAccessible::role() const
{
	BView* view = _View();
	return view != nullptr ? RoleOf(view->AccessibleRole()) : QAccessible::Pane;
}

int ViewAccessible::childCount() const
{
	return int(DrawnChildren(_View()).size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* ViewAccessible::child(int index) const
{
	const int drawn = int(DrawnChildren(_View()).size());
	if (index < 0)
		return nullptr;
	if (index < drawn)
		return DrawnChildInterface(_View(), index);
	return QAccessibleWidget::child(index - drawn);
}

int ViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
	if (dynamic_cast<const DrawnAccessible*>(child) != nullptr)
		return IndexAmongDrawn(_View(), child);
	const int index = QAccessibleWidget::indexOfChild(child);
	return index >= 0 ? index + int(DrawnChildren(_View()).size()) : -1;
}

QAccessibleInterface* ViewAccessible::childAt(int x, int y) const
{
	// The children with widgets lie above those the view draws.
	if (QAccessibleInterface* above = QAccessibleWidget::childAt(x, y))
		return above;
	return DrawnChildAtScreen(_View(), x, y);
}

BView* ViewAccessible::_View() const
{
	return ViewMirroredBy(widget());
}

void RenewStaleAccessible(QWidget* widget)
{
	if (!gInterfacesAsked || dynamic_cast<ViewWidget*>(widget) == nullptr)
		return;
	QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
	if (known != nullptr && dynamic_cast<ViewAccessible*>(known) != nullptr && known->isValid()
	    && known->object() == widget)
		return;
	// Deleting the stale interface alone would leave Qt's entry for the address pointing at
	// nothing; registering the view's own interface replaces the entry.
	if (known != nullptr)
		QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
	QAccessible::registerAccessibleInterface(new ViewAccessible(widget));
}

void TellAccessibleChanges(BView* view)
{
	BView::Private& d = *view->PrivateData();
	if ((d.widget == nullptr && d.accessibleId == 0) || !QAccessible::isActive())
		return;
	const std::string name = view->AccessibleName();
	if (name != d.toldName) {
		d.toldName = name;
		Tell(view, QAccessible::NameChanged);
	}
	const std::string description = view->AccessibleDescription();
	if (description != d.toldDescription) {
		d.toldDescription = description;
		Tell(view, QAccessible::DescriptionChanged);
	}
}

void ForgetDrawnAccessible(BView* view)
{
	BView::Private& d = *view->PrivateData();
	if (d.accessibleId == 0)
		return;
	const QAccessible::Id id = d.accessibleId;
	d.accessibleId = 0;
	if (auto* item = dynamic_cast<DrawnAccessible*>(QAccessible::accessibleInterface(id)))
		item->Forget();
	QAccessible::deleteAccessibleInterface(id);
}

void TellAnnouncement(BView* view, const char* text)
{
	BView::Private& d = *view->PrivateData();
	d.toldDescription = view->AccessibleDescription();
	QWidget* widget = d.widget;
	if (widget == nullptr || !QAccessible::isActive())
		return;
	Tell(view, QAccessible::DescriptionChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
	QAccessibleAnnouncementEvent announcement(widget, QString::fromUtf8(text));
	QAccessible::updateAccessibility(&announcement);
#else
	Q_UNUSED(text);
#endif
}

// Qt's own widgets (text fields, buttons, menus) are read through Qt's interfaces, which take
// the name from the widget; plain views answer through ours and need nothing here.
void BView::Private::ApplyAccessibleName()
{
	if (widget != nullptr && !accessibleName.empty()
	    && dynamic_cast<ViewWidget*>(widget.data()) == nullptr)
		widget->setAccessibleName(QString::fromStdString(accessibleName));
}

// Whatever changed in one handler is looked at once, after it: a new deal redraws every card
// of a pile, and the pile's description is compared only when the dealing is done.
void BView::Private::AccessibleMayHaveChanged()
{
	if (accessibleCheckQueued || !QAccessible::isActive())
		return;
	// The view is found again on the next turn, as it may be gone by then: through its widget,
	// or, for a view drawn by its parent, through its interface once one was asked for.
	std::function<BView*()> find;
	if (widget != nullptr) {
		QPointer<QWidget> watched = widget;
		find = [watched] { return ViewMirroredBy(watched); };
	} else if (accessibleId != 0) {
		const QAccessible::Id id = accessibleId;
		find = [id] { return ViewOfInterface(id); };
	} else {
		return;
	}
	accessibleCheckQueued = true;
	QMetaObject::invokeMethod(
	    qApp,
	    [find] {
		    BView* view = find();
		    if (view == nullptr)
			    return;
		    view->PrivateData()->accessibleCheckQueued = false;
		    TellAccessibleChanges(view);
	    },
	    Qt::QueuedConnection);
}
