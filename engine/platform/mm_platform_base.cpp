/*
 * Sleeps the calling thread for the whole timeout, ignoring any input.
 */
#include "engine/platform/mm_platform_base.h"

#include <chrono>
#include <thread>

void mm_platform_base::wait_for_input(uint32_t timeout_ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
}
