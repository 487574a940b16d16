#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_heat_volume.h"

#include <cstdint>

// A falling meteor. Its keys arrive with the world's sources; until then it saves nothing.
struct meteor_state
{
    void serialise(mm_document& document, mm_xml_node* node);
};

// A point of radioactive fallout.
struct fallout_point
{
    static constexpr uint32_t min_binary_size = 32;

    mm_vec3_f64 pos;
    float radius = 0.0f;
    float rad = 0.0f;

    // "pos", "radius", "rad" (the radiation at the point), every default 0.
    void serialise(mm_document& document, mm_xml_node* node);
};

// An oil deposit. Its keys arrive with the world's sources; until then it saves nothing.
struct oil_spill_source
{
    void serialise(mm_document& document, mm_xml_node* node);
};

// A voxel of a vehicle body that a drill rod is fixed to, and the constraint's two flags.
struct vehicle_constraint_ref
{
    static constexpr uint32_t min_binary_size = 22;

    mm_vec3_s32 voxel_position;
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;
    bool invert_alignment = false;
    bool storage_constraint = false;

    // Keys in the order above, every default 0 or false.
    void serialise(mm_document& document, mm_xml_node* node);
};

// A drill rod. Only its vehicle constraints are saved so far; its other keys arrive with
// the world's sources.
struct drill_rod_state
{
    static constexpr uint32_t min_binary_size = 2;

    mm_queue<vehicle_constraint_ref> vehicle_constraints;

    // The list "vehicle_constraints"/"c".
    void serialise(mm_document& document, mm_xml_node* node);
};

// A fire burning in the world. It lives while some owner holds a handle to it; the
// registry's own handle does not keep it registered (see `remove_released_fires`).
struct world_fire_source
{
    // How strongly it burns, 0 to 1.
    float magnitude = 0.0f;
    float radius = 0.0f;
    float burning_level = 0.0f;
    mm_vec3_f64 position;
    uint8_t marked = 0;
    uint8_t lit = 1;
    uint8_t spreads = 1;
    uint8_t shows_flames = 1;
    // -1 until the owner gives one.
    int32_t fire_id = -1;
};

// The saved part of the world's sources: meteors, fallout, oil deposits and drill rods.
class c_world_source_registry
{
public:
    mm_queue<meteor_state> meteors;
    mm_queue<fallout_point> fallout;
    mm_queue<oil_spill_source> oil_deposits;
    mm_queue<drill_rod_state> drill_rods;
    // Every warm region handed out; a volume lives while its owner or this list holds it.
    mm_queue<mm_shared_data<c_heat_volume>> heat_volumes;
    // Every fire of the world, the registry's handle to each.
    mm_queue<mm_shared_data<world_fire_source>> fires;

    // A new fire of the given radius, appended to the fire list; the owner keeps the handle.
    mm_shared_data<world_fire_source> add_fire(float radius);
    // Drops the fires that no owner holds any more.
    void remove_released_fires();

    // The lists "meteors"/"m", "fallout_data"/"f", "oil_data"/"o", "drill_rod_data"/"d".
    void serialise_env_data(mm_document& document, mm_xml_node* node);

    // A new heat volume appended to the list; the caller keeps the returned handle.
    mm_shared_data<c_heat_volume> add_heat_volume();
};
