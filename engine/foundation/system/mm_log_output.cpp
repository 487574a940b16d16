/*
 * Forwards log lines to one replaceable sink held in an atomic pointer. Replacing the sink does
 * not wait for a write already using the old one.
 */
#include "engine/foundation/system/mm_log_output.h"

#include <atomic>

namespace
{
std::atomic<mm_log_output*> current_log_output{nullptr};
}

void log_output_set_current(mm_log_output* output)
{
    current_log_output.store(output);
}

mm_log_output* log_output_get_current()
{
    return current_log_output.load();
}

void log_output_write(int32_t level, const char* text)
{
    // Loaded once, so the null test and the call use the same sink.
    if (mm_log_output* output = current_log_output.load())
        output->write(level, text == nullptr ? "" : text);
}
