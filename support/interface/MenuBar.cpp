#include "MenuBar.h"

#include "MenuItem.h"
#include "Window.h"
#include "ControlQt.h"
#include "MenuQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <cctype>

namespace {

// The bar of a window's menus. Qt lays every title out again at each resize of the bar,
// measuring each text anew, though titles laid from the left edge stay where they are while
// they all fit: resizing a window by a pixel then cost more than painting its menu bar. The bar
// therefore lays its titles out again only when its height changes, when its width comes near
// what they need or when it runs right to left; adding, removing and renaming items lays them
// out as before.
class MenuBarWidget final : public QMenuBar {
protected:
	// Anything but a paint, a move or a change of width may change what the bar shows (the
	// pointer over a title, a title renamed or disabled, the window activated, a new palette).
	bool event(QEvent* event) override
	{
		switch (event->type()) {
		case QEvent::Paint:
		case QEvent::Move:
		case QEvent::UpdateRequest:
			break;
		case QEvent::Resize:
			if (static_cast<QResizeEvent*>(event)->oldSize().height() != height())
				fPictureStale = true;
			break;
		default:
			fPictureStale = true;
			break;
		}
		return QMenuBar::event(event);
	}

	// At a resize the titles are drawn from a picture of them, which a change of the window's
	// width leaves as it was: Qt repaints the whole bar at each resize, and drawing the titles'
	// text was most of that. The bar's ground beside them is drawn as usual. Any other repaint,
	// or one after anything that may have changed the titles, draws them as Qt does.
	void paintEvent(QPaintEvent* event) override
	{
		const QRect titles = _TitlesRect();
		if (fDrawingPicture || !_PictureShows(titles)) {
			QMenuBar::paintEvent(event);
			return;
		}
		// Qt draws every title that meets the event's rectangle, and the ground and frame
		// everywhere; given only the part right of the titles, it draws no title.
		QPaintEvent ground(
		    QRect(titles.right() + 1, 0, std::max(0, width() - titles.right() - 1), height()));
		QMenuBar::paintEvent(&ground);
		QPainter painter(this);
		const qreal ratio = fPictureRatio;
		painter.drawPixmap(
		    titles, fPicture,
		    QRectF(QPointF(titles.topLeft()) * ratio, QSizeF(titles.size()) * ratio));
	}

	void resizeEvent(QResizeEvent* event) override
	{
		_RenewPicture();
		const bool sameHeight = event->oldSize().height() == event->size().height();
		if (sameHeight && layoutDirection() == Qt::LeftToRight && _Fits(event->oldSize().width())
		    && _Fits(event->size().width()))
			return;
		QMenuBar::resizeEvent(event);
	}

private:
	// What the bar's drawing follows besides its events: the title under the pointer or
	// chosen, and whether its menu is open.
	struct Look {
		QAction* active = nullptr;
		bool open = false;
		bool operator==(const Look&) const = default;
	};

	Look _Look() const
	{
		QAction* active = activeAction();
		return {active,
		        active != nullptr && active->menu() != nullptr && active->menu()->isVisible()};
	}

	// Whether the picture shows the titles as they are now, where they are now.
	bool _PictureShows(const QRect& titles) const
	{
		return !fPictureStale && !titles.isEmpty() && _Look() == fPictureLook
		       && fPictureRatio == devicePixelRatioF() && fPictureTitles == titles;
	}

	// Takes the picture again when the titles may have changed since. It is taken before a
	// resize's repaint, never inside a paint, where drawing the bar elsewhere would disturb
	// the painting of the window.
	void _RenewPicture()
	{
		const QRect titles = _TitlesRect();
		if (titles.isEmpty() || _PictureShows(titles))
			return;
		const qreal ratio = devicePixelRatioF();
		fPicture = QPixmap((QSizeF(size()) * ratio).toSize());
		fPicture.setDevicePixelRatio(ratio);
		fPicture.fill(Qt::transparent);
		fDrawingPicture = true;
		render(&fPicture, QPoint(), QRegion(), RenderFlag::DrawWindowBackground);
		fDrawingPicture = false;
		fPictureStale = false;
		fPictureLook = _Look();
		fPictureRatio = ratio;
		fPictureTitles = titles;
	}

	// The rectangle round every title, where it lies even beyond the bar's right edge.
	QRect _TitlesBounds() const
	{
		QRect titles;
		for (QAction* action : actions()) {
			if (action->isVisible())
				titles |= actionGeometry(action);
		}
		return titles;
	}

