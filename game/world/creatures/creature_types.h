#pragma once

#include "game/world/characters/animation/c_anim_rig.h"

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Behaviour bits of a kind; several may be set.
enum creature_type_flag : uint32_t
{
    creature_flag_can_pick_up = 0x1,
    creature_flag_carry_tooltip = 0x2,
    creature_flag_obeys_commands = 0x4,
    creature_flag_chases_items = 0x8,
    creature_flag_hostile = 0x10,
    creature_flag_drags_victim = 0x20,
    creature_flag_greets_players = 0x40,
    creature_flag_shy = 0x80,
    creature_flag_very_shy = 0x100,
    creature_flag_swimmer = 0x200,
    creature_flag_can_pet = 0x400,
    creature_flag_zombie = 0x800,
};

// One row of the land-creature species table, shared by every creature of its kind. Lengths
// are metres at size 1 in the local axes (x side, y up, -z forward).
struct creature_type_info
{
    int32_t type = 0;
    // The row whose rig (skeleton and clips) drives this kind.
    int32_t anim_source_type = 0;
    float body_radius = 0.0f;
    float body_length = 0.0f;
    float leg_height = 0.0f;
    mm_vec3 mesh_offset = {0.0f, 0.0f, 0.0f};
    mm_vec3 mouth_item_offset = {0.0f, 0.0f, 0.0f};
    float mass = 0.0f;
    float max_turn_rate = 0.0f;
    float size_factor = 0.0f;
    // Health of a new creature is 100 x strength x its scale.
    float strength = 0.0f;
    float speed_factor = 0.0f;
    float walk_anim_rate = 0.0f;
    float run_anim_rate = 0.0f;
    uint32_t flags = 0;
    // 1 x, 2 y (upright), 3 z (lying along the body).
    int32_t capsule_axis = 0;
    mm_string mesh;
    mm_string mesh_halloween;
    mm_string mesh_christmas;
    mm_string display_name;
    mm_queue<uint32_t> sounds_ambient;
    mm_queue<uint32_t> sounds_alarm;
    mm_queue<uint32_t> sounds_hurt;
    // Loaded by the renderer's shared resources from the seasonal mesh choice.
    c_anim_rig rig;
};

// The values one row is set from; the English name is only a reading aid of the table.
struct creature_type_values
{
    int32_t type;
    int32_t anim_source_type;
    mm_vec3 mesh_offset;
    mm_vec3 mouth_item_offset;
    float body_radius;
    float body_length;
    float leg_height;
    float size_factor;
    float strength;
    float speed_factor;
    float walk_anim_rate;
    float run_anim_rate;
    uint32_t flags;
    int32_t capsule_axis;
    const char* english_name;
    const char* mesh;
    const char* mesh_halloween;
    const char* mesh_christmas;
};

// Kinds 0 to 102.
constexpr int32_t creature_type_count = 103;

// The row of a kind; the table is built on the first call from any thread. Kinds arrive from
// saves, scripts and peers unchecked: one outside 0 to 102 has no row and gives null.
creature_type_info* creature_types_get(int32_t kind);

// The kind's localised name now; empty for a kind outside the table.
mm_string creature_type_display_name(int32_t kind);

// Fills the rows (each default-constructed) and their sound lists.
void creature_types_build(creature_type_info (&rows)[creature_type_count]);

// Stores one row's values; an empty seasonal path stands for the plain mesh.
void creature_types_set(creature_type_info& row, const creature_type_values& values);

// The path the rig of a row loads from under the given season flags: Halloween (bit 0),
// else Christmas (bit 1), else the plain mesh.
const mm_string& creature_type_rig_path(const creature_type_info& row, uint8_t season_flags);
