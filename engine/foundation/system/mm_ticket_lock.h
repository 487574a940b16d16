#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A fair lock: callers get it strictly in the order in which they asked for it. Not
// re-entrant: a thread that acquires it twice waits for itself forever.
class mm_ticket_lock
{
public:
    mm_ticket_lock() = default;
    mm_ticket_lock(const mm_ticket_lock&) = delete;
    mm_ticket_lock& operator=(const mm_ticket_lock&) = delete;

    // Waits for this caller's turn; always true.
    bool acquire();
    // Passes the turn on to the next ticket.
    void release();
    // Tickets taken and not yet released: the holder and everyone waiting behind it.
    int32_t tickets_out();

    // The same two under the standard names, so std::lock_guard and the locked queue can
    // hold it.
    void lock() { acquire(); }
    void unlock() { release(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    int32_t m_now_serving = 0;
    int32_t m_next_ticket = 0;
};

// Holds a ticket lock for a scope; release() may come early and is harmless twice.
class mm_ticket_lock_guard
{
public:
    explicit mm_ticket_lock_guard(mm_ticket_lock* lock);
    ~mm_ticket_lock_guard();
    mm_ticket_lock_guard(const mm_ticket_lock_guard&) = delete;
    mm_ticket_lock_guard& operator=(const mm_ticket_lock_guard&) = delete;

    void release();

private:
    mm_ticket_lock* m_lock;
};
