// The input-mask filter of a single-line edit field: what remains of the
// text is a chain of non-empty matches of the mask, each starting where the
// one before it ended, cut to the field's maximum length. The edit field
// reads its text and caret, calls this, and sets the text and an empty
// selection at the caret when it answers true.
#pragma once

#include <cstddef>
#include <string>

#include "platform/rw/rwregexp.h"

// mask may be null (no mask: only the length is enforced). caret is the
// selection's start. Answers true when the text or caret changed.
bool rwFilterMaskedText(const RWCRegexp* mask, std::string& text, size_t& caret, size_t maxLength);
