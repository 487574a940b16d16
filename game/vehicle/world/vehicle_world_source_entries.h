#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

struct c_vehicle_compartment;
class c_scene_vehicle_component;
class c_scene_vehicle_component_base;

// Records that blocks publish in the world's source registry for the world to read.

// A radioactive source, held through a shared handle by the block that owns it.
struct vehicle_world_radiation_source
{
    mm_vec3_f64 position;
    float strength = 0.0f;
    // The compartment it was made in; the world's upkeep sets the one that holds it.
    const c_vehicle_compartment* compartment = nullptr;
};

// A magnetic field of this tick (electric motors and generators): its intensity at a
// distance d is value × radius ÷ d, at most 1.
struct vehicle_world_field_source
{
    mm_vec3_f64 position;
    float value = 0.0f;
    float radius = 1.0f;
};

// A beacon of this tick that radars tuned to its channel find: long-range cameras' laser
// hits, beacon indicators and beacon logic blocks.
struct vehicle_world_beacon_source
{
    mm_vec3_f64 position;
    int32_t channel = 0;
    uint8_t infrared = 0;
};

// A hopper's item intake: loose items of a kind in `item_filter` inside the box (body
// space, under the body's world matrix) go into the owner's pool on the host.
struct vehicle_world_intake_zone
{
    mm_mat4_f64 world_matrix;
    mm_vec3 box_min{};
    mm_vec3 box_max{};
    uint32_t item_filter = 0;
    c_scene_vehicle_component_base* owner = nullptr;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
};

// A drill's mining segment between two world points; the host's mining step sets
// `contact` when its end lies in a mineral rock.
struct vehicle_world_drill_segment
{
    c_scene_vehicle_component_base* owner = nullptr;
    mm_vec3_f64 start;
    mm_vec3_f64 end;
    bool contact = false;
    uint32_t vehicle_id = 0;
};

// An oil deposit under the sea floor; the rig draws from `amount` directly.
struct vehicle_world_oil_deposit
{
    float amount = 0.0f;
    float capacity = 0.0f;
};
