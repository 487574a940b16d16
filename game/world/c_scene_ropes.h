#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// Where one end of a rope is fixed: a voxel of a body of a vehicle.
struct rope_anchor
{
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    mm_vec3_s32 voxel_pos;

    // "vehicle_id", "body_id", "voxel_pos", every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A rope, hose or cable between two anchors. Only its anchors are saved so far; its own
// keys arrive with the ropes themselves.
class c_rope
{
public:
    // Two anchors of 20 bytes.
    static constexpr uint32_t min_binary_size = 40;

    rope_anchor anchor_a;
    rope_anchor anchor_b;

    // The child records "anchor_a" and "anchor_b"; an anchor of defaults leaves no element,
    // and reading a rope without one keeps the anchor it held.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The world's ropes: those with physics and those waiting for their vehicles.
class c_scene_ropes
{
public:
    mm_queue_owned<c_rope> active_ropes;
    mm_queue_owned<c_rope> inactive_ropes;

    // The lists "inactive_ropes" and "active_ropes", one "r" per rope.
    void serialise(mm_document& document, mm_xml_node* node);
};
