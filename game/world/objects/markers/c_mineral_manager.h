#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_object_mineral_rock;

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
    static constexpr uint32_t refill_interval = 18000;

    mm_queue<c_mineral_rock> rocks;
    // Ticks until the next refill; not saved, so a loaded world waits a whole interval.
    uint32_t refill_countdown = refill_interval;

    // A deposit of a tile's rock: at tile transform x rock transform, of the rock's ore,
    // full and with the whole cooldown ahead.
    c_mineral_rock& add_deposit(const mm_mat4_f64& tile_transform, const c_scene_object_mineral_rock& rock);

    // The list "minerals"/"r"; a rock read starts at the defaults above.
    void serialise(mm_document& document, mm_xml_node* node);
};
