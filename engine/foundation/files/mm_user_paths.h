#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string>

// In the operations that take a root kind for a source, kind 4 names the user data folder
// (in mm_file_system it names nothing).
constexpr uint8_t mm_file_root_user_data = 4;

// The folder that holds everything the player makes and keeps: TIDEHOLLOW_USER_DIR when it
// is set, else $XDG_DATA_HOME/Tidehollow/, else ~/.local/share/Tidehollow/. Ends with "/";
// empty when none can be found, and user paths are then relative to the working folder.
// Read on every call.
std::u16string file_get_user_data_path();
// The same folder as UTF-8 text, for messages and system calls; empty when there is none.
mm_string file_get_user_data_path_text();
// $TMPDIR when it is an absolute path, else /tmp; ends with "/".
std::u16string file_get_temp_path();
// "<temporary folder><name>-<effective user id>/", a folder of ours with mode 0700, created
// when missing; empty when that name is taken by another user, is a link, or cannot be made.
// Processes of one user meet in it.
std::u16string private_temp_folder(const char* name);
// The staging folder of workshop uploads inside the temporary folder, private to this
// user: a folder of ours with mode 0700, created when missing. A name that another user
// took (or a link put in its place) is never used; this process then stages in a fresh
// private folder. Ends with "/"; empty when no private folder can be had.
std::u16string workshop_vehicle_temp_path();

// `path` below `folder` (a wide path ending with "/", or empty for the working folder), as
// a location confined to that folder (mm_file_system.h), so that neither ".." nor a link in
// the folder leads a read or write out of it. False, with `out` unchanged, for an absolute
// path or one with a ".." component.
bool user_path_locate(const std::u16string& folder, const mm_string& path, mm_file_location& out);
// user_path_locate in the user data folder.
bool user_file_locate(const mm_string& path, mm_file_location& out);
