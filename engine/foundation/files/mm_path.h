#pragma once

#include "engine/foundation/text/mm_string.h"

#include <string_view>

// Paths inside the engine use "/" only. A path that comes from a file, a script or a peer
// is joined to a root only when it cannot leave it.

// Every backslash becomes "/".
void path_to_forward_slashes(mm_string& path);
// True for a relative path without a ".." component and without zero bytes, read with
// either slash as separator.
bool path_is_confined(const mm_string& path);
// A wide path as UTF-8 with forward slashes. False, with `out` unchanged, when it holds a
// zero character: the system would read only the part before it.
bool path_from_wide(std::u16string_view wide, mm_string& out);
// True when some component of the relative path is neither empty nor ".", so that joined
// to a folder it names something inside it rather than the folder itself.
bool path_has_name(const mm_string& path);
// True when the path's last component (after its last slash of either kind) is neither
// empty nor "." nor "..": the path names a file in a folder rather than a folder.
bool path_names_file(const mm_string& path);
