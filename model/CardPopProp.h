// A pile's card-popping settings. They are edited, stored and carried with the pile's
// properties; play does not act on them.
#pragma once

#include "SupportDefs.h"

#include <memory>
#include <string>

class BMessage;

class card_pop_prop {
public:
	// The "popping" message: "numtimes", "numcards" (int32) and "toID" (string), in that order.
	std::unique_ptr<BMessage> Encapsulate() const;
	// A missing field keeps its member's value.
	void UnEncapsulate(const BMessage& message);

	bool operator==(const card_pop_prop&) const = default;

	std::string toID; // the ID of the pile that cards pop to
	int32 numtimes = -1;
	int32 numcards = 1;
};
