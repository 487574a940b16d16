#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

// A set of object pointers (not owned) kept in a queue in strictly ascending address
// order, compared at full pointer width. Finds are binary searches; an insert sinks the new
// pointer from the back to its place. To remove, owners find the position and erase it
// from the queue, which keeps the order.
template <typename T>
class mm_pointer_set
{
public:
    mm_queue<T*> queue;

    bool contains(const T* p) const
    {
        uint32_t index;
        return find(p, index);
    }

    // On a hit writes p's position from the head; on a miss leaves index alone.
    bool find(const T* p, uint32_t& index) const
    {
        if (queue.empty())
            return false;
        uintptr_t key = address(p);
        uint32_t lo = 0;
        uint32_t hi = queue.size() - 1;
        while (lo <= hi)
        {
            uint32_t mid = lo + (hi - lo) / 2;
            uintptr_t e = address(queue.get(mid));
            if (key == e)
            {
                index = mid;
                return true;
            }
            if (key < e)
            {
                // Stops before hi would wrap below 0.
                if (mid <= lo)
                    return false;
                hi = mid - 1;
            }
            else
            {
                if (mid >= hi)
                    return false;
                lo = mid + 1;
            }
        }
        return false;
    }

    void insert(T* p)
    {
        if (contains(p))
            return;
        queue.push_back(p);
        for (uint32_t i = queue.size() - 1; i > 0; --i)
        {
            if (address(queue.get(i)) >= address(queue.get(i - 1)))
                break;
            queue.swap_elements(i, i - 1);
        }
    }

private:
    static uintptr_t address(const T* p) { return reinterpret_cast<uintptr_t>(p); }
};
