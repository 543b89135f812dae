// Menus as the game uses them: items found by code and label, radio marks, and the menu bar's
// shortcuts and MenusBeginning, driven through the keyboard and mouse.
#include "Menu.h"

#include "MenuBar.h"
#include "MenuItem.h"
#include "Screenshot.h"
#include "TestInput.h"
#include "ViewTestSupport.h"
#include "RectQt.h"
#include "ViewQt.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ItemSpec {
	const char* label; // nullptr: a separator
	uint32 code = 0;
	char shortcut = 0;
	bool enabled = true;
};

BMenu* MakeMenu(const char* title, std::initializer_list<ItemSpec> items)
{
	auto* menu = new BMenu(title);
	for (const ItemSpec& spec : items) {
		if (spec.label == nullptr) {
			menu->AddSeparatorItem();
			continue;
		}
		auto* item = new BMenuItem(spec.label, new BMessage(spec.code), spec.shortcut);
		item->SetEnabled(spec.enabled);
		menu->AddItem(item);
	}
	return menu;
}

// Game > New and Layout > New share Ctrl+N, as in the main window.
BMenuBar* MakeBar(bool gameNewEnabled, bool layoutNewEnabled)
{
	auto* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	bar->AddItem(MakeMenu(
	    "Game", {{"New", 147, 'N', gameNewEnabled}, {nullptr}, {"Quit", B_QUIT_REQUESTED, 'Q'}}));
	BMenu* layout = MakeMenu("Layout", {{"New", 171, 'N', layoutNewEnabled}});
	layout->AddItem(MakeMenu("Recent", {{"Deep", 900, 'D'}}));
	bar->AddItem(layout);
	return bar;
}

// A window that counts its MenusBeginning calls and records its messages.
class MenuWindow : public RecordingWindow {
public:
	using RecordingWindow::RecordingWindow;

	void MenusBeginning() override
	{
		++menusBeginning;
		if (onMenusBeginning)
			onMenusBeginning();
	}

	int menusBeginning = 0;
	std::function<void()> onMenusBeginning;
};

std::vector<uint32> Codes(const SeenLog& log)
{
	std::vector<uint32> codes;
	for (const Seen& seen : log)
		codes.push_back(seen.what);
	return codes;
}

class MenuBarTest : public testing::Test {
protected:
	void Build(bool gameNew, bool layoutNew)
	{
		window = new MenuWindow(&log);
		bar = MakeBar(gameNew, layoutNew);
		window->AddChild(bar);
		window->Show();
		RunLoopersUntilIdle();
	}

	void TearDown() override
	{
		window->Quit();
		RunLoopersUntilIdle();
	}

	SeenLog log;
	MenuWindow* window = nullptr;
	BMenuBar* bar = nullptr;
};

} // namespace

TEST(MenuTest, FindsItemsByCodeAndLabelIncludingSubmenus)
{
	std::unique_ptr<BMenuBar> bar(MakeBar(true, true));
	struct Case {
		const char* what;
		BMenuItem* found;
		const char* label;
		uint32 code;
	} cases[] = {
	    {"code in the first menu", bar->FindItem(uint32(147)), "New", 147},
	    {"code in the second menu", bar->FindItem(uint32(171)), "New", 171},
	    {"code in a submenu", bar->FindItem(uint32(900)), "Deep", 900},
	    {"label, first in order", bar->FindItem("New"), "New", 147},
	    {"label in a submenu", bar->FindItem("Deep"), "Deep", 900},
	    {"a submenu's item by its label", bar->FindItem("Recent"), "Recent", 0},
	};
	for (const Case& c : cases) {
		ASSERT_NE(c.found, nullptr) << c.what;
		EXPECT_STREQ(c.found->Label(), c.label) << c.what;
		EXPECT_EQ(c.found->Command(), c.code) << c.what;
	}
	EXPECT_EQ(bar->FindItem(uint32(12345)), nullptr);
	EXPECT_EQ(bar->FindItem("Nothing"), nullptr);
	// A separator carries no message, so code 0 finds nothing.
	EXPECT_EQ(bar->FindItem(uint32(0)), nullptr);
}

TEST(MenuTest, AddsRemovesAndIndexesItems)
{
	std::unique_ptr<BMenu> menu(MakeMenu("M", {{"a", 1}, {"c", 3}}));
	auto* b = new BMenuItem("b", new BMessage(2));
	ASSERT_TRUE(menu->AddItem(b, 1));
	EXPECT_FALSE(menu->AddItem(b)) << "an item is in one menu at most";
	EXPECT_EQ(menu->IndexOf(b), 1);
	EXPECT_STREQ(menu->ItemAt(2)->Label(), "c");
	EXPECT_EQ(b->Menu(), menu.get());

	std::unique_ptr<BMenuItem> removed(menu->RemoveItem(int32(0)));
	ASSERT_NE(removed, nullptr);
	EXPECT_STREQ(removed->Label(), "a");
	EXPECT_EQ(removed->Menu(), nullptr);
	EXPECT_TRUE(menu->RemoveItem(b));
	delete b;
	EXPECT_EQ(menu->CountItems(), 1);
	EXPECT_EQ(menu->RemoveItem(int32(5)), nullptr);
}

