// An ordering rule: which differences of value and of suit a card laid on another may have.
// A difference is the laid card's index minus the index of the card beneath it; a card fits
// only when its value difference is in `valuesteps` and its suit difference in `suitsteps`.
#pragma once

#include "SupportDefs.h"

#include <memory>
#include <vector>

class BMessage;

class order_props {
public:
	// The order props message: "cyclesuits" and "cyclevalues" (bool), then "valuesteps" and
	// "suitsteps" (int32, one value per step, each absent when its list is empty).
	std::unique_ptr<BMessage> Encapsulate() const;
	// A missing flag keeps its value; the step lists always take the message's lists.
	void UnEncapsulate(const BMessage& message);

	bool operator==(const order_props&) const = default;

	bool cyclesuits = false;  // suit differences are taken modulo the number of suits
	bool cyclevalues = false; // value differences are taken modulo the number of values
	std::vector<int32> valuesteps;
	std::vector<int32> suitsteps;
};
