#pragma once
// A quick reader for the saved texts this program writes itself: compact
// JSON with plain ASCII strings. It builds the very tree the full parser
// builds, without the full parser's bookkeeping (positions and token copies
// for error messages), and refuses every text outside that plain form: an
// escape, a byte outside printable ASCII in a string, a number that does not
// fit exactly, anything that is not JSON. A refused text is for the full
// parser, which then gives either the same tree or its own error.
#include <string_view>

#include "data/JsonReader.h"

namespace tovran {

// The tree of `text` in `out` and true; false (with `out` unspecified) when
// the text is not of the plain form or nests deeper than kMaxJsonDepth (which
// is refused before any deeper value is made). A text it takes is within the
// nesting limit: the brackets of its plain strings never count.
bool ReadPlainJson(std::string_view text, Json& out);

}  // namespace tovran
