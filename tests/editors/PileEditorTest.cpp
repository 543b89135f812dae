// The Pile Editor driven as a designer drives it: piles made targets from their pop-ups, the
// controls clicked and typed into, the menus chosen from, and "Update ID List" pressed.
#include "Beep.h"
#include "CheckBox.h"
#include "EditorFixtures.h"
#include "PileCodes.h"
#include "TextControl.h"

#include <climits>
#include <gtest/gtest.h>

using namespace editor_fixtures;

namespace {

class PileEditorTest : public testing::Test {
protected:
	void SetUp() override
	{
		pile = editing.AddPile(BPoint(10, 10), "first");
		editing.Enter(kEditLayout);
		editor = editing.Editor();
		ASSERT_NE(editor, nullptr);
	}

	// Makes the pile a target with those properties, so that the editor loads them.
	void Load(pile_props props)
	{
		BMessage apply(kApplyPileProps);
		apply.AddMessage("pile props", props.Encapsulate().get());
		apply.AddInt32("number", 0);
		pile->Looper()->PostMessage(&apply, pile);
		RunLoopersUntilIdle();
		if (pile->IsEditTarget())
			editing.ChooseFromPopUp(pile, "Edit");
		editing.ChooseFromPopUp(pile, "Edit");
	}

	const char* Text(const char* name) const
	{
		auto* field = dynamic_cast<BTextControl*>(editor->FindView(name));
		return field != nullptr ? field->Text() : "(none)";
	}
	bool IsOn(const char* name) const { return editor_fixtures::IsOn(editor, name); }
	bool IsEnabled(const char* name) const { return editor_fixtures::IsEnabled(editor, name); }
	std::vector<std::string> Marked(const char* field) const
	{
		return MarkedLabels(MenuOf(editor, field));
	}

	EditingTable editing;
	PILE* pile = nullptr;
	PileEditor* editor = nullptr;
};

} // namespace

TEST_F(PileEditorTest, ResetOfADefaultRecordShowsTheDefaults)
{
	Load(pile_props());
	const std::pair<const char*, const char*> texts[] = {{"ID", "untitled"},
	                                                     {"Deal String", ""},
	                                                     {"New Cards - Offsetup", "(10,10)"},
	                                                     {"New Cards - Offsetdown", "(2,3)"},
	                                                     {"Scoring - Add", "0"},
	                                                     {"Scoring - Remove", "0"}};
	for (const auto& [name, text] : texts)
		EXPECT_STREQ(Text(name), text) << name;
	EXPECT_EQ(Marked("New Cards - Orientation"), std::vector<std::string>{"no pref."});
	EXPECT_FALSE(IsOn("Empty on Win"));
	EXPECT_FALSE(IsOn("New Cards - Flip"));
	EXPECT_TRUE(IsOn("Pile Ordering - None"));
	EXPECT_TRUE(IsOn("Card Popping - None"));
	for (const char* name : {"cycle suits", "cycle values", "Pile Ordering - Suit Steps",
	                         "Pile Ordering - Value Steps", "Card Popping - # times",
	                         "Card Popping - numcards", "Card Popping - To"})
		EXPECT_FALSE(IsEnabled(name)) << name;
}

TEST_F(PileEditorTest, ResetShowsAnOrderingAndThePilePoppedTo)
{
	pile_props props;
	props.emptyacceptvalue = {12, 0};
	props.ordering = std::make_unique<order_props>();
	props.ordering->cyclevalues = true;
	props.ordering->suitsteps = {1, -1};
	props.ordering->valuesteps = {-1, 40};
	// The pile keeps its name, so that "Card Popping - To" still lists the pile popped to.
	props.IDstring = "first";
	props.popping = std::make_unique<card_pop_prop>();
	props.popping->toID = "first";
	props.popping->numtimes = 3;
	Load(std::move(props));
	EXPECT_TRUE(IsOn("Pile Ordering - Some"));
	EXPECT_FALSE(IsOn("cycle suits"));
	EXPECT_TRUE(IsOn("cycle values"));
	EXPECT_EQ(Marked("Pile Ordering - Suit Steps"), (std::vector<std::string>{"-1", "1"}));
	EXPECT_EQ(Marked("Pile Ordering - Value Steps"), std::vector<std::string>{"-1"});
	EXPECT_EQ(Marked("Accept On Empty - Value"), (std::vector<std::string>{"0", "12"}));
	EXPECT_TRUE(IsOn("Card Popping - Some"));
	EXPECT_EQ(Marked("Card Popping - To"), std::vector<std::string>{"first"});
	EXPECT_STREQ(Text("Card Popping - # times"), "3");
	EXPECT_STREQ(Text("Card Popping - numcards"), "1");
	for (const char* name : {"cycle suits", "Pile Ordering - Value Steps", "Card Popping - To"})
		EXPECT_TRUE(IsEnabled(name)) << name;
}

