/*
 * Prints messages to stderr, flushed at once, and copies the text to a log sink when one is set.
 */
#include "engine/platform/mm_message_box.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdio>

namespace
{
mm_log_output* message_log = nullptr;
}

void platform_message_box(const char* text)
{
    if (text == nullptr)
        text = "";
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    if (message_log != nullptr)
    {
        // A whole line, whichever sink takes it.
        mm_string line(text);
        line.push_back('\n');
        message_log->write(log_level_file, line.c_str());
    }
}

void platform_message_box_titled(const char* title, const char* text)
{
    // The title goes to stderr only; the log sink receives just the text.
    std::fprintf(stderr, "%s\n", title == nullptr ? "" : title);
    platform_message_box(text);
}

void platform_set_message_log(mm_log_output* log)
{
    // The pointer is kept, so the sink must be unset before it is destroyed.
    message_log = log;
}
