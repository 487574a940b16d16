#pragma once

#include "engine/foundation/text/mm_string.h"

// Whether an upload's title names the vehicle: after lower-casing and keeping only the
// letters a to z, some letter is left and the placeholder reduced the same way does not
// appear in it as a subsequence (its letters in order, gaps allowed), so neither a title of
// digits nor the placeholder with a few letters added passes.
bool workshop_title_allowed(const mm_string& title, const mm_string& placeholder);
