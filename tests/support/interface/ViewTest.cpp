#include "Bitmap.h"
#include "Screenshot.h"
#include "TestInput.h"
#include "ViewTestSupport.h"
#include "BitmapQt.h"
#include "ViewQt.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A view that fills its bounds with one colour and remembers what it was asked to redraw.
class PaintedView : public BView {
public:
	PaintedView(BRect frame, const char* name, rgb_color fill)
	    : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fFill(fill)
	{
	}

	void Draw(BRect updateRect) override
	{
		updates.push_back(updateRect);
		if (onDraw) {
			onDraw(this);
			return;
		}
		SetHighColor(fFill);
		FillRect(Bounds());
	}

	std::vector<BRect> updates;
	std::function<void(BView*)> onDraw;

private:
	rgb_color fFill;
};

constexpr rgb_color kRed = make_color(200, 0, 0);
constexpr rgb_color kBlue = make_color(0, 0, 200);
constexpr rgb_color kGreen = make_color(0, 110, 40);

// A shown window with nothing in it, deleted at the end of the test.
class WindowFixture : public testing::Test {
protected:
	void SetUp() override
	{
		window = new RecordingWindow(&log);
		window->Show();
	}

	void TearDown() override
	{
		window->Quit();
		RunLoopersUntilIdle();
	}

	QImage Picture() const { return WindowWidget(window)->grab().toImage(); }

	SeenLog log;
	RecordingWindow* window = nullptr;
};

using ViewTreeTest = WindowFixture;
using ViewInputTest = WindowFixture;
using ViewDrawingTest = WindowFixture;

QRgb Rgb(rgb_color color)
{
	return qRgb(color.red, color.green, color.blue);
}

// A click and the view that must take it, at that point of its own, after `change`.
struct ClickCase {
	const char* name;
	std::function<void()> change;
	BPoint click;
	RecordingView* expected;
	BPoint expectedWhere;
};

// Plays the cases in turn: each click reaches the expected view alone, where it should, and
// a drop there would too.
void ExpectClicksReach(BWindow* window, const std::vector<ClickCase>& cases,
                       const std::vector<RecordingView*>& views)
{
	for (const ClickCase& test : cases) {
		SCOPED_TRACE(test.name);
		test.change();
		for (RecordingView* view : views)
			view->mouseDowns.clear();
		SimulateClick(window, test.click);
		for (RecordingView* view : views)
			EXPECT_EQ(view->mouseDowns.size(), view == test.expected ? 1u : 0u) << view->Name();
		if (!test.expected->mouseDowns.empty()) {
			EXPECT_EQ(test.expected->mouseDowns[0], test.expectedWhere);
		}
		EXPECT_EQ(window->ViewAt(test.click), test.expected);
	}
}

} // namespace

TEST_F(ViewTreeTest, ChildrenKeepTheirOrderAndDetachWithoutDeletion)
{
	auto* field = new BView(BRect(0, 0, 299, 199), "field", B_FOLLOW_ALL, 0);
	auto* a = new BView(BRect(0, 0, 9, 9), "a", B_FOLLOW_NONE, 0);
	auto* b = new BView(BRect(0, 0, 9, 9), "b", B_FOLLOW_NONE, 0);
	auto* c = new BView(BRect(0, 0, 9, 9), "c", B_FOLLOW_NONE, 0);
	auto* deep = new BView(BRect(0, 0, 4, 4), "deep", B_FOLLOW_NONE, 0);
	window->AddChild(field);
	field->AddChild(a);
	field->AddChild(c);
	field->AddChild(b, c); // before c
	b->AddChild(deep);

	EXPECT_EQ(field->CountChildren(), 3);
	EXPECT_EQ(field->ChildAt(0), a);
	EXPECT_EQ(field->ChildAt(1), b);
	EXPECT_EQ(field->ChildAt(2), c);
	EXPECT_EQ(field->ChildAt(3), nullptr);
	EXPECT_EQ(a->NextSibling(), b);
	EXPECT_EQ(c->PreviousSibling(), b);
	EXPECT_EQ(c->NextSibling(), nullptr);
	EXPECT_EQ(a->PreviousSibling(), nullptr);
	EXPECT_EQ(field->Parent(), nullptr);
	EXPECT_EQ(b->Parent(), field);
	EXPECT_EQ(deep->Window(), window);
	EXPECT_EQ(window->FindView("deep"), deep);
	EXPECT_EQ(field->FindView("field"), field);
	EXPECT_EQ(window->FindView("none"), nullptr);

	EXPECT_TRUE(b->RemoveSelf());
	EXPECT_EQ(b->Parent(), nullptr);
	EXPECT_EQ(b->Window(), nullptr);
	EXPECT_EQ(deep->Window(), nullptr) << "the subtree leaves with it";
	EXPECT_EQ(deep->Looper(), nullptr);
	EXPECT_EQ(a->NextSibling(), c);
	EXPECT_FALSE(field->RemoveChild(b));

	// A detached view can go elsewhere and comes back on top.
	field->AddChild(b);
	EXPECT_EQ(field->ChildAt(2), b);
	EXPECT_EQ(deep->Window(), window);
	EXPECT_EQ(deep->Looper(), window);
}

