#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Entries of the world's source registry that owners hold through shared handles and write
// each tick; only their owners' subsystems read them.

// A region that counts the characters inside it.
struct world_presence_volume
{
    // Shape 0 counts only in front of the centre (along `direction`); any other a sphere.
    static constexpr uint32_t kind_half_sphere = 0;

    uint32_t kind = kind_half_sphere;
    mm_mat4_f64 transform;
    mm_mat4_f64 inverse_transform;
    float radius = 1.0f;
    uint32_t spare = 0;
    // Bit n counts characters whose character type is n.
    uint32_t filter_mask = 0;
    // The characters inside this tick; the session clears it before it counts them.
    uint32_t hit_counter = 0;
    mm_vec3_f64 direction;
    // The compartment (vehicle id, body id, compartment index) the zone counts in; vehicle
    // id 0: only characters outside every compartment.
    uint32_t owner_ids[3] = {};
};

// A radio-style transmitter of a seat, logic block or handheld item.
struct world_transmitter
{
    mm_queue<uint8_t> payload;
    mm_vec3_f64 position;
    int32_t key = -1;
    uint8_t active = 0;
};

// A radar's entry: what it found and how far it reaches.
struct world_radar_entry
{
    mm_queue<uint8_t> buffer;
    float range = 20.0f;
    uint32_t words[4] = {};
    int32_t key = -1;
    uint32_t spare = 0;
};

// A labelled point.
struct world_marker_point
{
    mm_vec3_f64 position;
    void* owner = nullptr;
    int32_t value = 0;
};

// A box under a transform, kept as the inverse so that points test in the box's frame.
struct world_oriented_box
{
    mm_mat4_f64 inverse_transform;
    mm_vec3_f64 box_min;
    mm_vec3_f64 box_max;
    int32_t value = -1;
};

// A spot that flashes once a tick until its count runs out.
struct world_flash_spot
{
    mm_vec3_f64 position;
    float count = 0.0f;
};

// Where a blast or a hit draws the creatures that hear it.
struct world_attraction_point
{
    mm_vec3_f64 position;
    float reach = 0.0f;
    float reach_squared = 0.0f;
};

// A blast of this tick that heats and feeds the fires round it; the world tick empties the
// list.
struct world_blast_point
{
    mm_vec3_f64 position;
    float value = 0.0f;
};

class dynamic_object_data;

// A loose resource item of the world (coal, ores): where it is, the record it belongs to
// and which resource it holds. The record writes its position every tick.
struct world_loose_resource
{
    mm_vec3_f64 position;
    dynamic_object_data* record = nullptr;
    uint32_t resource_kind = 0;
};
