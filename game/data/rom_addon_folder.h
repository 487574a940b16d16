#pragma once

#include "engine/foundation/text/mm_string.h"

// The game's own addons lie in the read-only data's "data/missions". The new-game choice
// names such a folder with this machine's prefix of that root; saves and a loaded world
// name it relative to the root, which holds on any machine.

// The folder relative to the read-only data ("data/missions/<name>") when `folder` is one
// below its addons with this machine's prefix, with no "." or ".." component; else empty.
mm_string rom_addon_folder_relative(const mm_string& folder);
// The relative folder with this machine's prefix; empty when it is not one below the
// read-only data's addons.
mm_string rom_addon_folder_resolved(const mm_string& relative);
