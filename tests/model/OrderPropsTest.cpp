#include "OrderProps.h"

#include "FieldList.h"

#include <gtest/gtest.h>

namespace {

order_props Ordering(bool cycleSuits, bool cycleValues, std::vector<int32> values,
                     std::vector<int32> suits)
{
	order_props ordering;
	ordering.cyclesuits = cycleSuits;
	ordering.cyclevalues = cycleValues;
	ordering.valuesteps = std::move(values);
	ordering.suitsteps = std::move(suits);
	return ordering;
}

struct ShapeCase {
	const char* what;
	order_props record;
	std::vector<FieldShape> fields;
};

TEST(OrderProps, EncapsulateAddsFlagsThenNonEmptyLists)
{
	const FieldShape suits{"cyclesuits", B_BOOL_TYPE, 1};
	const FieldShape values{"cyclevalues", B_BOOL_TYPE, 1};
	const ShapeCase cases[] = {
	    {"default", order_props(), {suits, values}},
	    {"values only",
	     Ordering(false, true, {-1, -1, 12}, {}),
	     {suits, values, {"valuesteps", B_INT32_TYPE, 3}}},
	    {"suits only",
	     Ordering(true, false, {}, {1}),
	     {suits, values, {"suitsteps", B_INT32_TYPE, 1}}},
	    {"both",
	     Ordering(true, true, {-1}, {-3, -1, 1, 3}),
	     {suits, values, {"valuesteps", B_INT32_TYPE, 1}, {"suitsteps", B_INT32_TYPE, 4}}},
	};
	for (const ShapeCase& c : cases) {
		const auto message = c.record.Encapsulate();
		EXPECT_EQ(message->what, 0u) << c.what;
		EXPECT_EQ(FieldsOf(*message), c.fields) << c.what;
	}
}

TEST(OrderProps, EachMemberIsWrittenUnderItsOwnName)
{
	BMessage expected;
	expected.AddBool("cyclesuits", true);
	expected.AddBool("cyclevalues", false);
	expected.AddInt32("valuesteps", -1);
	expected.AddInt32("valuesteps", 12);
	expected.AddInt32("suitsteps", 2);
	EXPECT_EQ(*Ordering(true, false, {-1, 12}, {2}).Encapsulate(), expected);
}

TEST(OrderProps, RoundTripKeepsOrderAndDuplicates)
{
	const order_props records[] = {
	    order_props(),
	    Ordering(true, false, {-1, 0, -1, 13}, {}),
	    Ordering(false, true, {}, {3, 3, -3}),
	    Ordering(true, true, {-13, 1}, {-3, -1, 1, 3}),
	};
	for (const order_props& record : records) {
		order_props copy;
		copy.UnEncapsulate(*record.Encapsulate());
		EXPECT_EQ(copy, record);
	}
}

TEST(OrderProps, MissingFlagsStayAndMissingListsEmpty)
{
	order_props record = Ordering(true, true, {1, 2}, {3});
	BMessage message;
	message.AddInt32("valuesteps", 7);
	message.AddString("suitsteps", "not a number");
	record.UnEncapsulate(message);
	EXPECT_EQ(record, Ordering(true, true, {7}, {}));
}

} // namespace
