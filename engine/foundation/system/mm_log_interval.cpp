/*
 * Lets one occurrence through per interval and counts the rest.
 */
#include "engine/foundation/system/mm_log_interval.h"

#include "engine/foundation/system/mm_clock.h"

bool mm_log_interval::pass(uint32_t& count)
{
    const uint32_t now = clock != nullptr ? clock() : get_time_ms();
    ++held_;
    // Unsigned subtraction survives the clock's wrap. Calls at 0, 400 and 1000 ms pass with count
    // 1, are held back, and pass with count 2.
    if (started_ && now - last_ms_ < interval_ms)
        return false;
    started_ = true;
    last_ms_ = now;
    count = held_;
    held_ = 0;
    return true;
}
