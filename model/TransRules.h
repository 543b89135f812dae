// A transmission rule: whether and how cards may move from a sending pile to a receiving
// pile. Every cell of the rule table holds one; rules are never shared between cells, so a
// copy is deep.
#pragma once

#include "OrderProps.h"
#include "RuleCodes.h"
#include "SupportDefs.h"

#include <memory>

class BMessage;

class TRANSRULES {
public:
	TRANSRULES() = default;
	TRANSRULES(const TRANSRULES& other);
	TRANSRULES& operator=(const TRANSRULES& other);
	TRANSRULES(TRANSRULES&&) = default;
	TRANSRULES& operator=(TRANSRULES&&) = default;

	// The rule message: "enable" (bool), "behavior", "mincards", "maxcards" (int32), the
	// nested "ordering" when the rule applies a record of its own and holds one, then
	// "orderingtype" (int32).
	std::unique_ptr<BMessage> Encapsulate() const;
	// Missing scalar fields keep their values. A nested "ordering" replaces the record; without
	// one the rule keeps the record it has, so a working copy that is shown a rule of another
	// ordering type does not forget its own steps.
	void UnEncapsulate(const BMessage& message);

	// Whether `dragged` cards, taken from a pile that held `pileCount` when the drag began,
	// satisfy the count limits: mincards -1 asks for the whole pile, maxcards -1 sets no upper
	// limit, and any other negative mincards lets every count pass its half of the test.
	bool CountAllowed(int32 dragged, int32 pileCount) const;

	// Whether the rule's own record is the one applied: kOrderingOwn and every unknown code.
	bool UsesOwnOrdering() const;
	// The ordering the moved cards must keep among themselves, given the sending and the
	// receiving pile's own orderings (each may be none); none means no test.
	const order_props* EffectiveOrdering(const order_props* senderOrdering,
	                                     const order_props* receiverOrdering) const;

	// Deep equality, the ordering record compared by content.
	bool operator==(const TRANSRULES& other) const;

	bool enable = true;
	int32 behavior = kBlockDragging;
	int32 mincards = 0;
	int32 maxcards = -1;
	int32 orderingtype = kOrderingNone;
	std::unique_ptr<order_props> ordering; // used when the rule applies its own ordering
};
