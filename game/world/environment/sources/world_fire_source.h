#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/world/effects/c_particle_effect_object.h"

#include <cstdint>

class c_particle_system;

// A fire burning in the world. It lives while some owner holds a handle to it; the
// registry's own handle does not keep it registered (see `remove_released_fires`).
// The flare object is declared after the fire object so that it goes first when the last
// handle lets go: the flare's light list must not outlive the flames it follows.
struct world_fire_source
{
    static constexpr float lit_magnitude_floor = 0.20005f;

    explicit world_fire_source(c_particle_system& particles);

    // How strongly it burns, 0 to 1.
    float magnitude = 0.0f;
    float radius = 0.0f;
    float burning_level = 0.0f;
    c_particle_effect_fire_object fire_effect;
    c_particle_effect_flare_object flare_effect;
    mm_vec3_f64 position;
    float spare_values[3] = {};
    uint8_t marked = 0;
    uint8_t lit = 1;
    uint8_t spreads = 1;
    uint8_t shows_flames = 1;
    uint8_t explosive = 0;
    uint8_t exploded = 0;
    // The magnitude at which an explosive fire goes off, and how hard.
    float explosion_threshold = 1.0f;
    float explosion_magnitude = 1.0f;
    // The vehicle it burns on; 0 for a fire of the world.
    uint32_t vehicle_id = 0;
    uint8_t spare_flag = 0;
    float spare_floats[4] = {};
    // On a vehicle: its place relative to the centre of the vehicle's local bounds.
    mm_mat4 transform;
    uint32_t spare_words[4] = {};
    // -1 until the owner gives one.
    int32_t fire_id = -1;
    // What the host's world tick last sent the players of this fire.
    float sent_magnitude = 0.0f;
    uint8_t sent_lit = 0;
};
