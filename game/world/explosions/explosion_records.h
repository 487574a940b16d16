#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// The shock front of a meteor impact or an explosion, grown once per world tick from its
// centre at the speed of sound.
struct meteor_impact
{
    // Ticks a new record has left: it runs this many ticks and one more.
    static constexpr int32_t start_countdown = 270;
    static constexpr float max_magnitude = 10.0f;

    mm_vec3_f64 position;
    float magnitude = 0.0f;
    int32_t countdown = start_countdown;
    // Seconds since the impact.
    float age = 0.0f;
    // The shake a listener feels when the front reaches it.
    float shake_strength = 1.0f;
    // Of the front, metres.
    float radius = 0.0f;
    // The shake at the centre.
    float base_strength = 1.0f;
    // Set by the session tick once the front has reached the local character.
    uint8_t felt = 0;
    // Sound bank slots of the blast heard near and far.
    uint32_t near_sound = 0;
    uint32_t far_sound = 0;
};

// A lit bomb counting down on the host.
struct bomb_fuse
{
    // A fuse lit this short goes off in the sixth tick after.
    static constexpr int32_t lit_fuse = 5;
    static constexpr uint16_t lit_tag = 0xFFFF;

    // The bomb's dynamic object.
    uint32_t object_id = 0;
    // Ticks left.
    int32_t fuse = lit_fuse;
    // Copied into the detonation.
    uint16_t tag = lit_tag;
};
