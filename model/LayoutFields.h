// The fields of layout and game files, and the checks of them that every reader makes: the
// main window before it opens a file, `pelkor-layout check` when it says whether the game
// opens one, and the solver's reader of layouts. Sharing them keeps the three agreeing on
// what a file holds and on the reason they give when it holds something else.
//
// A layout file's message has the code LySv, "numpiles" (int16; a missing field counts as 0),
// a rule section of "numpiles" x "numpiles" rule messages under "rule" (none for an empty
// layout), the rule of cell (to, from) at index from + numpiles * to, and one "Pile" archive
// per pile in play-field order. A game file's has the code GmSv, "numpiles" and the "Pile"
// archives last pile first; it has no rule section.
#pragma once

#include "Message.h"
#include "Result.h"
#include "SupportDefs.h"

#include <string>
#include <string_view>

inline constexpr uint32 kLayoutFileCode = FourCC("LySv");
inline constexpr uint32 kGameFileCode = FourCC("GmSv");

// A message code as a reason names it: 'LySv' when its four bytes are printable, else its
// number.
std::string CodeName(uint32 code);
// The count with the word for one or for many: "1 pile", "3 piles".
std::string Plural(int64 count, const char* one, const char* many);

// The number of values of a field, 0 when it is missing; a field of another type fails, the
// reason naming the field, the type it should have (`typeName`) and the one it has.
Result<int32> CountOf(const BMessage& message, const char* name, type_code type,
                      const char* typeName);

// Why a file whose bytes do not unflatten holds no layout or game, told from its first bytes
// (`start`: the whole header, when the file is that long) and its size in bytes.
std::string NoMessageReason(std::string_view start, uint64 fileSize);

// The pile count of a layout or game file. It is an int16 in the file, as in the piles'
// shared state: a wider field would ask for more piles than the game can make, and a negative
// one for none that make sense, so both fail.
Result<int16> PileCount(const BMessage& file);

// The number of rules in a layout's rule section once it has one for every ordered pair of
// `numpiles` piles, so that each pile's rules are the file's own and the table built from it
// has exactly the cells the file describes; otherwise why it has not.
Result<int32> RuleCount(const BMessage& layout, int16 numpiles);
