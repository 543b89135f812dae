#include "Screenshot.h"
#include "TestInput.h"
#include "ViewTestSupport.h"
#include "ViewQt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32 kCards = FourCC("tCrd");

// Lets the events of a little more than a screen frame run, as a player's eye would wait.
void LetAFramePass()
{
	QElapsedTimer waited;
	waited.start();
	while (waited.elapsed() < 50)
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A card that starts a drag of its own frame when pressed, as the game's cards do.
class DraggableCard : public RecordingView {
public:
	DraggableCard(BRect frame, const char* name, SeenLog* log) : RecordingView(frame, name, log) {}

	void MouseDown(BPoint where) override
	{
		RecordingView::MouseDown(where);
		BMessage message(kCards);
		message.AddPointer("card", this);
		DragMessage(&message, Bounds());
	}
};

// A pile that hides itself while it is dragged away, as a pile being moved does.
class MovingPile : public RecordingView {
public:
	MovingPile(BRect frame, SeenLog* log) : RecordingView(frame, "moving", log) {}

	void MouseDown(BPoint) override
	{
		Hide();
		BMessage message(kCards);
		DragMessage(&message, Bounds());
	}
};

// A field with two piles of one card each:
//   field (0, 0, 249, 149) in a 300 x 200 window, so the window shows some bare content;
//   pile "left" at (10, 10) holding card "left card", pile "right" at (120, 10) holding
//   "right card"; each pile is 72 x 117 and its card lies at (0, 20) in it.
class DragFixture : public testing::Test {
protected:
	void SetUp() override
	{
		window = new RecordingWindow(&log, BRect(100, 80, 399, 279));
		field = new RecordingView(BRect(0, 0, 249, 149), "field", &log);
		field->SetViewColor(make_color(0, 134, 0));
		window->AddChild(field);
		leftCard = AddPile("left", 10, "left card");
		rightCard = AddPile("right", 120, "right card");
		window->Show();
		RunLoopersUntilIdle();
	}

	void TearDown() override
	{
		window->Quit();
		RunLoopersUntilIdle();
	}

	DraggableCard* AddPile(const char* name, float left, const char* cardName)
	{
		auto* pile = new RecordingView(BRect(left, 10, left + 71, 126), name, &log);
		auto* card = new DraggableCard(BRect(0, 20, 71, 116), cardName, &log);
		pile->SetViewColor(make_color(0, 0, 0));
		card->SetViewColor(make_color(250, 250, 240));
		field->AddChild(pile);
		pile->AddChild(card);
		return card;
	}

	// Presses on the left card 5 pixels in, drags to `to` (window coordinates).
	void DragLeftCardTo(BPoint to) { SimulateDrag(window, BPoint(15, 35), to); }

	SeenLog log;
	RecordingWindow* window = nullptr;
	RecordingView* field = nullptr;
	DraggableCard* leftCard = nullptr;
	DraggableCard* rightCard = nullptr;
};

using DragTest = DragFixture;

} // namespace

TEST_F(DragTest, DropGoesToTheDeepestViewUnderThePointerThenUpTheTree)
{
	struct Case {
		const char* name;
		BPoint to; // window coordinates
		std::vector<std::string> receivers;
	};
	const Case cases[] = {
	    {"on the other card", BPoint(150, 60), {"right card", "right", "field", "window"}},
	    {"on the other pile above its card", BPoint(150, 15), {"right", "field", "window"}},
	    {"on the bare field", BPoint(220, 100), {"field", "window"}},
	    {"back where it started", BPoint(15, 35), {"left card", "left", "field", "window"}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		log.clear();
		DragLeftCardTo(test.to);
		EXPECT_EQ(Receivers(log), test.receivers);
		ASSERT_FALSE(log.empty());
		EXPECT_EQ(log[0].what, kCards);
		EXPECT_TRUE(log[0].dropped);
		// The drop point is in screen coordinates.
		EXPECT_EQ(log[0].dropPoint, window->ConvertToScreen(test.to));
	}
}

TEST_F(DragTest, DropOutsideEveryViewOrAfterEscapeDeliversNothing)
{
	DragLeftCardTo(BPoint(320, 100)); // outside the window
	EXPECT_TRUE(log.empty());
	DragLeftCardTo(BPoint(280, 180)); // on the window's bare content, outside every view
	EXPECT_TRUE(log.empty());

	SimulatePress(window, BPoint(15, 35));
	SimulateMove(window, BPoint(150, 60));
	SimulateKey(window, TestKey::Escape);
	SimulateRelease(window, BPoint(150, 60));
	EXPECT_TRUE(log.empty());

	// The next drag works as before.
	DragLeftCardTo(BPoint(150, 60));
	EXPECT_EQ(Receivers(log).front(), "right card");
}

TEST_F(DragTest, HiddenViewsReceiveNoDrops)
{
	rightCard->Hide();
	DragLeftCardTo(BPoint(150, 60));
	EXPECT_EQ(Receivers(log), (std::vector<std::string>{"right", "field", "window"}));
	rightCard->Parent()->Hide();
	log.clear();
	DragLeftCardTo(BPoint(150, 60));
	EXPECT_EQ(Receivers(log), (std::vector<std::string>{"field", "window"}));
}

TEST_F(DragTest, OutlineFollowsThePointerWithTheGrabOffset)
{
	SimulatePress(window, BPoint(15, 35));
	// The card's frame in the window is (10, 30, 81, 126); the grab point is 5, 5 into it.
	SimulateMove(window, BPoint(150, 60));
	SimulateMove(window, BPoint(155, 65));
	LetAFramePass();
	QImage picture = WindowWidget(window)->grab().toImage();
	std::string path = PicturePath("DragTest-outline.png");
	EXPECT_TRUE(SaveScreenshot(window, path.c_str()));
	SimulateRelease(window, BPoint(155, 65));
	QImage after = WindowWidget(window)->grab().toImage();

	// Outline now at (150, 60, 221, 156): its edge pixels are black or white dashes, the
	// pixels just inside and outside are what the views drew.
	QRgb background = after.pixel(149, 100);
	auto isOutline = [&](int x, int y) {
		QRgb pixel = picture.pixel(x, y);
		return pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255);
	};
	int outlinePixels = 0;
	for (int y = 60; y <= 156; ++y)
		outlinePixels += isOutline(150, y) + isOutline(221, y);
	EXPECT_EQ(outlinePixels, 2 * 97);
	EXPECT_EQ(picture.pixel(149, 100), background);
	EXPECT_EQ(picture.pixel(151, 100), after.pixel(151, 100));
	EXPECT_TRUE(isOutline(180, 60) && isOutline(180, 156));
	EXPECT_EQ(after.pixel(150, 100), background) << "the outline goes with the drop";
}

