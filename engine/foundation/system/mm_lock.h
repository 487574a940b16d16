#pragma once

#include <mutex>

// Locks the mutex; it is unlocked when the returned lock is released or destroyed.
inline std::unique_lock<std::mutex> lock_mutex_unique(std::mutex& mutex)
{
    return std::unique_lock<std::mutex>(mutex);
}