TEST(MenuTest, RadioModeKeepsOneMarkAndDisabledMenusDisableTheirItems)
{
	std::unique_ptr<BMenu> menu(MakeMenu("M", {{"up", 363}, {"down", 364}, {"none", 371}}));
	menu->SetRadioMode(true);
	menu->FindItem("up")->SetMarked(true);
	menu->FindItem("none")->SetMarked(true);
	EXPECT_FALSE(menu->FindItem("up")->IsMarked());
	EXPECT_EQ(menu->FindMarked(), menu->FindItem("none"));

	menu->SetRadioMode(false);
	menu->FindItem("up")->SetMarked(true);
	EXPECT_TRUE(menu->FindItem("none")->IsMarked()) << "several marks outside radio mode";

	BMenuItem* item = menu->FindItem("down");
	EXPECT_TRUE(item->IsEnabled());
	menu->SetEnabled(false);
	EXPECT_FALSE(item->IsEnabled());
}

TEST_F(MenuBarTest, TheBarBecomesTheWindowsKeyMenuBar)
{
	Build(true, true);
	EXPECT_EQ(window->KeyMenuBar(), bar);
	bar->RemoveSelf();
	EXPECT_EQ(window->KeyMenuBar(), nullptr);
	delete bar;
}

TEST_F(MenuBarTest, SharedShortcutFiresTheFirstEnabledItemInBarOrder)
{
	struct Case {
		bool gameNew;
		bool layoutNew;
		std::vector<uint32> posted;
		bool gameTitle = true; // the bar's "Game" item, which opens the menu
	} cases[] = {
	    {true, true, {147}}, {false, true, {171}},       {true, false, {147}},
	    {false, false, {}},  {true, true, {171}, false},
	};
	for (const Case& c : cases) {
		Build(c.gameNew, c.layoutNew);
		bar->ItemAt(0)->SetEnabled(c.gameTitle);
		SimulateShortcut(window, 'n');
		RunLoopersUntilIdle();
		EXPECT_EQ(Codes(log), c.posted) << c.gameNew << c.layoutNew;
		EXPECT_EQ(window->menusBeginning, 1) << "the window gets its menus ready first";
		log.clear();
		window->Quit();
		RunLoopersUntilIdle();
	}
	Build(true, true);
}

TEST_F(MenuBarTest, ShortcutsReachSubmenusAndFollowMenusBeginning)
{
	Build(false, true);
	// The window may enable an item just before the shortcut is looked up.
	window->onMenusBeginning = [this] { bar->FindItem(uint32(147))->SetEnabled(true); };
	SimulateShortcut(window, 'd');
	SimulateShortcut(window, 'n');
	SimulateShortcut(window, 'n', true); // nothing has Shift+Ctrl+N
	RunLoopersUntilIdle();
	EXPECT_EQ(Codes(log), (std::vector<uint32>{900, 147}));
}

