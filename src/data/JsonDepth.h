#pragma once
// The one limit on how deeply a JSON text read from outside may nest, and its
// check; every reader of such texts asks it before parsing.
#include <string>
#include <string_view>

namespace tovran {

// The deepest nesting of lists and objects accepted in a JSON text that comes
// from outside the program: content tables, saved records, server replies.
// Real documents stay near 10 levels. A deeper text is refused before it is
// parsed, so no deeply nested value (whose building and freeing recurse) is
// ever made.
inline constexpr int kMaxJsonDepth = 64;

// Whether the text nests lists and objects no deeper than kMaxJsonDepth;
// brackets inside strings do not count.
bool JsonNestingWithin(std::string_view text);
// The same; when the text is deeper, one warning line says that `what` was
// refused.
bool JsonNestingAllowed(std::string_view text, std::string_view what);
// "nested deeper than 64 levels", for readers that write their own line.
std::string JsonNestingFault();

}  // namespace tovran
