#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <string>

// Deletions of user files and folder trees. Symbolic links are removed as links and never
// followed, so nothing outside the named tree is touched; a user path is resolved like a
// read (mm_file_system.h), so a link in the user folder cannot lead a delete out of it.

// Without `tree`, deletes one file (not a folder). With it, deletes the file or the whole
// folder tree (where a desktop would send it to a recycle bin). True on success. Takes no
// lock.
bool file_delete(const std::u16string& path, bool tree);
// file_delete under the file-system lock.
bool file_delete_locked(mm_file_system& file_system, const std::u16string& path, bool tree);
// file_delete on a path relative to the user data folder. A path that leaves the folder or
// names the folder itself deletes nothing.
void user_file_delete(mm_file_system& file_system, const mm_string& path, bool tree);

// Under the lock, deletes everything it can in the folder tree and then the folder, which
// stays when anything in it stays. Failures are skipped. An empty path and any folder whose
// path is longer than 257 characters are left alone.
void file_directory_delete_recursive(mm_file_system& file_system, const std::u16string& path);
// The same on a folder relative to the user data folder (never the folder itself).
void user_directory_delete(mm_file_system& file_system, const mm_string& path);

// Deletes the entry `name` of the open folder `folder`: a folder with everything in it, a
// file or a link as itself. Trees deeper than 256 folders keep their deepest levels. Takes
// no lock.
void file_delete_tree_at(int folder, const char* name);
