#pragma once

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_quadtree.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_world_tile_layout;
struct tile_library_entry;

// A rail cell's eight sides: 0 N (0, 1), 1 NE, 2 E (1, 0), 3 SE, 4 S (0, -1), 5 SW, 6 W,
// 7 NW. Bit d of an exit mask is set when a rail leaves through side d.
constexpr int32_t rail_direction_count = 8;
// North of this z only pieces allowed there are chosen.
constexpr int32_t rail_north_limit_z = 70;

// One row of the piece table: the tile a rail cell becomes and how lines may use it.
struct rail_track_piece
{
    // Null when the library lacks "data/tiles/" + name + ".xml".
    tile_library_entry* library_entry = nullptr;
    uint32_t exit_mask = 0;
    mm_string name;
    // A line may turn this piece into a fork.
    uint8_t is_track = 0;
    uint8_t allowed_north = 0;
    // The cell becomes a tile of the world.
    uint8_t is_placed = 0;
    int32_t weight = 0;
};

// A cell of the rail grid holding a piece.
struct rail_node
{
    const rail_track_piece* piece = nullptr;
    int32_t x = 0;
    int32_t z = 0;
};

// The rail grid: separate from the layout's cells, alive only while the network is built.
using rail_grid = mm_quadtree<rail_node, 256>;

// A line's walk state: its current cell and the side it leaves that cell through.
struct rail_step
{
    int32_t direction = 0;
    int32_t x = 0;
    int32_t z = 0;
};

// Appends the 56 rows (stations included) with their library entries.
void rail_build_track_piece_table(mm_queue<rail_track_piece>& table, c_world_tile_layout& layout);
// The first row of exactly that name, or null.
const rail_track_piece* rail_find_track_piece(const mm_string& name, const mm_queue<rail_track_piece>& table);
// The cell step of a side; anything but 1..7 steps north.
mm_vec2_s32 rail_direction_step(int32_t direction);
// The side nearest in angle to (dx, dz) (a zero vector counts as east); ties go to the lower
// side, the exactly opposite side never wins.
int32_t rail_direction_toward(int32_t dx, int32_t dz);
// A weighted random row that has every required exit, exactly `exit_count` exits, and its
// extra exits within 45 degrees of the target; null when the candidates weigh nothing.
const rail_track_piece* rail_choose_track_piece(uint32_t required_mask, mm_random& generator,
                                                const mm_vec2_s32& target_offset, const mm_vec2_s32& cell,
                                                const mm_queue<rail_track_piece>& table, uint32_t exit_count);
