// The orientation codes of a pile's `req_orient`. Any value other than face up or face down
// means no preference.
#pragma once

#include "SupportDefs.h"

inline constexpr int32 kFaceUp = 363;
inline constexpr int32 kFaceDown = 364;
inline constexpr int32 kNoPreference = 371;