TEST_F(ViewTreeTest, UnhandledMessagesGoToTheParentsThenTheWindow)
{
	auto* pile = new RecordingView(BRect(10, 10, 100, 150), "pile", &log);
	auto* card = new RecordingView(BRect(0, 0, 71, 96), "card", &log);
	window->AddChild(pile);
	pile->AddChild(card);
	struct Case {
		BHandler* target;
		std::vector<std::string> receivers;
	};
	for (const Case& test : {Case{card, {"card", "pile", "window"}}, Case{pile, {"pile", "window"}},
	                         Case{window, {"window"}}}) {
		log.clear();
		EXPECT_EQ(window->PostMessage(FourCC("tMsg"), test.target), B_OK);
		RunLoopersUntilIdle();
		EXPECT_EQ(Receivers(log), test.receivers);
	}
}

TEST_F(ViewTreeTest, MessagesQueuedForADeletedViewAreDropped)
{
	auto* pile = new RecordingView(BRect(10, 10, 100, 150), "pile", &log);
	auto* card = new RecordingView(BRect(0, 0, 71, 96), "card", &log);
	window->AddChild(pile);
	pile->AddChild(card);
	window->PostMessage(FourCC("tMsg"), card);
	window->PostMessage(FourCC("tMsg"), pile);
	card->RemoveSelf();
	delete card;
	RunLoopersUntilIdle();
	EXPECT_EQ(Receivers(log), (std::vector<std::string>{"pile", "window"}));
}

TEST_F(ViewTreeTest, ArchiveWritesTheViewsOwnFieldsAndTheChildrenWhenDeep)
{
	BView pile(BRect(10, 20, 81, 116), "Pile View", B_FOLLOW_NONE, B_WILL_DRAW);
	pile.AddChild(new BView(BRect(0, 0, 71, 96), "card view", B_FOLLOW_NONE, B_WILL_DRAW));
	for (bool deep : {false, true}) {
		SCOPED_TRACE(deep);
		BMessage archive;
		ASSERT_EQ(pile.Archive(&archive, deep), B_OK);
		BRect frame;
		const char* name = nullptr;
		int32 mode = -1, flags = 0;
		EXPECT_EQ(archive.FindRect("_frame", &frame), B_OK);
		EXPECT_EQ(frame, BRect(10, 20, 81, 116));
		EXPECT_EQ(archive.FindString("_name", &name), B_OK);
		EXPECT_STREQ(name, "Pile View");
		EXPECT_EQ(archive.FindInt32("_resize_mode", &mode), B_OK);
		EXPECT_EQ(mode, int32(B_FOLLOW_NONE));
		EXPECT_EQ(archive.FindInt32("_flags", &flags), B_OK);
		EXPECT_EQ(flags, int32(B_WILL_DRAW));
		EXPECT_FALSE(archive.HasString("class"));
		BMessage child;
		EXPECT_EQ(archive.FindMessage("_views", &child) == B_OK, deep);
		if (deep) {
			EXPECT_EQ(child.FindString("_name", &name), B_OK);
			EXPECT_STREQ(name, "card view");
		}
	}
}

