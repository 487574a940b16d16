#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A fire that a mission objective follows: its tile cell, its position and the objective.
struct tracked_fire
{
    static constexpr uint32_t min_binary_size = 36;

    mm_vec2_s32 pos;
    mm_vec3_f64 world_pos;
    uint32_t objective_id = 0;

    // "pos", "world_pos", "objective_id", every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The missions' world-wide state as saved: the tracked fires.
class mission_global_state
{
public:
    mm_queue_owned<tracked_fire> tracked_fires;

    // The list "tracked_fires"/"f".
    void serialise(mm_document& document, mm_xml_node* node);
};
