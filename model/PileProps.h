// A pile's properties: its ID and deal string, the orientation it asks of arriving cards, the
// offsets at which it stacks them, the cards it accepts while empty, its own ordering and the
// scoring and popping settings. The record owns everything it holds; it is duplicated through
// its message form (Encapsulate, then UnEncapsulate into a default record), never copied
// member by member, so it is move-only.
#pragma once

#include "CardPopProp.h"
#include "OrderProps.h"
#include "PileCodes.h"
#include "Point.h"
#include "SupportDefs.h"

#include <memory>
#include <string>
#include <vector>

class BMessage;

class pile_props {
public:
	pile_props() = default;
	pile_props(pile_props&&) = default;
	pile_props& operator=(pile_props&&) = default;

	// The pile props message, fields in this order: "IDstring", "dealstring" (string),
	// "req_orient" (int32), "flip_to_orient" (bool), "offsetup", "offsetdown" (point),
	// "emptyacceptvalue", "emptyacceptsuit" (int32 per element, absent when empty),
	// "emptyonwin" (bool), "ptaddcards", "ptremovecards" (int32), then the nested "popping"
	// and "ordering" messages, each only when its record is present.
	std::unique_ptr<BMessage> Encapsulate() const;
	// Missing scalar fields keep their members' values; the accept lists and the two
	// sub-records always take the message's state (a missing field empties or removes them).
	void UnEncapsulate(const BMessage& message);

	// Deep equality, sub-records compared by content.
	bool operator==(const pile_props& other) const;

	std::string IDstring = "untitled";
	std::string dealstring;
	int32 req_orient = kNoPreference; // kFaceUp, kFaceDown; anything else means no preference
	bool flip_to_orient = false;      // turn arriving cards to req_orient instead of testing them
	BPoint offsetup{10.0f, 10.0f};    // offset from a face-up card beneath
	BPoint offsetdown{2.0f, 3.0f};    // offset from a face-down card beneath
	std::vector<int32> emptyacceptvalue;
	std::vector<int32> emptyacceptsuit;
	bool emptyonwin = false;
	int32 ptaddcards = 0;
	int32 ptremovecards = 0;
	std::unique_ptr<card_pop_prop> popping; // none: no popping
	std::unique_ptr<order_props> ordering;  // none: no ordering
};