TEST_F(ViewTreeTest, GeometryConvertsBetweenViewWindowAndScreen)
{
	window->MoveTo(BPoint(100, 80));
	auto* outer = new BView(BRect(20, 30, 219, 179), "outer", B_FOLLOW_NONE, 0);
	auto* inner = new BView(BRect(5, 6, 76, 102), "inner", B_FOLLOW_NONE, 0);
	window->AddChild(outer);
	outer->AddChild(inner);
	EXPECT_EQ(window->Frame(), BRect(100, 80, 399, 279));
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 299, 199));
	EXPECT_EQ(inner->Bounds(), BRect(0, 0, 71, 96));
	EXPECT_EQ(inner->ConvertToParent(BPoint(1, 1)), BPoint(6, 7));
	EXPECT_EQ(inner->ConvertFromParent(BPoint(6, 7)), BPoint(1, 1));
	EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(125, 116));
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(125, 116)), BPoint(0, 0));
	EXPECT_EQ(inner->ConvertToScreen(inner->Bounds()), BRect(125, 116, 196, 212));
	EXPECT_EQ(window->ConvertFromScreen(BRect(125, 116, 196, 212)), BRect(25, 36, 96, 132));
	// Both edges count: the widget covers 72 x 97 pixels.
	EXPECT_EQ(WidgetOf(inner)->geometry(), QRect(5, 6, 72, 97));
	inner->MoveTo(10, 10);
	inner->ResizeBy(-1, 3);
	EXPECT_EQ(inner->Frame(), BRect(10, 10, 80, 109));
	EXPECT_EQ(WidgetOf(inner)->geometry(), QRect(10, 10, 71, 100));
}

TEST_F(ViewTreeTest, ResizingModesFollowTheParentsEdges)
{
	struct Case {
		const char* name;
		uint32 mode;
		BRect after;
	};
	// The parent grows by 50 x 30; the child starts at (10, 10, 29, 29).
	const Case cases[] = {
	    {"none: left top", B_FOLLOW_NONE, BRect(10, 10, 29, 29)},
	    {"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 29)},
	    {"left right", B_FOLLOW_LEFT_RIGHT, BRect(10, 10, 79, 29)},
	    {"right", B_FOLLOW_RIGHT, BRect(60, 10, 79, 29)},
	    {"bottom", B_FOLLOW_BOTTOM, BRect(10, 40, 29, 59)},
	    {"top bottom", B_FOLLOW_TOP_BOTTOM, BRect(10, 10, 29, 59)},
	    {"all", B_FOLLOW_ALL, BRect(10, 10, 79, 59)},
	    {"centred", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(35, 25, 54, 44)},
	    {"left right bottom", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, BRect(10, 40, 79, 59)},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		auto* parent = new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
		auto* child = new BView(BRect(10, 10, 29, 29), "child", test.mode, 0);
		auto* grandchild = new BView(BRect(0, 0, 19, 19), "grandchild", B_FOLLOW_ALL, 0);
		parent->AddChild(child);
		child->AddChild(grandchild);
		window->AddChild(parent);
		parent->ResizeBy(50, 30);
		EXPECT_EQ(child->Frame(), test.after);
		EXPECT_EQ(grandchild->Bounds(), child->Bounds()) << "the resize goes down the tree";
		EXPECT_EQ(WidgetOf(child)->geometry(),
		          QRect(int(test.after.left), int(test.after.top), int(test.after.Width()) + 1,
		                int(test.after.Height()) + 1));
		parent->RemoveSelf();
		delete parent;
	}
}

TEST_F(ViewTreeTest, WindowChildrenFollowTheWindowsSize)
{
	auto* menuBar = new BView(BRect(0, 0, 299, 19), "menu bar", B_FOLLOW_LEFT_RIGHT, 0);
	auto* field = new BView(BRect(0, 20, 299, 179), "field", B_FOLLOW_ALL, 0);
	auto* score =
	    new BView(BRect(0, 180, 299, 199), "score", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, 0);
	window->AddChild(menuBar);
	window->AddChild(field);
	window->AddChild(score);
	window->ResizeTo(399, 299);
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 399, 299));
	EXPECT_EQ(menuBar->Frame(), BRect(0, 0, 399, 19));
	EXPECT_EQ(field->Frame(), BRect(0, 20, 399, 279));
	EXPECT_EQ(score->Frame(), BRect(0, 280, 399, 299));
	RunLoopersUntilIdle();
	EXPECT_EQ(field->Frame(), BRect(0, 20, 399, 279)) << "the toolkit's resize event adds nothing";
}

