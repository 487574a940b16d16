#include "game/vehicle/group/name_count_list.h"

void name_count_list_add(mm_queue<name_count>& list, const mm_string& name, int32_t n)
{
    for (uint32_t i = 0; i < list.size(); ++i)
    {
        name_count& entry = list.get(i);
        if (entry.name.equals(name))
        {
            // Wraps like the 32-bit count it is, without signed overflow.
            entry.count = int32_t(uint32_t(entry.count) + uint32_t(n));
            return;
        }
    }
    name_count* added = list.emplace_back();
    added->name = name;
    added->count = n;
}
