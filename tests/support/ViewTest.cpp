#include "Screenshot.h"
#include "TestInput.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

TEST(ViewTest, Smoke)
{
	auto* window = new RecordingWindow;
	auto* view = new RecordingView(BRect(10, 10, 81, 106), "card");
	window->AddChild(view);
	window->Show();
	RunLoopersUntilIdle();
	SimulateClick(window, BPoint(20, 30), B_SECONDARY_MOUSE_BUTTON);
	ASSERT_EQ(view->mouseDowns.size(), 1u);
	EXPECT_EQ(view->mouseDowns[0], BPoint(10, 20));
	EXPECT_EQ(view->buttonsAtDown, B_SECONDARY_MOUSE_BUTTON);
	window->Quit();
	RunLoopersUntilIdle();
}