// As the outline moves in small steps, everything outside its current ring shows what it did
// before the drag: no piece of an earlier ring is left behind. A screen scale that is not a
// whole number puts the ring's edges between pixels; the test also runs at 150%.
TEST_F(DragTest, TheMovingOutlineLeavesNoTrail)
{
	// Named for the scale, since the run at 150% may go on beside the plain one.
	const char* scale = std::getenv("QT_SCALE_FACTOR");
	const std::string stem = std::string("DragTest-trail") + (scale != nullptr ? "-" : "")
	                         + (scale != nullptr ? scale : "");
	const std::string beforePath = PicturePath((stem + "-before.png").c_str());
	const std::string duringPath = PicturePath((stem + "-during.png").c_str());
	ASSERT_TRUE(SaveShownPicture(window, beforePath.c_str()));
	BPoint pointer(15, 35);
	SimulatePress(window, pointer);
	for (int32 step = 0; step < 24; step++) {
		pointer += BPoint(step % 2 == 0 ? 3 : 2, step % 3 == 0 ? 2 : 1);
		SimulateMove(window, pointer);
	}
	// The outline keeps to the screen's refresh: a frame after the last move it lies where
	// the pointer put it.
	LetAFramePass();
	ASSERT_TRUE(SaveShownPicture(window, duringPath.c_str()));
	SimulateRelease(window, pointer);
	RunLoopersUntilIdle();

	const QImage before(QString::fromStdString(beforePath));
	const QImage during(QString::fromStdString(duringPath));
	ASSERT_FALSE(before.isNull());
	ASSERT_EQ(before.size(), during.size());
	// The picture is in the screen's pixels (at 150% or 200%, the platform gives its top left
	// only, which holds the whole drag).
	const qreal ratio = WindowWidget(window)->devicePixelRatioF();
	// The outline's frame now, the card's 72 x 97 from the grab point 5, 5 into it, and a
	// band round its ring wide enough for its edges at any scale.
	const QRectF outline(pointer.x - 5, pointer.y - 5, 72, 97);
	const QRect ring = QRectF(outline.topLeft() * ratio, outline.size() * ratio)
	                       .toAlignedRect()
	                       .adjusted(-3, -3, 3, 3);
	const QRect inside = ring.adjusted(8, 8, -8, -8);
	int32 left = 0;
	int32 drawn = 0;
	for (int y = 0; y < before.height(); y++) {
		for (int x = 0; x < before.width(); x++) {
			const bool onRing = ring.contains(x, y) && !inside.contains(x, y);
			const bool changed = before.pixel(x, y) != during.pixel(x, y);
			left += !onRing && changed;
			drawn += onRing && changed;
		}
	}
	EXPECT_EQ(left, 0) << "pixels left of earlier outlines";
	EXPECT_GT(drawn, 97) << "the outline is not where the pointer is";
}

TEST_F(DragTest, DragStartedWithNoButtonDownDropsAtOnce)
{
	// Nothing holds the mouse: the drag ends where the pointer is, as soon as it begins.
	SimulateMove(window, BPoint(150, 60));
	BMessage message(kCards);
	leftCard->DragMessage(&message, leftCard->Bounds());
	RunLoopersUntilIdle();
	EXPECT_EQ(Receivers(log), (std::vector<std::string>{"right card", "right", "field", "window"}));
}

TEST_F(DragTest, AViewHiddenAsItsDragStartsLetsTheDropThroughToWhatLiesBeneath)
{
	auto* pile = new MovingPile(BRect(10, 10, 81, 126), &log);
	field->AddChild(pile);
	SimulateDrag(window, BPoint(20, 20), BPoint(40, 40));
	EXPECT_EQ(Receivers(log), (std::vector<std::string>{"left card", "left", "field", "window"}));
	EXPECT_TRUE(pile->IsHidden());
}