TEST_F(ViewInputTest, MouseDownsReachTheTopmostVisibleViewUnderThePointer)
{
	auto* field = new RecordingView(BRect(0, 0, 299, 199), "field");
	auto* bottom = new RecordingView(BRect(10, 10, 81, 106), "bottom");
	auto* top = new RecordingView(BRect(20, 30, 91, 126), "top");
	auto* under = new RecordingView(BRect(30, 40, 50, 60), "under");
	window->AddChild(field);
	field->AddChild(bottom);
	field->AddChild(top);
	field->AddChild(under, top); // lower than top, though added last
	ExpectClicksReach(
	    window,
	    {
	        {"overlap goes to the later child", [] {}, BPoint(40, 50), top, BPoint(20, 20)},
	        {"only the bottom view there", [] {}, BPoint(15, 15), bottom, BPoint(5, 5)},
	        {"bare field", [] {}, BPoint(200, 150), field, BPoint(200, 150)},
	        {"a hidden view takes no click", [&] { top->Hide(); }, BPoint(40, 50), under,
	         BPoint(10, 10)},
	        {"shown again", [&] { top->Show(); }, BPoint(40, 50), top, BPoint(20, 20)},
	    },
	    {field, bottom, top, under});
}

// Views drawn by their parent have no widget, yet take presses and drops as any view does;
// a sibling with a widget of its own lies above them all, whatever the child order.
TEST_F(ViewInputTest, ViewsDrawnByTheirParentTakeTheirPressesAndDrops)
{
	auto* field = new RecordingView(BRect(0, 0, 299, 199), "field");
	auto* bottom = new RecordingView(BRect(10, 10, 81, 106), "bottom");
	auto* top = new RecordingView(BRect(20, 30, 91, 126), "top");
	auto* under = new RecordingView(BRect(30, 40, 50, 60), "under");
	auto* widgetBelow = new RecordingView(BRect(200, 100, 250, 150), "widget");
	auto* drawnAbove = new RecordingView(BRect(190, 90, 260, 160), "drawn");
	for (RecordingView* view : {bottom, top, under, drawnAbove})
		view->SetDrawnByParent(true);
	window->AddChild(field);
	field->AddChild(widgetBelow);
	field->AddChild(bottom);
	field->AddChild(top);
	field->AddChild(under, top);
	field->AddChild(drawnAbove);
	EXPECT_TRUE(top->IsDrawnByParent());
	EXPECT_EQ(WidgetOf(top), nullptr);
	ExpectClicksReach(
	    window,
	    {
	        {"overlap goes to the later child", [] {}, BPoint(40, 50), top, BPoint(20, 20)},
	        {"only the bottom view there", [] {}, BPoint(15, 15), bottom, BPoint(5, 5)},
	        {"bare field", [] {}, BPoint(280, 180), field, BPoint(280, 180)},
	        {"a hidden view takes no click", [&] { top->Hide(); }, BPoint(40, 50), under,
	         BPoint(10, 10)},
	        {"shown again", [&] { top->Show(); }, BPoint(40, 50), top, BPoint(20, 20)},
	        {"a widget lies above", [] {}, BPoint(210, 110), widgetBelow, BPoint(10, 10)},
	        {"beside the widget", [] {}, BPoint(195, 95), drawnAbove, BPoint(5, 5)},
	    },
	    {field, bottom, top, under, widgetBelow, drawnAbove});
	// A view drawn by its parent holds no view with a widget.
	auto* child = new RecordingView(BRect(0, 0, 5, 5), "child");
	top->AddChild(child);
	EXPECT_EQ(top->CountChildren(), 0);
	delete child;
}

