#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A transponder block of a vehicle that is switched on.
struct active_transponder
{
    // Two ids 8, voxel 12, flag 1, position 24.
    static constexpr uint32_t min_binary_size = 45;

    uint32_t vehicle_global_id = 0;
    uint32_t body_id = 0;
    mm_vec3_s32 voxel_position;
    bool is_transmitting = true;
    mm_vec3_f64 position;

    // Keys in the order above, all defaulting to 0 or false: a transponder read from an
    // element without "is_transmitting" is off, although a new one starts on.
    void serialise(mm_document& document, mm_xml_node* node);
};

// The saved record of one vehicle of the world.
class c_vehicle_spawn_record
{
public:
    // An empty transponder list.
    static constexpr uint32_t min_binary_size = 2;

    mm_queue<active_transponder> active_transponders;

    // The list "active_transponders"/"transponder".
    void serialise(mm_document& document, mm_xml_node* node);
};

// The world's vehicles with the id counter they are numbered by.
class c_vehicle_spawn_list
{
public:
    uint32_t vehicle_counter = 0;
    mm_queue_owned<c_vehicle_spawn_record> records;

    // "vehicle_counter", then the list "vehicle_data"/"vehicle".
    void serialise(mm_document& document, mm_xml_node* node);
};