// A pile that cards pop to but that the editor does not list: a beep, and the copy loses
// its popping.
TEST_F(PileEditorTest, PoppingToAPileThatIsNotListedIsDropped)
{
	pile_props props;
	props.popping = std::make_unique<card_pop_prop>();
	props.popping->toID = "gone";
	const int32 beeps = BeepCount();
	Load(std::move(props));
	EXPECT_EQ(BeepCount(), beeps + 1);
	EXPECT_EQ(editor->WorkingCopy().popping, nullptr);
	EXPECT_TRUE(IsOn("Card Popping - None"));
	EXPECT_FALSE(IsEnabled("Card Popping - To"));
}

TEST_F(PileEditorTest, OffsetTexts)
{
	Load(pile_props());
	const struct {
		const char* text;
		bool beeps;
		BPoint offset;
	} cases[] = {{"(5,5,5)", false, {5, 5}},
	             {"(-4, 12)", false, {-4, 12}},
	             {"7", true, {-4, 12}},
	             {"(3 4)", true, {-4, 12}},
	             {"8,9", false, {8, 9}}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		const int32 beeps = BeepCount();
		TypeInto(editor, "New Cards - Offsetup", c.text);
		EXPECT_EQ(BeepCount(), beeps + (c.beeps ? 1 : 0));
		EXPECT_EQ(editor->WorkingCopy().offsetup, c.offset);
		// The field keeps what was typed.
		EXPECT_STREQ(Text("New Cards - Offsetup"), c.text);
	}
	TypeInto(editor, "New Cards - Offsetdown", "(0, 30)");
	EXPECT_EQ(editor->WorkingCopy().offsetdown, BPoint(0, 30));
}

TEST_F(PileEditorTest, NumberTexts)
{
	Load(pile_props());
	const struct {
		const char* text;
		int32 number;
	} cases[] = {{"12abc", 12},
	             {"abc", 0},
	             {"-4", -4},
	             {"  7", 7},
	             {"99999999999", INT_MAX},
	             {"-99999999999", INT_MIN}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		TypeInto(editor, "Scoring - Add", c.text);
		EXPECT_EQ(editor->WorkingCopy().ptaddcards, c.number);
	}
	TypeInto(editor, "Scoring - Remove", "-3");
	EXPECT_EQ(editor->WorkingCopy().ptremovecards, -3);
	ClickControl(editor, "Card Popping - Some");
	TypeInto(editor, "Card Popping - # times", "4x");
	TypeInto(editor, "Card Popping - numcards", "2");
	ASSERT_NE(editor->WorkingCopy().popping, nullptr);
	EXPECT_EQ(editor->WorkingCopy().popping->numtimes, 4);
	EXPECT_EQ(editor->WorkingCopy().popping->numcards, 2);
}

// Toggle All chooses every numbered item in turn: it inverts the marks, and the list loses the
// marked numbers and gains the others in menu order. A second Toggle All restores the list.
TEST_F(PileEditorTest, ToggleAllInvertsEveryNumberedItem)
{
	pile_props props;
	props.emptyacceptvalue = {3};
	props.ordering = std::make_unique<order_props>();
	props.ordering->suitsteps = {1};
	Load(std::move(props));

	ChooseInField(editor, "Pile Ordering - Suit Steps", "Toggle All");
	EXPECT_EQ(editor->WorkingCopy().ordering->suitsteps, (std::vector<int32>{-3, -2, -1, 0, 2, 3}));
	EXPECT_EQ(Marked("Pile Ordering - Suit Steps"),
	          (std::vector<std::string>{"-3", "-2", "-1", "0", "2", "3"}));
	ChooseInField(editor, "Pile Ordering - Suit Steps", "Toggle All");
	EXPECT_EQ(editor->WorkingCopy().ordering->suitsteps, std::vector<int32>{1});

	ChooseInField(editor, "Accept On Empty - Value", "Toggle All");
	std::vector<int32> expected = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	EXPECT_EQ(editor->WorkingCopy().emptyacceptvalue, expected);
	EXPECT_EQ(Marked("Accept On Empty - Value").size(), 12u);
	ChooseInField(editor, "Accept On Empty - Suit", "Toggle All");
	EXPECT_EQ(editor->WorkingCopy().emptyacceptsuit, (std::vector<int32>{0, 1, 2, 3}));
}

