#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <memory>
#include <mutex>

// A locked FIFO of owned records that hands them from one thread to another. A record
// pushed is owned by the queue until popped; records left at destruction are deleted.
// `lock_t` is any lock with lock() and unlock(): a plain mutex, or the fair ticket lock
// where threads must take turns in arrival order.
template <typename T, typename lock_t = std::mutex>
class mm_queue_locked
{
public:
    mm_queue_locked() = default;
    ~mm_queue_locked()
    {
        while (!queue.empty())
            delete queue.pop_front();
    }
    mm_queue_locked(const mm_queue_locked&) = delete;
    mm_queue_locked& operator=(const mm_queue_locked&) = delete;

    // Takes the record; the caller's pointer becomes null. Null is ignored.
    void push(T*& record)
    {
        if (record == nullptr)
            return;
        std::lock_guard<lock_t> held(guard);
        queue.push_back(record);
        record = nullptr;
    }

    void push(std::unique_ptr<T> record)
    {
        T* raw = record.release();
        push(raw);
    }

    // Empty: returns false and leaves the caller's record alone. Otherwise deletes the
    // record the caller held, hands over the front record and returns true.
    bool try_pop(T*& record)
    {
        T* front;
        {
            std::lock_guard<lock_t> held(guard);
            if (queue.empty())
                return false;
            front = queue.pop_front();
        }
        // Deleted outside the lock: a record's destructor may be slow.
        delete record;
        record = front;
        return true;
    }

    // The ring's state at this moment (slots, records held, the front's slot), each read
    // under the lock: another thread may change it right after.
    uint32_t get_capacity()
    {
        std::lock_guard<lock_t> held(guard);
        return queue.get_capacity();
    }
    uint32_t size()
    {
        std::lock_guard<lock_t> held(guard);
        return queue.size();
    }
    uint32_t get_head()
    {
        std::lock_guard<lock_t> held(guard);
        return queue.get_head();
    }

private:
    mm_queue<T*> queue; // owns its pointees
    lock_t guard;
};
