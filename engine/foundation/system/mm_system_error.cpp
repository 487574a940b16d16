#include "engine/foundation/system/mm_system_error.h"

#include <cstring>

mm_string system_error_text(int error)
{
    char buffer[256];
    // The GNU form: the result may point at the buffer or at a static text.
    const char* text = ::strerror_r(error, buffer, sizeof(buffer));
    return mm_string(text != nullptr ? text : "");
}
