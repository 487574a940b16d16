#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/effects/c_flare_record.h"

#include <cstdint>

class c_particle_system;

// A world light that glows in a colour's hue at full brightness.
struct flare_glow_light
{
    mm_vec3_f64 position;
    // Where it was the tick before (it moves with its glowstick).
    mm_vec3_f64 previous_position;
    mm_color8 colour{};
    // 0 to 1 per channel.
    mm_vec3 light_colour{};
    // The remaining-life factor, 1 to 0.
    float factor = 1.0f;
    // 0 to 1: a light of a glowstick comes up slowly.
    float intensity = 0.0f;
};

// The world's launched flares and glow lights. The register keeps one reference to each
// and hands the owner a second; a record nobody else holds is dropped.
class c_flare_registry
{
public:
    mm_queue<c_flare_record_handle> flares;
    mm_queue<mm_shared_data<flare_glow_light>> lights;

    // Every tick: drops the records only the register holds, keeping the others' order.
    void drop_unheld();
    // A new flare whose glow emits into the system's flare lists. Its burn lasts 300 s (kind
    // flag) or 180 s and its fuse 0.2 s, or 4 s drifting (2 s short), each up to a fifth
    // longer at random; a short flare burns a fifth as long.
    c_flare_record_handle add_flare(c_particle_system& particles, const mm_vec3_f64& position,
                                    const mm_color8& colour, uint32_t state, uint8_t kind_flag, uint8_t drift_flag,
                                    uint8_t third_flag, bool short_flag);
    mm_shared_data<flare_glow_light> add_light(const mm_vec3_f64& position, const mm_color8& colour);
};

// The colour's hue and saturation (the byte form of HSV) at full value.
mm_vec3 flare_glow_colour(const mm_color8& colour);
