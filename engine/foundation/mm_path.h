#pragma once

#include "engine/foundation/mm_string.h"

// Paths inside the engine use "/" only. A path that comes from a file, a script or a peer
// is joined to a root only when it cannot leave it.

// Every backslash becomes "/".
void path_to_forward_slashes(mm_string& path);
// True for a relative path without a ".." component and without zero bytes, read with
// either slash as separator.
bool path_is_confined(const mm_string& path);
// out = root + "/" + relative, with forward slashes. False, with `out` unchanged, when
// the relative path is not confined.
bool path_join_confined(const mm_string& root, const mm_string& relative, mm_string& out);
