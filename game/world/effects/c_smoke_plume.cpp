/*
 * Runs a smoke plume one tick at a time: an update may add a puff at the source, then ages, drifts
 * and resizes the puffs and drops those that have shrunk away. New puffs join at the back of the
 * queue, so the front holds the oldest, and the surplus rule counts on that order. The emission
 * flags change after the spawn step, so a source that goes under water or runs out of ticks stops
 * smoking from the next update.
 */
#include "game/world/effects/c_smoke_plume.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float plume_two_pi = 6.28318530717958647692f;
constexpr float plume_vanish_scale = 0.2f;

uint8_t plume_byte(float unit)
{
    // The unit must lie within 0 to 1, as a float beyond the byte's range has no defined
    // conversion. Fractions are cut, not rounded: 0.5 gives 127.
    return uint8_t(unit * 255.0f);
}

void plume_rebuild_transforms(c_smoke_plume::puff& p)
{
    // Saved before the rebuild, so that the two transforms span one tick of movement.
    p.transform_prev = p.transform;
    p.scale_matrix = mm_mat4{};
    math_mat4_set_scale(p.scale_matrix, p.scale.x, p.scale.y, p.scale.z);
    p.transform = math_mat4_f64_from_mat4(math_mat4_mul(p.rotation_scale, p.scale_matrix));
    // Set last and in double precision, so the single-precision product above never rounds the
    // world position.
    math_mat4_f64_translation(p.transform) = p.position;
}

} // namespace

void c_smoke_plume::spawn_puff(puff& record, const mm_vec3_f64& source) const
{
    const mm_vec3 linear = color_srgb_to_linear(float(colour[0]) / 255.0f, float(colour[1]) / 255.0f,
                                                float(colour[2]) / 255.0f);
    // Red sits in the lowest byte and alpha in the highest: linear 1, 0, 0 packs as 0xff0000ff.
    record.colour = uint32_t(plume_byte(linear.x)) | uint32_t(plume_byte(linear.y)) << 8 |
                    uint32_t(plume_byte(linear.z)) << 16 | 0xff000000u;
    record.colour_dark = 0xff000000u;

    record.drawn_size.x = 0.03f + math_random_float(0.0f, 1.0f) * 0.02f;
    record.drawn_size.y = 0.03f + math_random_float(0.0f, 1.0f) * 0.02f;
    record.drawn_size.z = 0.03f + math_random_float(0.0f, 1.0f) * 0.02f;
    record.scale = {0.03f, 0.03f, 0.03f};

    record.drift.x = math_random_float(0.0f, 1.0f) * 0.11f - 0.01f;
    record.drift.y = math_random_float(0.0f, 1.0f) * 0.06f + 0.16f;
    record.drift.z = math_random_float(0.0f, 1.0f) * 0.11f - 0.01f;

    record.lifetime = math_random_float(0.0f, 1.0f) * 150.0f + 150.0f;
    record.age = 0.0f;

    mm_mat3 turn_vertical;
    mm_mat3 turn_view;
    // Draws below 1 keep both turns within [0, 2 pi).
    math_mat3_rotation_y(turn_vertical, std::fmod(math_random_float(0.0f, 1.0f) * plume_two_pi, plume_two_pi));
    math_mat3_rotation_z(turn_view, std::fmod(math_random_float(0.0f, 1.0f) * plume_two_pi, plume_two_pi));
    record.rotation_scale = mm_mat4{};
    math_mat4_set_rotation(record.rotation_scale, math_mat3_mul(turn_vertical, turn_view));
    record.position = source;
    plume_rebuild_transforms(record);
    // The rebuild copied whatever transform the record held before; a new puff has no past, so
    // both start out equal.
    record.transform_prev = record.transform;
}

void c_smoke_plume::update(const c_world_clock& clock, const c_scene_clouds& clouds, const c_vehicle_world_ocean& ocean)
{
    const float dt = float(clock.get_rate());
    if (emitting != 0 && underwater == 0 && puffs.size() < max_puffs)
        spawn_puff(*puffs.emplace_back(), source_position);

    const float flicker = math_random_float(0.0f, 1.0f) * 3.0f + 4.5f;
    if (light != nullptr)
        light->intensity = flicker;

    underwater = source_position.y < ocean.get_surface_height(source_position) ? 1 : 0;

    if (counted != 0)
    {
        // The spawn step has already run, so a count of 3 allows four spawning updates: three that
        // count down to 0 and one that finds 0 and stops.
        if (ticks_left == 0)
            emitting = 0;
        else
            ticks_left -= 1;
    }

    if (light != nullptr)
        light->set_position(nullptr, source_position.x, source_position.y, source_position.z);

    for (uint32_t i = 0; i < puffs.size();)
    {
        puff& p = puffs.get(i);
        p.age += dt;
        // Surplus puffs (oldest first) are aged out. Raising to the lifetime, never resetting
        // to it, lets them pass it and shrink away rather than stand at it for ever.
        if (puffs.size() > max_puffs && i < puffs.size() - max_puffs)
            p.age = std::max(p.age, p.lifetime);

        // Climbs from 0.1 at age 0 to 2.1 at the end of the lifetime, so older puffs move faster.
        const float b = 2.0f * p.age / p.lifetime + 0.1f;
        p.position.x += double(clouds.wind_x * b * p.drift.x * dt);
        p.position.y += double(p.drift.y * b);
        p.position.z += double(clouds.wind_z * b * p.drift.z * dt);

        if (p.age > p.lifetime)
        {
            // At 2% an update, an axis of 1 falls below the vanishing scale of 0.2 on the 80th
            // shrink.
            p.scale.x *= 0.98f;
            p.scale.y *= 0.98f;
            p.scale.z *= 0.98f;
            if (p.scale.x < plume_vanish_scale || p.scale.y < plume_vanish_scale || p.scale.z < plume_vanish_scale)
            {
                // The next puff now has this index, so it must not advance.
                puffs.erase(i);
                continue;
            }
        }
        else
        {
            const float growth = std::sqrt(p.age / p.lifetime) * 0.02f;
            p.scale.x += math_random_float(0.0f, 1.0f) * growth;
            p.scale.y += math_random_float(0.0f, 1.0f) * growth;
            p.scale.z += math_random_float(0.0f, 1.0f) * growth;
            // Copied only during growth, so drawn_size stays at its last grown value while scale
            // shrinks.
            p.drawn_size = p.scale;
        }
        plume_rebuild_transforms(p);
        ++i;
    }
}