// F10 opens the first menu that can open, its first item that can be chosen highlighted: a
// player without a mouse reaches every item with the arrows and Enter.
TEST_F(MenuBarTest, F10OpensTheMenusFromTheKeyboard)
{
	struct Case {
		const char* name;
		bool gameTitle;
		std::vector<TestKey> keys; // after F10
		std::vector<uint32> posted;
	} cases[] = {
	    {"Enter chooses the first item", true, {TestKey::Enter}, {147}},
	    {"Right goes on to the next menu", true, {TestKey::Right, TestKey::Enter}, {171}},
	    {"a disabled menu is passed over", false, {TestKey::Enter}, {171}},
	    {"Escape closes the menu", true, {TestKey::Escape, TestKey::Enter}, {}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Build(true, true);
		bar->ItemAt(0)->SetEnabled(c.gameTitle);
		SimulateKey(window, TestKey::F10);
		EXPECT_EQ(window->menusBeginning, 1) << "the window gets its menus ready first";
		for (TestKey key : c.keys)
			SimulateKey(nullptr, key);
		RunLoopersUntilIdle();
		EXPECT_EQ(Codes(log), c.posted);
		log.clear();
		window->Quit();
		RunLoopersUntilIdle();
	}
	Build(true, true);
}

TEST_F(MenuBarTest, ItemsGoToTheirTargetOnceRetargeted)
{
	Build(true, true);
	SeenLog other;
	auto* elsewhere = new RecordingWindow(&other);
	window->onMenusBeginning = [&] { bar->FindItem(uint32(147))->SetTarget(elsewhere); };
	SimulateShortcut(window, 'n');
	RunLoopersUntilIdle();
	EXPECT_TRUE(log.empty());
	EXPECT_EQ(Codes(other), (std::vector<uint32>{147}));
	elsewhere->Quit();
	RunLoopersUntilIdle();
}

TEST_F(MenuBarTest, OpeningAMenuCallsMenusBeginningAndKeysChooseFromIt)
{
	Build(true, true);
	// Click the "Game" title at the bar's left, then walk down to "New" and take it.
	SimulateClick(bar, BPoint(12, 10));
	EXPECT_EQ(window->menusBeginning, 1);
	SimulateKey(nullptr, TestKey::Down);
	SimulateKey(nullptr, TestKey::Enter);
	RunLoopersUntilIdle();
	EXPECT_EQ(Codes(log), (std::vector<uint32>{147}));
}

// The button that a menu bar too narrow for its menus shows carries a drawn double chevron in
// the style's text colour, on a transparent ground, in either direction.
TEST_F(MenuBarTest, TheButtonForMenusThatDoNotFitShowsADrawnChevron)
{
	Build(true, true);
	for (QStyle::StandardPixmap which :
	     {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
		SCOPED_TRACE(int(which));
		const QImage image = QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
		ASSERT_FALSE(image.isNull());
		int inked = 0;
		for (int y = 0; y < image.height(); y++)
			for (int x = 0; x < image.width(); x++)
				inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
		EXPECT_GT(inked, 8);
		EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
	}
}

// Resizing the bar keeps its titles where they are; narrower than they need, the titles that do
// not fit go behind the bar's button, and widening it again shows them all once more.
TEST_F(MenuBarTest, TitlesThatNoLongerFitComeBackWhenTheBarWidens)
{
	Build(true, true);
	auto* widget = qobject_cast<QMenuBar*>(WidgetOf(bar));
	ASSERT_NE(widget, nullptr);
	QAction* last = widget->actions().last();
	const QRect placed = widget->actionGeometry(last);
	const auto moreButtonShown = [&] {
		for (const QToolButton* button : widget->findChildren<QToolButton*>()) {
			if (button->isVisible())
				return true;
		}
		return false;
	};
	const float height = bar->Bounds().Height();
	struct Step {
		const char* what;
		float width;
		bool buttonShown;
	};
	for (const Step& step :
	     {Step{"a pixel wider", 300, false}, Step{"a pixel narrower", 299, false},
	      Step{"too narrow", float(placed.left()), true}, Step{"wide again", 299, false}}) {
		SCOPED_TRACE(step.what);
		bar->ResizeTo(step.width, height);
		RunLoopersUntilIdle();
		EXPECT_EQ(moreButtonShown(), step.buttonShown);
		if (!step.buttonShown) {
			EXPECT_EQ(widget->actionGeometry(last), placed);
		}
	}
}

// The bar keeps a picture of its titles for the repaints of a resize; every change of a title,
// and the pointer over one, still shows at once, and undoing the change shows the bar as it was.
TEST_F(MenuBarTest, TheBarShowsEachChangeOfItsTitlesAtOnce)
{
	Build(true, true);
	const std::string path = PicturePath("MenuTest-bar.png");
	const auto shown = [&] {
		EXPECT_TRUE(SaveShownPicture(window, path.c_str()));
		return QImage(QString::fromStdString(path)).copy(0, 0, 300, 20);
	};
	ResizeByAPixelAndBack(window);
	const QImage plain = shown();
	auto* widget = qobject_cast<QMenuBar*>(WidgetOf(bar));
	ASSERT_NE(widget, nullptr);
	const QPoint overLayout = widget->actionGeometry(widget->actions().last()).center();
	struct Step {
		const char* what;
		std::function<void()> change;
		std::function<void()> undo;
	};
	const Step steps[] = {
	    {"a title disabled", [&] { bar->SubmenuAt(0)->SetEnabled(false); },
	     [&] { bar->SubmenuAt(0)->SetEnabled(true); }},
	    {"a title renamed", [&] { bar->ItemAt(1)->SetLabel("Layouts"); },
	     [&] { bar->ItemAt(1)->SetLabel("Layout"); }},
	    {"the pointer over a title", [&] { SimulateMove(window, ToBPoint(QPointF(overLayout))); },
	     [&] { SimulateMove(window, BPoint(150, 100)); }},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		step.change();
		RunLoopersUntilIdle();
		EXPECT_NE(shown(), plain) << "the change shows";
		ResizeByAPixelAndBack(window);
		EXPECT_NE(shown(), plain) << "and stays through a resize";
		step.undo();
		RunLoopersUntilIdle();
		ResizeByAPixelAndBack(window);
		EXPECT_EQ(shown(), plain) << "undone, the bar is as it was";
	}
}
