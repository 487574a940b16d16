/*
 * Stores short-lived noises, handing out new records to fill and ageing them out.
 */
#include "game/world/environment/sources/world_noise_list.h"

// The reference points into the list, so fill it before the list changes again.
world_noise_record& world_noise_list::append()
{
    records.push_back(world_noise_record{});
    return records.get(records.size() - 1);
}

void world_noise_list::tick()
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < records.size(); ++i)
    {
        world_noise_record record = records.get(i);
        // A record of age 64 reaches 65 here and is dropped; the kept ones close up in their old
        // order.
        if (++record.age >= lifetime_ticks)
            continue;
        records.get(kept++) = record;
    }
    while (records.size() > kept)
        records.pop_back();
}
