#include "TransRules.h"

#include "FieldList.h"

#include <gtest/gtest.h>

namespace {

order_props Descending()
{
	order_props ordering;
	ordering.cyclevalues = true;
	ordering.valuesteps = {-1, -1};
	ordering.suitsteps = {-3, -1, 1, 3};
	return ordering;
}

TRANSRULES Rule(int32 orderingType, bool withRecord)
{
	TRANSRULES rule;
	rule.enable = false;
	rule.behavior = kFriendlyMessyDragging;
	rule.mincards = 2;
	rule.maxcards = 5;
	rule.orderingtype = orderingType;
	if (withRecord)
		rule.ordering = std::make_unique<order_props>(Descending());
	return rule;
}

const FieldShape kEnable{"enable", B_BOOL_TYPE, 1};
const FieldShape kBehavior{"behavior", B_INT32_TYPE, 1};
const FieldShape kMin{"mincards", B_INT32_TYPE, 1};
const FieldShape kMax{"maxcards", B_INT32_TYPE, 1};
const FieldShape kOrdering{"ordering", B_MESSAGE_TYPE, 1};
const FieldShape kType{"orderingtype", B_INT32_TYPE, 1};

struct ShapeCase {
	const char* what;
	int32 orderingType;
	bool withRecord;
	bool writesOrdering;
};

TEST(TransRules, OrderingIsWrittenOnlyWhenTheRuleAppliesItsOwnRecord)
{
	const ShapeCase cases[] = {
	    {"own with record", kOrderingOwn, true, true},
	    {"own without record", kOrderingOwn, false, false},
	    {"none with record", kOrderingNone, true, false},
	    {"sender with record", kOrderingOfSender, true, false},
	    {"receiver with record", kOrderingOfReceiver, true, false},
	    {"unknown code with record", int32(FourCC("Xyz?")), true, true},
	};
	for (const ShapeCase& c : cases) {
		const auto message = Rule(c.orderingType, c.withRecord).Encapsulate();
		std::vector<FieldShape> expected = {kEnable, kBehavior, kMin, kMax, kType};
		if (c.writesOrdering)
			expected.insert(expected.end() - 1, kOrdering);
		EXPECT_EQ(message->what, 0u) << c.what;
		EXPECT_EQ(FieldsOf(*message), expected) << c.what;
	}
}

TEST(TransRules, EachMemberIsWrittenUnderItsOwnName)
{
	BMessage expected;
	expected.AddBool("enable", false);
	expected.AddInt32("behavior", kFriendlyMessyDragging);
	expected.AddInt32("mincards", 2);
	expected.AddInt32("maxcards", 5);
	expected.AddMessage("ordering", Descending().Encapsulate().get());
	expected.AddInt32("orderingtype", kOrderingOwn);
	EXPECT_EQ(*Rule(kOrderingOwn, true).Encapsulate(), expected);
}

TEST(TransRules, RoundTripIntoADefaultRule)
{
	struct Case {
		TRANSRULES rule;
		bool recordSurvives;
	};
	const Case cases[] = {
	    {TRANSRULES(), false},
	    {Rule(kOrderingOwn, true), true},
	    {Rule(kOrderingOwn, false), false},
	    {Rule(kOrderingOfSender, true), false},
	};
	for (const Case& c : cases) {
		TRANSRULES copy;
		copy.UnEncapsulate(*c.rule.Encapsulate());
		TRANSRULES expected(c.rule);
		if (!c.recordSurvives)
			expected.ordering.reset();
		EXPECT_TRUE(copy == expected) << c.rule.orderingtype;
	}
}

TEST(TransRules, MissingFieldsKeepValuesAndRecord)
{
	TRANSRULES rule = Rule(kOrderingOfReceiver, true);
	rule.UnEncapsulate(BMessage());
	EXPECT_TRUE(rule == Rule(kOrderingOfReceiver, true));

	order_props replacement;
	replacement.suitsteps = {0};
	BMessage message;
	message.AddMessage("ordering", replacement.Encapsulate().get());
	rule.UnEncapsulate(message);
	ASSERT_NE(rule.ordering, nullptr);
	EXPECT_EQ(*rule.ordering, replacement);
}

TEST(TransRules, CopyOwnsItsOwnRecord)
{
	const TRANSRULES original = Rule(kOrderingOwn, true);
	TRANSRULES copy(original);
	TRANSRULES assigned;
	assigned = original;
	copy.ordering->valuesteps.push_back(4);
	assigned.ordering->cyclesuits = true;
	EXPECT_EQ(*original.ordering, Descending());
}

struct CountCase {
	int32 mincards;
	int32 maxcards;
	int32 dragged;
	int32 pileCount;
	bool allowed;
};

TEST(TransRules, CountTest)
{
	const CountCase cases[] = {
	    {0, -1, 1, 10, true},  {0, -1, 10, 10, true}, {1, -1, 1, 10, true}, {3, -1, 2, 10, false},
	    {3, -1, 3, 10, true},  {0, 2, 3, 10, false},  {0, 2, 2, 10, true},  {-1, -1, 4, 4, true},
	    {-1, -1, 3, 4, false}, {-1, 2, 4, 4, false},  {-5, -1, 1, 9, true}, {-5, 0, 1, 9, false},
	    {2, 1, 1, 9, false},   {2, 1, 2, 9, false},
	};
	for (const CountCase& c : cases) {
		TRANSRULES rule;
		rule.mincards = c.mincards;
		rule.maxcards = c.maxcards;
		EXPECT_EQ(rule.CountAllowed(c.dragged, c.pileCount), c.allowed)
		    << "min " << c.mincards << " max " << c.maxcards << " dragged " << c.dragged << " of "
		    << c.pileCount;
	}
}

TEST(TransRules, EffectiveOrdering)
{
	const order_props sender;
	const order_props receiver;
	TRANSRULES rule = Rule(kOrderingNone, true);
	const order_props* own = rule.ordering.get();
	const struct {
		int32 orderingType;
		const order_props* expected;
	} cases[] = {
	    {kOrderingNone, nullptr}, {kOrderingOfSender, &sender}, {kOrderingOfReceiver, &receiver},
	    {kOrderingOwn, own},      {int32(FourCC("Xyz?")), own},
	};
	for (const auto& c : cases) {
		rule.orderingtype = c.orderingType;
		EXPECT_EQ(rule.EffectiveOrdering(&sender, &receiver), c.expected) << c.orderingType;
	}
	rule.orderingtype = kOrderingOfSender;
	EXPECT_EQ(rule.EffectiveOrdering(nullptr, &receiver), nullptr);
	rule.orderingtype = kOrderingOwn;
	rule.ordering.reset();
	EXPECT_EQ(rule.EffectiveOrdering(&sender, &receiver), nullptr);
}

} // namespace