TEST_F(ViewInputTest, FramesFarBeyondTheScreenStillTakeTheirClicks)
{
	// Frames may come from files and hold any number; the part on the screen still works.
	auto* wide = new RecordingView(BRect(-3e9f, 0, 3e9f, 49), "wide");
	auto* odd = new RecordingView(BRect(std::nanf(""), 60, 50, 99), "odd");
	window->AddChild(wide);
	window->AddChild(odd);
	EXPECT_EQ(window->ViewAt(BPoint(100, 20)), wide);
	SimulateClick(window, BPoint(100, 20));
	EXPECT_EQ(wide->mouseDowns.size(), 1u);
	wide->MoveBy(-1e30f, 0);
	odd->ResizeBy(1e38f, 1e38f);
	RunLoopersUntilIdle();
}

TEST_F(ViewInputTest, AViewMayDeleteItselfFromItsMouseDown)
{
	// As a pile does when "Delete" is chosen from the pop-up its press opened.
	class SelfDeleting : public BView {
	public:
		SelfDeleting(bool* deleted)
		    : BView(BRect(10, 10, 81, 106), "doomed", B_FOLLOW_NONE, B_WILL_DRAW), fDeleted(deleted)
		{
		}
		~SelfDeleting() override { *fDeleted = true; }
		void MouseDown(BPoint) override
		{
			RemoveSelf();
			delete this;
		}

	private:
		bool* fDeleted;
	};
	bool deleted = false;
	auto* field = new RecordingView(BRect(0, 0, 299, 199), "field");
	window->AddChild(field);
	field->AddChild(new SelfDeleting(&deleted));
	SimulateClick(window, BPoint(20, 20));
	RunLoopersUntilIdle();
	EXPECT_TRUE(deleted);
	EXPECT_EQ(field->CountChildren(), 0);
	SimulateClick(window, BPoint(20, 20));
	EXPECT_EQ(field->mouseDowns.size(), 1u) << "the field lies there now";
}

TEST_F(ViewTreeTest, ViewsWithTheirOwnKindOfWidgetAreFoundFromItsInnerWidgets)
{
	// As a control makes it: a widget that already has children of its own.
	class Framed : public BView {
	public:
		Framed() : BView(BRect(20, 20, 219, 69), "framed", B_FOLLOW_NONE, 0) {}

	protected:
		NativeWidget* CreateNativeWidget() override
		{
			auto* frame = new QWidget;
			inner = new QLineEdit(frame);
			inner->setGeometry(5, 5, 150, 24);
			return ToNative(frame);
		}

	public:
		QLineEdit* inner = nullptr;
	};
	auto* framed = new Framed;
	window->AddChild(framed);
	ASSERT_NE(framed->inner, nullptr);
	EXPECT_EQ(ViewOf(framed->inner), framed);
	EXPECT_EQ(ViewOf(WidgetOf(framed)), framed);
	EXPECT_EQ(WidgetOf(framed)->geometry(), QRect(20, 20, 200, 50)) << "placed like any view";
	EXPECT_EQ(window->ViewAt(BPoint(30, 30)), framed);
	EXPECT_EQ(WindowOf(framed->inner), window);
	framed->Hide();
	EXPECT_FALSE(WidgetOf(framed)->isVisibleTo(WindowWidget(window)));
}

TEST_F(ViewInputTest, APressWhereNoViewLiesIsTheWindowsOwn)
{
	window->AddChild(new RecordingView(BRect(0, 0, 99, 99), "corner"));
	SimulateClick(window, BPoint(150, 120), B_SECONDARY_MOUSE_BUTTON);
	ASSERT_EQ(Receivers(log), (std::vector<std::string>{"window"}));
	EXPECT_EQ(log[0].what, B_MOUSE_DOWN);
	EXPECT_EQ(window->ViewAt(BPoint(150, 120)), nullptr);
}

