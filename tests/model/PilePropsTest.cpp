#include "PileProps.h"

#include "FieldList.h"

#include <gtest/gtest.h>

namespace {

card_pop_prop Popping(const char* toID, int32 numtimes, int32 numcards)
{
	card_pop_prop popping;
	popping.toID = toID;
	popping.numtimes = numtimes;
	popping.numcards = numcards;
	return popping;
}

// A record with every member away from its default.
pile_props FullRecord()
{
	pile_props props;
	props.IDstring = "tableau";
	props.dealstring = "#3d#1u";
	props.req_orient = kFaceUp;
	props.flip_to_orient = true;
	props.offsetup = BPoint(0, 18);
	props.offsetdown = BPoint(1.5f, 4);
	props.emptyacceptvalue = {12, 12, 0};
	props.emptyacceptsuit = {0, 1, 2, 3};
	props.emptyonwin = true;
	props.ptaddcards = 5;
	props.ptremovecards = -2;
	props.popping = std::make_unique<card_pop_prop>(Popping("foundation", 3, 2));
	order_props ordering;
	ordering.valuesteps = {-1};
	ordering.suitsteps = {-3, -1, 1, 3};
	props.ordering = std::make_unique<order_props>(ordering);
	return props;
}

const std::vector<FieldShape> kScalarHead = {
    {"IDstring", B_STRING_TYPE, 1},  {"dealstring", B_STRING_TYPE, 1},
    {"req_orient", B_INT32_TYPE, 1}, {"flip_to_orient", B_BOOL_TYPE, 1},
    {"offsetup", B_POINT_TYPE, 1},   {"offsetdown", B_POINT_TYPE, 1},
};
const std::vector<FieldShape> kScalarTail = {
    {"emptyonwin", B_BOOL_TYPE, 1},
    {"ptaddcards", B_INT32_TYPE, 1},
    {"ptremovecards", B_INT32_TYPE, 1},
};

std::vector<FieldShape> Concat(std::initializer_list<std::vector<FieldShape>> parts)
{
	std::vector<FieldShape> all;
	for (const auto& part : parts)
		all.insert(all.end(), part.begin(), part.end());
	return all;
}

TEST(PileProps, DefaultRecordWritesOnlyItsScalars)
{
	const auto message = pile_props().Encapsulate();
	EXPECT_EQ(message->what, 0u);
	EXPECT_EQ(FieldsOf(*message), Concat({kScalarHead, kScalarTail}));
}

TEST(PileProps, FullRecordWritesEveryFieldInOrder)
{
	const auto message = FullRecord().Encapsulate();
	const std::vector<FieldShape> lists = {{"emptyacceptvalue", B_INT32_TYPE, 3},
	                                       {"emptyacceptsuit", B_INT32_TYPE, 4}};
	const std::vector<FieldShape> nested = {{"popping", B_MESSAGE_TYPE, 1},
	                                        {"ordering", B_MESSAGE_TYPE, 1}};
	EXPECT_EQ(FieldsOf(*message), Concat({kScalarHead, lists, kScalarTail, nested}));

	BMessage popping;
	ASSERT_EQ(message->FindMessage("popping", &popping), B_OK);
	EXPECT_EQ(popping.what, 0u);
	const std::vector<FieldShape> poppingFields = {
	    {"numtimes", B_INT32_TYPE, 1}, {"numcards", B_INT32_TYPE, 1}, {"toID", B_STRING_TYPE, 1}};
	EXPECT_EQ(FieldsOf(popping), poppingFields);
}

// Catches members written under each other's names, which a round trip alone cannot see.
TEST(PileProps, FullRecordWritesEachMemberUnderItsOwnName)
{
	BMessage popping;
	popping.AddInt32("numtimes", 3);
	popping.AddInt32("numcards", 2);
	popping.AddString("toID", "foundation");
	BMessage ordering;
	ordering.AddBool("cyclesuits", false);
	ordering.AddBool("cyclevalues", false);
	ordering.AddInt32("valuesteps", -1);
	for (int32 step : {-3, -1, 1, 3})
		ordering.AddInt32("suitsteps", step);

	BMessage expected;
	expected.AddString("IDstring", "tableau");
	expected.AddString("dealstring", "#3d#1u");
	expected.AddInt32("req_orient", kFaceUp);
	expected.AddBool("flip_to_orient", true);
	expected.AddPoint("offsetup", BPoint(0, 18));
	expected.AddPoint("offsetdown", BPoint(1.5f, 4));
	for (int32 value : {12, 12, 0})
		expected.AddInt32("emptyacceptvalue", value);
	for (int32 suit : {0, 1, 2, 3})
		expected.AddInt32("emptyacceptsuit", suit);
	expected.AddBool("emptyonwin", true);
	expected.AddInt32("ptaddcards", 5);
	expected.AddInt32("ptremovecards", -2);
	expected.AddMessage("popping", &popping);
	expected.AddMessage("ordering", &ordering);
	EXPECT_EQ(*FullRecord().Encapsulate(), expected);
}

TEST(PileProps, RoundTripGivesAnEqualRecord)
{
	std::vector<pile_props> records;
	records.push_back(pile_props());
	records.push_back(FullRecord());
	records.push_back(FullRecord());
	records.back().popping.reset();
	records.push_back(FullRecord());
	records.back().ordering.reset();
	records.back().emptyacceptsuit.clear();
	records.push_back(pile_props());
	records.back().req_orient = kNoPreference;
	records.back().flip_to_orient = true;
	records.back().popping = std::make_unique<card_pop_prop>();
	records.back().ordering = std::make_unique<order_props>();
	for (const pile_props& record : records) {
		pile_props copy;
		copy.UnEncapsulate(*record.Encapsulate());
		EXPECT_TRUE(copy == record) << record.IDstring;
		EXPECT_EQ(copy.popping != nullptr, record.popping != nullptr);
		EXPECT_EQ(copy.ordering != nullptr, record.ordering != nullptr);
	}
}

TEST(PileProps, EmptyMessageKeepsScalarsAndClearsListsAndSubRecords)
{
	pile_props record = FullRecord();
	record.UnEncapsulate(BMessage());

	pile_props expected = FullRecord();
	expected.emptyacceptvalue.clear();
	expected.emptyacceptsuit.clear();
	expected.popping.reset();
	expected.ordering.reset();
	EXPECT_TRUE(record == expected);
}

TEST(PileProps, NestedPoppingStartsFromDefaults)
{
	BMessage popping;
	popping.AddInt32("numcards", 4);
	BMessage message;
	message.AddMessage("popping", &popping);

	pile_props record = FullRecord();
	record.UnEncapsulate(message);
	ASSERT_NE(record.popping, nullptr);
	EXPECT_EQ(*record.popping, Popping("", -1, 4));
}

} // namespace
