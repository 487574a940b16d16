/*
 * Creates flares and glow lights and lets them go once nobody else uses them. add_flare() and
 * add_light() put one handle in the register's queue and return another, and drop_unheld() erases
 * the entries whose count is down to one. The flare's state plays no part in this: a burnt-out
 * flare stays listed as long as its owner holds it.
 */
#include "game/world/effects/c_flare_registry.h"

#include "engine/foundation/math/mm_random.h"

#include <algorithm>

namespace
{
template <typename T>
void flare_registry_drop(mm_queue<mm_shared_data<T>>& list)
{
    uint32_t i = 0;
    while (i < list.size())
    {
        const auto* block = list.get(i).get_block();
        // After an erase the next entry slides into slot i, so i moves on only when an entry is
        // kept. A handle without a block counts as unheld.
        if (block == nullptr || block->count.load() <= 1)
            list.erase(i);
        else
            ++i;
    }
}
} // namespace

void c_flare_registry::drop_unheld()
{
    flare_registry_drop(flares);
    flare_registry_drop(lights);
}

c_flare_record_handle c_flare_registry::add_flare(c_particle_system& particles, const mm_vec3_f64& position,
                                                  const mm_color8& colour, uint32_t state, uint8_t kind_flag,
                                                  uint8_t drift_flag, uint8_t third_flag, bool short_flag)
{
    auto* record = new c_flare_record(particles);
    record->state = state;
    record->position = position;
    record->colour = colour;
    record->kind_flag = kind_flag;
    record->drift_flag = drift_flag;
    record->third_flag = third_flag;
    const float burn = kind_flag != 0 ? 300.0f : 180.0f;
    // With the kind flag this gives 300 to 360 s, which the short flag cuts to 60 to 72 s below.
    record->burn_time = burn + math_random_float(0.0f, 0.2f) * burn;
    // The short flag shortens the fuse only of a drifting flare; without drift it is 0.2 to 0.24 s
    // either way.
    const float fuse = drift_flag != 0 ? (short_flag ? 2.0f : 4.0f) : 0.2f;
    record->fuse_time = fuse + math_random_float(0.0f, 0.2f) * fuse;
    if (short_flag)
        record->burn_time *= 0.2f;
    c_flare_record_handle held;
    held.reset(record);
    flares.push_back(held);
    return held;
}

mm_shared_data<flare_glow_light> c_flare_registry::add_light(const mm_vec3_f64& position, const mm_color8& colour)
{
    mm_shared_data<flare_glow_light> held;
    auto* light = new flare_glow_light();
    light->position = position;
    // Starts equal to the position, so a new light shows no movement from the tick before.
    light->previous_position = position;
    light->colour = colour;
    light->light_colour = flare_glow_colour(colour);
    held.reset(light);
    lights.push_back(held);
    return held;
}

mm_vec3 flare_glow_colour(const mm_color8& colour)
{
    const int32_t r = colour.r;
    const int32_t g = colour.g;
    const int32_t b = colour.b;
    const int32_t high = std::max({r, g, b});
    const int32_t low = std::min({r, g, b});
    int32_t hue = 0;
    int32_t saturation = 0;
    // Black and greys skip the divisions by high and range; hue and saturation stay 0, which at
    // full value gives white light.
    if (high > 0 && high != low)
    {
        const int32_t range = high - low;
        saturation = range * 255 / high;
        // Each branch covers about a third of the 0 to 255 hue circle. Orange (255, 128, 0) has
        // range 255 and hue 43 × 128 / 255 = 21.
        if (high == r)
            hue = 43 * (g - b) / range;
        else if (high == g)
            hue = 85 + 43 * (b - r) / range;
        else
            hue = 171 + 43 * (r - g) / range;
        // Wraps a negative hue round the circle: magenta (255, 0, 255) gives -43, which becomes
        // 213.
        hue &= 255;
    }
    mm_color8 full;
    math_color8_from_hsv(full, float(hue) / 255.0f, float(saturation) / 255.0f, 1.0f);
    return {float(full.r) / 255.0f, float(full.g) / 255.0f, float(full.b) / 255.0f};
}
