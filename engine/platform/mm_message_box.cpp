#include "engine/platform/mm_message_box.h"

#include "engine/foundation/mm_log_output.h"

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
        message_log->write(0, text);
}

void platform_set_message_log(mm_log_output* log)
{
    message_log = log;
}