	// The part of it on the bar.
	QRect _TitlesRect() const { return _TitlesBounds() & rect(); }

	QPixmap fPicture;
	Look fPictureLook;
	qreal fPictureRatio = 0;
	QRect fPictureTitles;
	bool fPictureStale = true;
	bool fDrawingPicture = false;

	// Room kept beyond the last title, more than the bar's button for the titles that do not
	// fit takes.
	static constexpr int kRoom = 48;

	bool _Fits(int width) const { return width > 0 && _TitlesBounds().right() + kRoom < width; }
};

// Lets the window get its menus ready (MenusBeginning) unless it is inside one of its own
// handlers, which a looper never re-enters.
void BeginMenus(BWindow* window)
{
	if (window == nullptr || window->IsDispatching())
		return;
	window->Lock();
	window->MenusBeginning();
	window->Unlock();
}

BMenuItem* FindShortcutIn(const BMenu* menu, char character, bool shift)
{
	for (int32 index = 0; index < menu->CountItems(); index++) {
		BMenuItem* item = menu->ItemAt(index);
		if (BMenu* submenu = item->Submenu()) {
			if (BMenuItem* found = FindShortcutIn(submenu, character, shift))
				return found;
			continue;
		}
		uint32 modifiers = 0;
		char shortcut = item->Shortcut(&modifiers);
		if (shortcut != 0 && std::tolower(uchar(shortcut)) == character
		    && ((modifiers & B_SHIFT_KEY) != 0) == shift && item->IsEnabled())
			return item;
	}
	return nullptr;
}

// The character a Ctrl shortcut was typed with (lower case), or 0 when the event is not one.
char ShortcutCharacter(const QKeyEvent* event)
{
	Qt::KeyboardModifiers modifiers = event->modifiers();
	if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
		return 0;
	int key = event->key();
	if (key <= 0x20 || key >= 0x7f)
		return 0;
	return char(std::tolower(key));
}

// F10 alone, which opens the menu bar from the keyboard on the desktops of Linux.
bool IsMenuKey(const QKeyEvent* event)
{
	return event->key() == Qt::Key_F10
	       && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Opens the bar's first menu that can open, with its first item that can be chosen
// highlighted, as a menu opened from the keyboard shows; the arrows go on from there.
bool OpenFirstMenu(QMenuBar* bar)
{
	for (QAction* title : bar->actions()) {
		if (!title->isEnabled() || title->menu() == nullptr)
			continue;
		bar->setActiveAction(title);
		for (QAction* item : title->menu()->actions()) {
			if (item->isEnabled() && !item->isSeparator()) {
				title->menu()->setActiveAction(item);
				break;
			}
		}
		return true;
	}
	return false;
}

// Catches Ctrl shortcuts for every window with a key menu bar, before the focused widget or
// Qt's own shortcut map sees them. An accepted ShortcutOverride keeps Qt's shortcuts out; the
// following KeyPress fires the item. F10 opens the bar's menus.
class ShortcutFilter final : public QObject {
public:
	static void Install()
	{
		static ShortcutFilter* filter = nullptr;
		if (filter != nullptr)
			return;
		filter = new ShortcutFilter;
		qApp->installEventFilter(filter);
	}

protected:
	bool eventFilter(QObject* watched, QEvent* event) override
	{
		if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
			return false;
		if (!watched->isWidgetType())
			return false;
		auto* keyEvent = static_cast<QKeyEvent*>(event);
		if (IsMenuKey(keyEvent))
			return _MenuKey(static_cast<QWidget*>(watched), event);
		char character = ShortcutCharacter(keyEvent);
		BWindow* window = character != 0 ? WindowOf(static_cast<QWidget*>(watched)) : nullptr;
		BMenuBar* bar = window != nullptr ? window->KeyMenuBar() : nullptr;
		if (bar == nullptr)
			return false;
		bool shift = keyEvent->modifiers() & Qt::ShiftModifier;
		if (event->type() == QEvent::ShortcutOverride) {
			if (bar->FindShortcut(character, shift) == nullptr)
				return false;
			event->accept();
			return true;
		}
		BeginMenus(window);
		BMenuItem* item = bar->FindShortcut(character, shift);
		if (item == nullptr)
			return false;
		BMenu::Choose(item);
		return true;
	}

private:
	static bool _MenuKey(QWidget* watched, QEvent* event)
	{
		BWindow* window = WindowOf(watched);
		BMenuBar* bar = window != nullptr ? window->KeyMenuBar() : nullptr;
		auto* widget = bar != nullptr ? qobject_cast<QMenuBar*>(ExistingWidget(bar)) : nullptr;
		if (widget == nullptr || !widget->isVisible())
			return false;
		if (event->type() == QEvent::ShortcutOverride) {
			event->accept();
			return true;
		}
		// The menu gets the window's MenusBeginning as it opens, as on a click.
		return OpenFirstMenu(widget);
	}
};

// Gives the Qt menu bar one entry per top item: rebuilt when the items changed shape, else
// only retitled and enabled, so that a menu open at that moment stays.
void SyncBar(QMenuBar* bar, BMenuBar* menuBar)
{
	QList<QAction*> actions = bar->actions();
	bool sameShape = actions.size() == menuBar->CountItems();
	for (int32 index = 0; sameShape && index < menuBar->CountItems(); index++)
		sameShape =
		    (actions[index]->menu() != nullptr) == (menuBar->ItemAt(index)->Submenu() != nullptr);
	if (!sameShape) {
		for (QAction* action : actions) {
			if (action->menu() != nullptr)
				action->menu()->deleteLater();
		}
		bar->clear();
		for (int32 index = 0; index < menuBar->CountItems(); index++) {
			BMenuItem* item = menuBar->ItemAt(index);
			if (BMenu* submenu = item->Submenu()) {
				auto* menu = new QMenu(bar);
				bar->addMenu(menu);
				MirrorMenu(menu, submenu, [bar] {
					auto* self = LiveView<BMenuBar>(bar);
					BWindow* window = self != nullptr ? self->Window() : nullptr;
					if (window != nullptr && window->KeyMenuBar() == self)
						BeginMenus(window);
				});
				continue;
			}
			QAction* action = bar->addAction(QString());
			QObject::connect(action, &QAction::triggered, bar, [bar, item] {
				auto* self = LiveView<BMenuBar>(bar);
				if (self != nullptr && self->IndexOf(item) >= 0)
					BMenu::Choose(item);
			});
		}
		actions = bar->actions();
	}
	for (int32 index = 0; index < menuBar->CountItems(); index++) {
		BMenuItem* item = menuBar->ItemAt(index);
		actions[index]->setText(item->Submenu() != nullptr ? ToQString(item->Label())
		                                                   : ItemText(item));
		bool enabled =
		    item->IsEnabled() && (item->Submenu() == nullptr || item->Submenu()->IsEnabled());
		actions[index]->setEnabled(enabled);
	}
}

} // namespace

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW, layout)
{
	SetOwner(this, [this] { _SyncWidget(); });
}

