// The four-character codes of transmission rules: the stored enumerations of a rule's
// `behavior` and `orderingtype`, and the requests that read and write the rule table.
#pragma once

#include "SupportDefs.h"

// `behavior`: how a group of cards is dragged. Stored and edited; play does not read it.
inline constexpr int32 kBlockDragging = int32(FourCC("BlkD"));
inline constexpr int32 kFriendlyCleanDragging = int32(FourCC("UFCD"));
inline constexpr int32 kFriendlyMessyDragging = int32(FourCC("UFMD"));

// `orderingtype`: which ordering the moved cards keep among themselves.
inline constexpr int32 kOrderingNone = int32(FourCC("ONne"));
inline constexpr int32 kOrderingOfSender = int32(FourCC("OSnd"));
inline constexpr int32 kOrderingOfReceiver = int32(FourCC("ORcv"));
inline constexpr int32 kOrderingOwn = int32(FourCC("OSme"));

// Requests on the rule table, answered by every pile.
inline constexpr uint32 kRuleRequest = FourCC("RlRq");
inline constexpr uint32 kRuleUpdate = FourCC("RlUp");
inline constexpr uint32 kRuleSave = FourCC("RlSv");
inline constexpr uint32 kRuleLoad = FourCC("RlLd");
