#pragma once

#include "engine/foundation/text/mm_string.h"

// The system's text for an errno value ("Permission denied"), safe on any thread.
mm_string system_error_text(int error);