TEST_F(ViewInputTest, MouseDownsPassThroughTheWindowsDispatchAndSeeTheButtons)
{
	// The window sees every mouse-down first and may keep it from the view.
	class InterceptingWindow : public BWindow {
	public:
		InterceptingWindow() : BWindow(BRect(50, 50, 249, 149), "w", B_TITLED_WINDOW, 0) {}
		void DispatchMessage(BMessage* message, BHandler* target) override
		{
			if (message->what == B_MOUSE_DOWN) {
				int32 buttons = 0;
				message->FindInt32("buttons", &buttons);
				seen.push_back({target, uint32(buttons)});
				if (intercept)
					return;
			}
			BWindow::DispatchMessage(message, target);
		}
		std::vector<std::pair<BHandler*, uint32>> seen;
		bool intercept = false;
	};
	auto* own = new InterceptingWindow;
	auto* view = new RecordingView(BRect(10, 10, 109, 59), "view");
	own->AddChild(view);
	own->Show();
	struct Case {
		uint32 buttons;
		bool intercept;
	};
	for (Case test : {Case{B_PRIMARY_MOUSE_BUTTON, false}, Case{B_SECONDARY_MOUSE_BUTTON, false},
	                  Case{B_TERTIARY_MOUSE_BUTTON, false}, Case{B_PRIMARY_MOUSE_BUTTON, true}}) {
		SCOPED_TRACE(test.buttons);
		own->seen.clear();
		view->mouseDowns.clear();
		own->intercept = test.intercept;
		SimulatePress(own, BPoint(30, 40), test.buttons);
		ASSERT_EQ(own->seen.size(), 1u);
		EXPECT_EQ(own->seen[0].first, view);
		EXPECT_EQ(own->seen[0].second, test.buttons);
		EXPECT_EQ(view->mouseDowns.size(), test.intercept ? 0u : 1u);
		if (!test.intercept) {
			EXPECT_EQ(view->buttonsAtDown, test.buttons) << "GetMouse inside MouseDown";
			EXPECT_EQ(view->mouseAtDown, BPoint(20, 30));
		}
		SimulateRelease(own, BPoint(35, 45), test.buttons);
		BPoint where;
		uint32 buttons = 99;
		view->GetMouse(&where, &buttons);
		EXPECT_EQ(buttons, 0u);
		EXPECT_EQ(where, BPoint(25, 35));
	}
	own->Quit();
}

TEST_F(ViewDrawingTest, ViewsCoverTheirEdgesAndDrawInChildOrder)
{
	auto* table = new PaintedView(BRect(0, 0, 299, 199), "table", kGreen);
	auto* card = new PaintedView(BRect(10, 10, 81, 106), "card", kRed);
	auto* above = new PaintedView(BRect(40, 40, 59, 59), "above", kBlue);
	window->AddChild(table);
	table->AddChild(card);
	table->AddChild(above);
	QImage picture = Picture();
	struct Case {
		int x, y;
		rgb_color expected;
	};
	for (Case test :
	     {Case{10, 10, kRed}, Case{81, 106, kRed}, Case{82, 106, kGreen}, Case{81, 107, kGreen},
	      Case{9, 10, kGreen}, Case{50, 50, kBlue}, Case{59, 59, kBlue}, Case{60, 59, kRed}}) {
		EXPECT_EQ(picture.pixel(test.x, test.y), Rgb(test.expected)) << test.x << "," << test.y;
	}
	EXPECT_FALSE(card->updates.empty());
	for (BRect update : card->updates)
		EXPECT_TRUE(card->Bounds().Contains(update)) << "Draw gets bounds coordinates";
}

