/*
 * Turns a time stamp into local text through the C library.
 */
#include "engine/ui/ui_format_date_time.h"

#include <ctime>

mm_string format_date_time(int64_t time)
{
    const std::time_t t = std::time_t(time);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return mm_string();
    char text[80];
    const std::size_t written = std::strftime(text, sizeof(text), "%d-%m-%y %H:%M", &local);
    // The buffer's contents are unspecified when strftime returns 0, so they must not be read.
    if (written == 0)
        return mm_string();
    return mm_string(text);
}
