#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The compiled-in tables that name the skinned mesh file of every worn row of a character's
// look. Row 0 is nothing worn; a negative row or one past a table's end names no file
// either, so an out-of-range row from a damaged record simply draws nothing.
enum character_mesh_table : uint32_t
{
    character_mesh_table_eyewear,
    character_mesh_table_mask,
    character_mesh_table_hat,
    character_mesh_table_hair,
    character_mesh_table_eyebrows,
    character_mesh_table_moustache,
    character_mesh_table_beard,
    character_mesh_table_clothing,
    character_mesh_table_special_outfit,
    character_mesh_table_count
};

// Rows after row 0.
uint32_t character_mesh_table_size(character_mesh_table table);
// The item part of a row's name ("male_beanie"); null outside 1 to the table's size.
const char* character_mesh_table_item(character_mesh_table table, int32_t row);
// "meshes/survivor_" + item + ".anim", or the empty text for a row without a file.
mm_string character_mesh_table_file(character_mesh_table table, int32_t row);

mm_string eyewear_mesh_file(int32_t row);
mm_string mask_mesh_file(int32_t row);
mm_string hat_mesh_file(int32_t row);
mm_string hair_mesh_file(int32_t row);
mm_string eyebrows_mesh_file(int32_t row);
mm_string moustache_mesh_file(int32_t row);
mm_string beard_mesh_file(int32_t row);
mm_string clothing_mesh_file(int32_t row);
mm_string special_outfit_mesh_file(int32_t row);

// The headgear a character always carries, in its rig-slot order, as male and female hat
// rows; the seat override codes select three of them.
struct character_headgear_row
{
    int32_t male;
    int32_t female;
};
constexpr uint32_t character_headgear_count = 7;
extern const character_headgear_row character_headgear_rows[character_headgear_count];
// The gas mask worn with the hazmat suits, as mask rows.
constexpr character_headgear_row character_gas_mask_row = {1, 3};

// The special outfit row an outfit item puts on; 0 for an empty slot (item 0) and for an
// item the map does not hold. Whether the item is an outfit at all is the caller's test.
int32_t character_outfit_item_mesh(uint32_t item, bool is_male);
