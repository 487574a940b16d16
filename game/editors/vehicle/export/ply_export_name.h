#pragma once

#include "engine/foundation/text/mm_string.h"

// Whether an export name may become a file name under "export/": not blank, no folder
// separator or control character, and not "." or "..", so it can name nothing outside.
bool ply_export_name_allowed(const mm_string& name);
