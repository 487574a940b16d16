/*
 * Serves callers in ticket order: acquire takes the next number and sleeps until the serving
 * counter reaches it, and release advances that counter.
 */
#include "engine/foundation/system/mm_ticket_lock.h"

bool mm_ticket_lock::acquire()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    int32_t ticket = m_next_ticket++;
    // Waiting gives up m_mutex, so others can still take tickets or release.
    m_condition.wait(lock, [&] { return ticket == m_now_serving; });
    return true;
}

void mm_ticket_lock::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_now_serving;
    }
    // Only the holder of the next ticket may go on, so every waiter rechecks its own.
    m_condition.notify_all();
}

int32_t mm_ticket_lock::tickets_out()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_next_ticket - m_now_serving;
}

mm_ticket_lock_guard::mm_ticket_lock_guard(mm_ticket_lock* lock) : m_lock(lock)
{
    m_lock->acquire();
}

mm_ticket_lock_guard::~mm_ticket_lock_guard()
{
    release();
}

void mm_ticket_lock_guard::release()
{
    if (m_lock == nullptr)
        return;
    m_lock->release();
    // Cleared so the destructor does not advance the turn again after an early release.
    m_lock = nullptr;
}