BMenuBar::~BMenuBar()
{
	ForgetWidget(this);
	if (Window() != nullptr && Window()->KeyMenuBar() == this)
		Window()->SetKeyMenuBar(nullptr);
}

void BMenuBar::AttachedToWindow()
{
	if (Window()->KeyMenuBar() == nullptr)
		Window()->SetKeyMenuBar(this);
	ShortcutFilter::Install();
}

void BMenuBar::DetachedFromWindow()
{
	if (Window()->KeyMenuBar() == this)
		Window()->SetKeyMenuBar(nullptr);
}

BMenuItem* BMenuBar::FindShortcut(char character, bool shift) const
{
	return FindShortcutIn(this, char(std::tolower(uchar(character))), shift);
}

NativeWidget* BMenuBar::CreateNativeWidget()
{
	auto* bar = new MenuBarWidget;
	bar->setNativeMenuBar(false);
	// A layout gives the bar its height, which may be more than the items take; Fusion then
	// underlines each item above the bar's own bottom line. One line along the bottom and
	// items without a border of their own look the same at any height.
	bar->setStyleSheet(
	    QStringLiteral("QMenuBar { border-bottom: 1px solid palette(mid); }"
	                   "QMenuBar::item { background: transparent; padding: 3px 8px; }"
	                   "QMenuBar::item:selected { background: palette(highlight); color: "
	                   "palette(highlighted-text); }"
	                   "QMenuBar::item:disabled { color: palette(mid); }"));
	SyncBar(bar, this);
	return ToNative(bar);
}

void BMenuBar::_SyncWidget()
{
	if (auto* bar = static_cast<QMenuBar*>(ExistingWidget(this)))
		SyncBar(bar, this);
}
