#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A mineable rock: where it stands, its ore, the units it still yields and the work left
// before the next unit comes off.
class c_mineral_rock
{
public:
    // Transform 128, type 4, count 4, cooldown 4.
    static constexpr uint32_t min_binary_size = 140;

    mm_mat4_f64 transform;
    int32_t type = 0;
    uint32_t count = 100;
    float cooldown = 120.0f;

    // "transform" (default identity), "type" (enumeration, default 0), "count" (default
    // 100), "cooldown" (default 120.0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// The world's mineral rocks.
class c_mineral_manager
{
public:
    mm_queue<c_mineral_rock> rocks;

    // The list "minerals"/"r"; a rock read starts at the defaults above.
    void serialise(mm_document& document, mm_xml_node* node);
};
