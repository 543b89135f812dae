// Lists of int32 in a message: one value per list element under one name, in list order.
#pragma once

#include "SupportDefs.h"

#include <vector>

class BMessage;

// Adds nothing for an empty list, so that the field is absent.
void AddInt32List(BMessage& message, const char* name, const std::vector<int32>& list);

// The int32 values at index 0, 1, 2, ... up to the first missing one; empty when the field is
// missing or of another type.
std::vector<int32> FindInt32List(const BMessage& message, const char* name);