// Views drawn by their parent show as views with widgets do, and moving, hiding or removing
// one leaves nothing of it behind.
TEST_F(ViewDrawingTest, ViewsDrawnByTheirParentDrawInChildOrderAndLeaveNoTrace)
{
	auto* table = new PaintedView(BRect(0, 0, 299, 199), "table", kGreen);
	auto* card = new PaintedView(BRect(10, 10, 81, 106), "card", kRed);
	auto* above = new PaintedView(BRect(40, 40, 59, 59), "above", kBlue);
	card->SetDrawnByParent(true);
	above->SetDrawnByParent(true);
	window->AddChild(table);
	table->AddChild(card);
	table->AddChild(above);
	RunLoopersUntilIdle();
	struct Case {
		int x, y;
		rgb_color expected;
	};
	// What the screen shows, not a fresh drawing: a place left unpainted keeps what it showed.
	const std::string path = PicturePath("ViewTest-drawn-by-parent.png");
	const auto expect = [&](std::initializer_list<Case> cases) {
		ASSERT_TRUE(SaveShownPicture(window, path.c_str()));
		const QImage picture(QString::fromStdString(path));
		for (Case test : cases)
			EXPECT_EQ(picture.pixel(test.x, test.y), Rgb(test.expected)) << test.x << "," << test.y;
	};
	expect({{10, 10, kRed},
	        {81, 106, kRed},
	        {82, 106, kGreen},
	        {81, 107, kGreen},
	        {9, 10, kGreen},
	        {50, 50, kBlue},
	        {59, 59, kBlue},
	        {60, 59, kRed}});
	ASSERT_FALSE(card->updates.empty());
	for (BRect update : card->updates)
		EXPECT_TRUE(card->Bounds().Contains(update)) << "Draw gets bounds coordinates";

	card->MoveTo(200, 100);
	expect(
	    {{10, 10, kGreen}, {81, 106, kGreen}, {50, 50, kBlue}, {200, 100, kRed}, {271, 196, kRed}});
	card->Hide();
	expect({{200, 100, kGreen}, {271, 196, kGreen}});
	card->Show();
	expect({{200, 100, kRed}});
	table->RemoveChild(card);
	expect({{200, 100, kGreen}, {50, 50, kBlue}});
	table->AddChild(card);
	expect({{200, 100, kRed}});
	delete card;
	expect({{200, 100, kGreen}});

	// A view that changes where its parent's widget does not reach at the time shows as it is
	// once the parent grows over it again, also when the window is repainted whole from the
	// parent's kept picture, as a resize of the window does.
	auto* late = new PaintedView(BRect(200, 20, 250, 60), "late", kRed);
	late->SetDrawnByParent(true);
	table->AddChild(late);
	ResizeByAPixelAndBack(window);
	expect({{200, 20, kRed}});
	table->ResizeTo(149, 199);
	late->MoveTo(210, 30);
	above->MoveTo(100, 100);
	table->ResizeTo(299, 199);
	const std::initializer_list<Case> now = {
	    {200, 20, kGreen}, {210, 30, kRed}, {260, 70, kRed}, {50, 50, kGreen}, {100, 100, kBlue}};
	expect(now);
	ResizeByAPixelAndBack(window);
	expect(now);
}

TEST_F(ViewDrawingTest, ViewColourPaintsUnlessTransparent)
{
	struct Case {
		const char* name;
		rgb_color viewColor;
		rgb_color expected;
	};
	const Case cases[] = {
	    {"opaque", kBlue, kBlue},
	    {"transparent colour", B_TRANSPARENT_COLOR, kRed},
	    {"any colour without alpha", make_color(200, 200, 150, 0), kRed},
	};
	auto* below = new PaintedView(BRect(0, 0, 99, 99), "below", kRed);
	window->AddChild(below);
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		auto* view = new BView(BRect(10, 10, 49, 49), "drawn nothing", B_FOLLOW_NONE, B_WILL_DRAW);
		view->SetViewColor(test.viewColor);
		below->AddChild(view);
		EXPECT_EQ(Picture().pixel(20, 20), Rgb(test.expected));
		view->RemoveSelf();
		delete view;
	}
}

TEST_F(ViewDrawingTest, StrokesFillsAndInversionsHitExactPixels)
{
	auto* view = new PaintedView(BRect(0, 0, 99, 99), "canvas", kGreen);
	view->SetViewColor(make_color(255, 255, 255));
	view->onDraw = [](BView* self) {
		self->SetHighColor(kRed);
		self->StrokeRect(BRect(10, 10, 20, 20));
		self->FillRect(BRect(30, 30, 31, 31));
		self->StrokeLine(BPoint(40, 40), BPoint(44, 40));
		self->InvertRect(BRect(60, 60, 69, 69));
	};
	window->AddChild(view);
	QImage picture = Picture();
	struct Case {
		int x, y;
		QRgb expected;
	};
	const QRgb red = Rgb(kRed);
	const QRgb white = qRgb(255, 255, 255);
	const QRgb black = qRgb(0, 0, 0);
	for (Case test :
	     {Case{10, 10, red}, Case{20, 20, red}, Case{20, 15, red}, Case{15, 15, white},
	      Case{21, 20, white}, Case{31, 31, red}, Case{32, 31, white}, Case{44, 40, red},
	      Case{45, 40, white}, Case{60, 60, black}, Case{69, 69, black}, Case{70, 69, white}}) {
		EXPECT_EQ(picture.pixel(test.x, test.y), test.expected) << test.x << "," << test.y;
	}
}

