// A layout file read into plain data as the game opens it: the piles in order with their
// properties, the rule of every cell from its place in the rule section, archives the game
// skips, and files that are no layout.
#include "LayoutData.h"

#include "SolverFixtures.h"

#include <gtest/gtest.h>

using namespace solver_test;

TEST(LayoutDataTest, PilesAndRulesInPlace)
{
	LayoutBuilder builder;
	builder.AddPile({.id = "A", .deal = "#3d#1u", .emptyOnWin = true});
	builder.AddPile({.id = "B", .ordering = kUpInSuit, .acceptValues = {0}, .acceptSuits = {2}});
	builder.AddPile({.id = "C", .deal = "u"});
	builder.SetRule(2, 0, Rule(false));
	builder.SetRule(0, 2, Rule(true, 3, 2));
	const LayoutData layout = builder.Read();

	ASSERT_EQ(layout.CountPiles(), 3);
	EXPECT_EQ(layout.ID(0), "A");
	EXPECT_EQ(layout.DealString(0), "#3d#1u");
	EXPECT_TRUE(layout.Pile(0).emptyonwin);
	EXPECT_EQ(layout.Pile(1).emptyacceptsuit, std::vector<int32>{2});
	ASSERT_NE(layout.Pile(1).ordering, nullptr);
	EXPECT_EQ(layout.Pile(1).ordering->valuesteps, std::vector<int32>{1});
	EXPECT_FALSE(layout.Rule(2, 0).enable) << "to C from A";
	EXPECT_TRUE(layout.Rule(0, 2).enable);
	EXPECT_EQ(layout.Rule(0, 2).maxcards, 3) << "to A from C";
	EXPECT_EQ(layout.Rule(0, 2).mincards, 2);
	EXPECT_TRUE(layout.Rule(2, 2).enable);
	EXPECT_EQ(layout.Rule(2, 2).maxcards, -1);
}

// The game makes no pile of an archive of another class, and the rules then go to the piles
// that were made, by their place in the table.
TEST(LayoutDataTest, ArchivesOfOtherClassesAreSkipped)
{
	LayoutBuilder builder;
	builder.AddPile({.id = "A", .emptyOnWin = true});
	builder.AddPile({.id = "B"});
	BMessage message = builder.Message();
	BMessage other;
	other.AddString("class", "BView");
	BMessage pile;
	message.FindMessage("Pile", 0, &pile);
	message.ReplaceMessage("Pile", 0, &other);
	const Result<LayoutData> layout = LayoutData::FromMessage(message);
	ASSERT_TRUE(layout.IsOk()) << layout.Reason();
	ASSERT_EQ(layout.Value().CountPiles(), 1);
	EXPECT_EQ(layout.Value().ID(0), "B");
}

TEST(LayoutDataTest, WhatIsNoLayout)
{
	LayoutBuilder builder;
	builder.AddPile({.id = "A", .emptyOnWin = true});
	BMessage game = builder.Message();
	game.what = kGameFileCode;
	BMessage empty(kLayoutFileCode);
	empty.AddInt16("numpiles", 0);
	const char garbage[] = "not a message at all";

	const Result<LayoutData> fromGame = LayoutData::FromMessage(game);
	ASSERT_FALSE(fromGame.IsOk());
	EXPECT_NE(fromGame.Reason().find("saved game"), std::string::npos) << fromGame.Reason();
	const Result<LayoutData> fromEmpty = LayoutData::FromMessage(empty);
	ASSERT_FALSE(fromEmpty.IsOk());
	EXPECT_EQ(fromEmpty.Reason(), "the layout has no piles");
	const Result<LayoutData> fromGarbage = LayoutData::FromBytes(garbage, sizeof garbage);
	ASSERT_FALSE(fromGarbage.IsOk());
	EXPECT_EQ(fromGarbage.Reason(), "it is not a layout or a saved game of this program");
	const Result<LayoutData> missing = LayoutData::ReadFile("/nonexistent/layout");
	ASSERT_FALSE(missing.IsOk());
	EXPECT_EQ(missing.Reason().find("/nonexistent/layout: "), 0u) << missing.Reason();
}

// A file that the game refuses to open is no layout here either, for the game's reason.
TEST(LayoutDataTest, WhatTheGameRefusesIsRefusedAlike)
{
	LayoutBuilder builder;
	builder.AddPile({.id = "A", .emptyOnWin = true});
	builder.AddPile({.id = "B"});
	const BMessage good = builder.Message();
	BMessage wide = good;
	wide.RemoveName("numpiles");
	wide.AddInt32("numpiles", 2);
	BMessage negative = good;
	negative.ReplaceInt16("numpiles", 0, -2);
	BMessage shortRules = good;
	shortRules.RemoveData("rule", 3);
	BMessage numbers = good;
	numbers.RemoveName("rule");
	numbers.AddInt32("rule", 1);
	const struct {
		const char* what;
		const BMessage& file;
		const char* reason;
	} cases[] = {
	    {"a pile count of another type", wide, "is not of type SHRT (int16)"},
	    {"a negative pile count", negative, "it asks for -2 piles"},
	    {"a rule section short of a rule", shortRules,
	     "its rule section holds 3 rules, a layout of 2 piles needs 4"},
	    {"a rule section of numbers", numbers, "\"rule\" is not of type MSGG (message)"},
	};
	for (const auto& c : cases) {
		const Result<LayoutData> layout = LayoutData::FromMessage(c.file);
		ASSERT_FALSE(layout.IsOk()) << c.what;
		EXPECT_NE(layout.Reason().find(c.reason), std::string::npos)
		    << c.what << ": " << layout.Reason();
	}
	EXPECT_TRUE(LayoutData::FromMessage(good).IsOk());
}

// Every shipped game reads, marks piles to empty and deals no more cards than its deck holds.
TEST(LayoutDataTest, ShippedGamesRead)
{
	for (const char* name : {"freecell", "klondike", "yukon", "golf", "bakers-dozen", "calculation",
	                         "forty-thieves"}) {
		SCOPED_TRACE(name);
		const Result<LayoutData> layout =
		    LayoutData::ReadFile(BuildDir() + "/games/" + name + ".layout");
		ASSERT_TRUE(layout.IsOk()) << layout.Reason();
		const Result<SolverGame> game = SolverGame::Make(layout.Value(), kDeck);
		EXPECT_TRUE(game.IsOk()) << (game.IsOk() ? "" : game.Reason());
	}
}
