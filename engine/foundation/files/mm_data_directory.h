#pragma once

#include "engine/foundation/text/mm_string.h"

// The installed game's data folder, which holds "rom/" and "system/": the environment
// variable TIDEHOLLOW_DATA when it is set, else the folder of the executable. No trailing
// slash.
mm_string data_directory();