// Choosing a marked item removes every occurrence of its number; choosing it again appends it.
TEST_F(PileEditorTest, ANumberedItemTogglesItsNumber)
{
	pile_props props;
	props.emptyacceptvalue = {5, 2, 5};
	Load(std::move(props));
	ChooseInField(editor, "Accept On Empty - Value", "5");
	EXPECT_EQ(editor->WorkingCopy().emptyacceptvalue, std::vector<int32>{2});
	ChooseInField(editor, "Accept On Empty - Value", "5");
	EXPECT_EQ(editor->WorkingCopy().emptyacceptvalue, (std::vector<int32>{2, 5}));
}

TEST_F(PileEditorTest, OrderingNoneThenSomeGivesAFreshOrdering)
{
	pile_props props;
	props.ordering = std::make_unique<order_props>();
	props.ordering->cyclesuits = true;
	props.ordering->valuesteps = {1};
	Load(std::move(props));
	EXPECT_TRUE(IsOn("cycle suits"));
	ClickControl(editor, "Pile Ordering - None");
	EXPECT_EQ(editor->WorkingCopy().ordering, nullptr);
	EXPECT_FALSE(IsEnabled("cycle suits"));
	ClickControl(editor, "Pile Ordering - Some");
	ASSERT_NE(editor->WorkingCopy().ordering, nullptr);
	EXPECT_EQ(*editor->WorkingCopy().ordering, order_props());
	EXPECT_FALSE(IsOn("cycle suits"));
	EXPECT_FALSE(IsOn("cycle values"));
	ClickControl(editor, "cycle values");
	EXPECT_TRUE(editor->WorkingCopy().ordering->cyclevalues);
}

// A pile without an ordering leaves the step menus marked as the pile before showed them;
// "Some" then shows the new ordering's own steps, so that choosing one adds it.
TEST_F(PileEditorTest, OrderingSomeShowsItsOwnSteps)
{
	pile_props ordered;
	ordered.ordering = std::make_unique<order_props>();
	ordered.ordering->suitsteps = {1};
	ordered.ordering->valuesteps = {-1};
	Load(std::move(ordered));
	Load(pile_props());
	ClickControl(editor, "Pile Ordering - Some");
	EXPECT_TRUE(Marked("Pile Ordering - Suit Steps").empty());
	EXPECT_TRUE(Marked("Pile Ordering - Value Steps").empty());
	ChooseInField(editor, "Pile Ordering - Suit Steps", "1");
	ChooseInField(editor, "Pile Ordering - Value Steps", "-1");
	ASSERT_NE(editor->WorkingCopy().ordering, nullptr);
	EXPECT_EQ(editor->WorkingCopy().ordering->suitsteps, std::vector<int32>{1});
	EXPECT_EQ(editor->WorkingCopy().ordering->valuesteps, std::vector<int32>{-1});
}

TEST_F(PileEditorTest, FlipAndEmptyOnWinFlipTheStoredFlag)
{
	Load(pile_props());
	ClickControl(editor, "New Cards - Flip");
	ClickControl(editor, "Empty on Win");
	EXPECT_TRUE(editor->WorkingCopy().flip_to_orient);
	EXPECT_TRUE(editor->WorkingCopy().emptyonwin);
	ClickControl(editor, "New Cards - Flip");
	EXPECT_FALSE(editor->WorkingCopy().flip_to_orient);
	ChooseInField(editor, "New Cards - Orientation", "face down");
	EXPECT_EQ(editor->WorkingCopy().req_orient, kFaceDown);
}

