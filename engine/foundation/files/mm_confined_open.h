#pragma once

#include "engine/foundation/files/mm_file_handle.h"

#include <string>
#include <sys/types.h>

// Opening files by a path below a root folder so that no step of the path leads out of it.
// A path is only a string check away from ".." and absolute paths; a symbolic link planted
// inside the folder (by a downloaded vehicle, an unpacked addon, a damaged install) would
// still lead anywhere, so the path is resolved by the kernel with RESOLVE_BENEATH, or, where
// the kernel lacks that, one component at a time without following any link.

// Opens `relative` (forward slashes) below the open folder `root` with open(2)'s `flags`
// (O_CLOEXEC is added). An absolute path, a ".." that climbs above the root and a link whose
// target lies outside it fail (errno EXDEV or ELOOP). A link that stays inside is followed
// when `follow_links` is set; without it every link fails. An empty path opens the root.
mm_file_handle confined_open(int root, const char* relative, int flags, mode_t mode = 0, bool follow_links = true);

// Opens, as an O_PATH folder, the folder below `root` that holds the last component of
// `relative`, whose name goes to `name`; with `create` the missing folders are made on the
// way. Fails with EINVAL, after making the folders, when the last component names no entry
// ("", ".", "..", a trailing slash), so a path that means a folder never reaches a write or
// a delete of a file.
mm_file_handle confined_open_parent(int root, const char* relative, bool create, std::string& name);

// With `walk` set every later resolution walks the components itself, as it does on a
// kernel without openat2; lets the tests run the fallback on any kernel.
void confined_open_force_walk(bool walk);
