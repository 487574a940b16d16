#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_vehicle_compartment;

// Records that sensing blocks publish in the world's source registry, or read from it.
// Blocks hold entries through shared handles; the registry keeps them listed and the world
// fills what the blocks read back.

// Where a laser beam lands this tick; light point sensors look for these.
struct vehicle_world_laser_point
{
    mm_vec3_f64 position;
    int32_t channel = 0;
    bool infrared = false;
};

// A point radars see with a strength of its own (no physics object).
struct vehicle_world_radar_point_source
{
    mm_vec3_f64 position;
    float value = 0.0f;
};

// Something radars see without a physics object of its own.
struct vehicle_world_radar_reflector
{
    mm_vec3_f64 position;
    float size = 0.0f;
};

// A transponder's beacon, shared by every handle made for the same block place.
struct vehicle_world_transponder
{
    // The body id of an entry saved for the whole vehicle, which its block takes over.
    static constexpr uint32_t whole_vehicle = 0xFFFFFFFFu;

    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    bool active = false;
    mm_vec3_f64 position;
};

// A mic's ear: the world puts what it hears into the ring of samples, oldest at `ring_start`.
struct vehicle_world_audio_listener
{
    mm_queue<float> samples;
    uint32_t ring_start = 0;
    mm_vec3_f64 position;
    bool enabled = false;
};

// A speaker's sound; the world sets `heard` when a mic picks it up.
struct vehicle_world_audio_source
{
    static constexpr float default_range = 20.0f;

    mm_queue<float> samples;
    float range = default_range;
    float level = 0.0f;
    mm_vec3 position{};
    bool heard = false;
};

// A player sensor's volume; the world counts the characters of the mask's kinds inside it.
struct vehicle_world_character_sensor
{
    // 0 hemisphere about `facing`, 1 sphere.
    uint32_t shape = 0;
    mm_vec3_f64 position;
    float radius = 1.0f;
    // 1 players, 2 and 4 the other kinds of character.
    uint32_t detection_mask = 0;
    uint32_t detected_count = 0;
    mm_vec3_f64 facing;
    // The compartment the count is limited to, with its vehicle and body; null for none.
    uint32_t compartment_vehicle_id = 0;
    uint32_t compartment_body_id = 0;
    const c_vehicle_compartment* compartment = nullptr;
};