TEST_F(ViewDrawingTest, InvalidateAsksForARedrawOfThatPart)
{
	auto* view = new PaintedView(BRect(0, 0, 99, 99), "view", kGreen);
	window->AddChild(view);
	RunLoopersUntilIdle();
	view->updates.clear();
	view->Invalidate(BRect(10, 20, 30, 40));
	RunLoopersUntilIdle();
	ASSERT_EQ(view->updates.size(), 1u);
	EXPECT_EQ(view->updates[0], BRect(10, 20, 30, 40));
}

TEST_F(ViewDrawingTest, ScreenshotOfViewsAndABitmap)
{
	// Card-sized bitmaps with rounded, transparent corners, drawn on a green table beside a
	// highlighted pile and a label.
	QImage card(72, 97, QImage::Format_ARGB32_Premultiplied);
	card.fill(Qt::transparent);
	{
		QPainter painter(&card);
		painter.setRenderHint(QPainter::Antialiasing);
		painter.setPen(QColor(120, 120, 120));
		painter.setBrush(QColor(250, 250, 240));
		painter.drawRoundedRect(QRectF(0.5, 0.5, 71, 96), 6, 6);
	}
	std::unique_ptr<BBitmap> bitmap = BitmapFromImage(card);
	class Table : public BView {
	public:
		explicit Table(const BBitmap* image)
		    : BView(BRect(0, 0, 299, 199), "table", B_FOLLOW_ALL, B_WILL_DRAW), fImage(image)
		{
			SetViewColor(kGreen);
		}
		void Draw(BRect) override
		{
			DrawBitmapAsync(fImage, BPoint(20, 20));
			DrawBitmapAsync(fImage, BPoint(40, 40));
			SetHighColor(make_color(255, 255, 255));
			StrokeRect(BRect(150, 20, 221, 116));
			InvertRect(BRect(150, 20, 221, 116));
			SetFontSize(14);
			DrawString("Pelkor", BPoint(150, 150));
		}

	private:
		const BBitmap* fImage;
	};
	window->AddChild(new Table(bitmap.get()));
	std::string path = PicturePath("ViewTest-screenshot.png");
	Outcome saved = SaveScreenshot(window, path.c_str());
	ASSERT_TRUE(saved) << saved.Reason();
	QImage picture(QString::fromStdString(path));
	ASSERT_EQ(picture.size(), QSize(300, 200));
	EXPECT_EQ(picture.pixel(5, 5), Rgb(kGreen));
	EXPECT_EQ(picture.pixel(30, 30), qRgb(250, 250, 240));
	EXPECT_EQ(picture.pixel(20, 20), Rgb(kGreen)) << "the bitmap's corner is transparent";
	EXPECT_EQ(picture.pixel(160, 60), qRgb(255, 255 - 110, 255 - 40));
	EXPECT_FALSE(SaveScreenshot(window, "/no/such/folder/x.png"));
}

TEST(ViewTextTest, StringWidthFollowsTheFont)
{
	BView view(BRect(0, 0, 99, 19), "label", B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetFontSize(12);
	float one = view.StringWidth("W");
	float two = view.StringWidth("WW");
	EXPECT_GT(one, 0);
	EXPECT_NEAR(two, 2 * one, 1);
	EXPECT_EQ(view.StringWidth(""), 0);
	EXPECT_EQ(view.StringWidth(nullptr), 0);
	view.SetFontSize(24);
	EXPECT_NEAR(view.StringWidth("W"), 2 * one, 2);
	view.SetFontSize(12);
	float plain = view.StringWidth("Update ID List");
	view.SetFontBold(true);
	EXPECT_GT(view.StringWidth("Update ID List"), plain);
}