// "Some" on a copy whose popping has a target keeps the counts and forgets the target.
TEST_F(PileEditorTest, PoppingSomeKeepsTheCountsAndClearsTheTarget)
{
	pile_props props;
	// The pile keeps its name, so that "Card Popping - To" still lists the pile popped to.
	props.IDstring = "first";
	props.popping = std::make_unique<card_pop_prop>();
	props.popping->toID = "first";
	props.popping->numtimes = 6;
	props.popping->numcards = 2;
	Load(std::move(props));
	ClickControl(editor, "Card Popping - Some");
	ASSERT_NE(editor->WorkingCopy().popping, nullptr);
	EXPECT_EQ(editor->WorkingCopy().popping->toID, "");
	EXPECT_EQ(editor->WorkingCopy().popping->numtimes, 6);
	EXPECT_EQ(editor->WorkingCopy().popping->numcards, 2);
	EXPECT_TRUE(Marked("Card Popping - To").empty());
	ChooseInField(editor, "Card Popping - To", "first");
	EXPECT_EQ(editor->WorkingCopy().popping->toID, "first");
}

// Three targets updated together: each gets the working copy, numbered in the order they
// became targets.
TEST_F(PileEditorTest, UpdateIDListRenamesThreeTargets)
{
	PILE* second = editing.AddPile(BPoint(100, 10), "second");
	PILE* third = editing.AddPile(BPoint(200, 10), "third");
	for (PILE* target : {third, pile, second})
		editing.ChooseFromPopUp(target, "Edit");
	TypeInto(editor, "ID", "row");
	TypeInto(editor, "Deal String", "#3d#1u");
	ClickControl(editor, "update");
	EXPECT_EQ(third->Props().IDstring, "row");
	EXPECT_EQ(pile->Props().IDstring, "row : 1");
	EXPECT_EQ(second->Props().IDstring, "row : 2");
	for (PILE* target : {third, pile, second})
		EXPECT_EQ(target->Props().dealstring, "#3d#1u");
	// "Card Popping - To" lists the piles, in pile order, by the IDs they have now.
	const auto popToLabels = [this] { return Labels(MenuOf(editor, "Card Popping - To")); };
	EXPECT_EQ(popToLabels(), (std::vector<std::string>{"row : 1", "row : 2", "row"}));

	// A pile that stops being a target keeps what it got last.
	editing.ChooseFromPopUp(pile, "Edit");
	TypeInto(editor, "ID", "col");
	ClickControl(editor, "update");
	EXPECT_EQ(third->Props().IDstring, "col");
	EXPECT_EQ(second->Props().IDstring, "col : 1");
	EXPECT_EQ(pile->Props().IDstring, "row : 1");
	EXPECT_EQ(popToLabels(), (std::vector<std::string>{"row : 1", "col : 1", "col"}));
	// Its items choose the piles by those IDs.
	editing.ChooseFromPopUp(pile, "Edit");
	ClickControl(editor, "Card Popping - Some");
	ChooseInField(editor, "Card Popping - To", "col : 1");
	EXPECT_EQ(editor->WorkingCopy().popping->toID, "col : 1");
}

// Tab goes on in reading order: from the ID to the deal string beside it, whose text it
// selects, so that what is typed next replaces it.
TEST_F(PileEditorTest, TabGoesFromTheIDToTheDealStringBesideIt)
{
	TypeInto(editor, "ID", "row");
	SimulateKey(editor, TestKey::Tab);
	SimulateTyping(editor, "#2d#1u");
	SimulateKey(editor, TestKey::Enter);
	RunLoopersUntilIdle();
	EXPECT_EQ(editor->WorkingCopy().IDstring, "row");
	EXPECT_EQ(editor->WorkingCopy().dealstring, "#2d#1u");
}

TEST_F(PileEditorTest, LoadingWithoutPropertiesBeepsAndKeepsTheCopy)
{
	TypeInto(editor, "ID", "kept");
	const int32 beeps = BeepCount();
	editor->PostMessage(kPileEdit);
	RunLoopersUntilIdle();
	EXPECT_EQ(BeepCount(), beeps + 1);
	EXPECT_EQ(editor->WorkingCopy().IDstring, "kept");
	EXPECT_STREQ(Text("ID"), "kept");
}
