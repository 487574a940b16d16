#pragma once

#include <cstdint>
#include <utility>

// Sorts the logical elements lo to hi (inclusive) of a draw list by ascending float key,
// in place: a quicksort on the middle element's key. Works on any container indexed by
// logical position (a ring deque, a vector); key(item) returns the item's sort key. Items
// are swapped as whole records; nothing is allocated. Equal keys may end in any order.
//
// Of the two sides of a partition only the smaller recurses and the larger loops, so the
// stack depth stays logarithmic whatever the keys. The two sides are independent, so the
// order in which they are sorted does not change the result.
template <typename Items, typename Key>
void draw_list_sort_items(Items& items, uint32_t lo, uint32_t hi, Key key)
{
    while (lo < hi)
    {
        const float pivot = key(items[lo + (hi - lo) / 2]);
        uint32_t i = lo;
        uint32_t j = hi;
        while (i <= j)
        {
            while (pivot > key(items[i]))
                ++i;
            while (key(items[j]) > pivot && j != 0)
                --j;
            if (i < j)
            {
                using std::swap;
                swap(items[i], items[j]);
                ++i;
                --j;
            }
            else
            {
                if (i == j)
                {
                    ++i;
                    if (j != 0)
                        --j;
                }
                break;
            }
        }

        bool lower = lo < j;
        bool upper = i < hi;
        if (lower && upper)
        {
            if (j - lo < hi - i)
            {
                draw_list_sort_items(items, lo, j, key);
                lo = i;
            }
            else
            {
                draw_list_sort_items(items, i, hi, key);
                hi = j;
            }
        }
        else if (lower)
            hi = j;
        else if (upper)
            lo = i;
        else
            return;
    }
}
