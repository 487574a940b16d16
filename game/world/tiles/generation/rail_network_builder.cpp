/*
 * Holds the catalogue of rail pieces and picks the next piece while a line is laid towards a
 * target. Exits are bit masks over eight compass directions, where bit d stands for step d of the
 * direction table. The build function turns the constant rows into a table with library entries,
 * and the find and choose functions return pointers into that table, so it must outlive them. A
 * choice first filters by exits, heading and region, then draws by weight.
 */
#include "game/world/tiles/generation/rail_network_builder.h"

#include "game/world/tiles/c_world_tile_layout.h"

#include <bit>
#include <cmath>

namespace
{

// One catalogue entry. An exit_mask of 17 is bits 0 and 4, a line straight through from (0, 1) to
// (0, -1); 137 is bits 0, 3 and 7, a fork. A zero in allowed_north bars the piece from cells
// beyond the northern limit.
struct rail_piece_row
{
    const char* name;
    uint32_t exit_mask;
    int32_t weight;
    uint8_t is_track;
    uint8_t allowed_north;
    uint8_t is_placed;
};

// The order counts: the weighted choice walks the candidates in it. The stations (weight 0)
// are end points found by name; the second bridge row takes part in every choice too.
constexpr rail_piece_row rail_piece_rows[] = {
    {"track_straight", 17, 6, 1, 1, 1},
    {"track_bridge_straight", 17, 2, 1, 1, 1},
    {"track_straight_horizontal", 68, 6, 1, 1, 1},
    {"track_bridge_straight_horizontal", 68, 2, 1, 1, 1},
    {"track_diagonal_right", 34, 6, 1, 1, 1},
    {"track_bridge_diagonal_right", 34, 2, 1, 1, 1},
    {"track_diagonal_left", 136, 6, 1, 1, 1},
    {"track_bridge_diagonal_left", 136, 2, 1, 1, 1},
    {"track_curve_left_diagonal_rot_0", 144, 8, 1, 1, 1},
    {"track_curve_left_diagonal_rot_1", 66, 8, 1, 1, 1},
    {"track_curve_left_diagonal_rot_2", 9, 8, 1, 1, 1},
    {"track_curve_left_diagonal_rot_3", 36, 8, 1, 1, 1},
    {"track_curve_right_diagonal_rot_0", 18, 8, 1, 1, 1},
    {"track_curve_right_diagonal_rot_1", 72, 8, 1, 1, 1},
    {"track_curve_right_diagonal_rot_2", 33, 8, 1, 1, 1},
    {"track_curve_right_diagonal_rot_3", 132, 8, 1, 1, 1},
    {"track_curve_right_diagonal_variant_rot_0", 18, 1, 1, 0, 1},
    {"track_curve_right_diagonal_variant_rot_1", 72, 1, 1, 0, 1},
    {"track_curve_right_diagonal_variant_rot_2", 33, 1, 1, 0, 1},
    {"track_curve_right_diagonal_variant_rot_3", 132, 1, 1, 0, 1},
    {"track_diagonal_left_fork_straight_rot_0", 137, 8, 1, 1, 1},
    {"track_diagonal_left_fork_straight_rot_1", 38, 8, 1, 1, 1},
    {"track_diagonal_left_fork_straight_rot_2", 152, 8, 1, 1, 1},
    {"track_diagonal_left_fork_straight_rot_3", 98, 8, 1, 1, 1},
    {"track_diagonal_right_fork_straight_rot_0", 35, 8, 1, 1, 1},
    {"track_diagonal_right_fork_straight_rot_1", 140, 8, 1, 1, 1},
    {"track_diagonal_right_fork_straight_rot_2", 50, 8, 1, 1, 1},
    {"track_diagonal_right_fork_straight_rot_3", 200, 8, 1, 1, 1},
    {"track_diagonal_variant_rot_0", 136, 1, 1, 0, 1},
    {"track_diagonal_variant_rot_1", 34, 1, 1, 0, 1},
    {"track_diagonal_variant_rot_2", 136, 1, 1, 0, 1},
    {"track_diagonal_variant_rot_3", 34, 1, 1, 0, 1},
    {"track_straight_fork_left_rot_0", 145, 1, 1, 1, 1},
    {"track_straight_fork_left_rot_1", 70, 1, 1, 1, 1},
    {"track_straight_fork_left_rot_2", 25, 1, 1, 1, 1},
    {"track_straight_fork_left_rot_3", 100, 1, 1, 1, 1},
    {"track_straight_fork_right_rot_0", 19, 1, 1, 1, 1},
    {"track_straight_fork_right_rot_1", 76, 1, 1, 1, 1},
    {"track_straight_fork_right_rot_2", 49, 1, 1, 1, 1},
    {"track_straight_fork_right_rot_3", 196, 1, 1, 1, 1},
    {"track_straight_variant_rot_0", 17, 1, 1, 0, 1},
    {"track_straight_variant_rot_1", 68, 1, 1, 0, 1},
    {"track_straight_variant_rot_2", 17, 1, 1, 0, 1},
    {"track_straight_variant_rot_3", 68, 1, 1, 0, 1},
    {"arctic_tile_32", 16, 0, 0, 1, 0},
    {"island_33_tile_04", 1, 0, 0, 0, 0},
    {"island_41_underwater_mining", 32, 0, 0, 1, 1},
    {"island_37_container_depot", 8, 0, 0, 1, 1},
    {"arctic_island_oil_refinery", 32, 0, 0, 1, 1},
    {"arctic_island_shipbreaking", 17, 0, 0, 1, 1},
    {"mega_island_0_4", 64, 0, 0, 0, 0},
    {"mega_island_8_0", 16, 0, 0, 0, 0},
    {"arid_island_21_15", 1, 0, 0, 0, 0},
    {"island_33_tile_end_2", 16, 0, 0, 0, 0},
    {"mainland_container_depot", 2, 0, 0, 0, 0},
    {"track_bridge_straight", 17, 4, 1, 1, 1},
};

// Index d is bit d of an exit mask, and each step turns by 45 degrees, so the opposite of d is (d
// + 4) % 8. The second component is the z step. Reordering this table would change the meaning of
// every mask above.
constexpr mm_vec2_s32 rail_direction_steps[rail_direction_count] = {
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
};

} // namespace

// Appends to the table without clearing it, so a second call on the same table would double the
// rows and their weights. Rows keep their order, which the weighted choice depends on. Each name
// becomes a library path such as data/tiles/track_straight.xml.
void rail_build_track_piece_table(mm_queue<rail_track_piece>& table, c_world_tile_layout& layout)
{
    for (const rail_piece_row& row : rail_piece_rows)
    {
        rail_track_piece piece;
        piece.name = mm_string(row.name);
        piece.library_entry =
            layout.find_library_entry(mm_string("data/tiles/").concat(piece.name).concat_c_string(".xml"));
        piece.exit_mask = row.exit_mask;
        piece.is_track = row.is_track;
        piece.allowed_north = row.allowed_north;
        piece.is_placed = row.is_placed;
        piece.weight = row.weight;
        table.push_back(static_cast<rail_track_piece&&>(piece));
    }
}

// Returns the first row with the name. For track_bridge_straight, which is listed twice, that is
// the one with weight 2, not the later one with weight 4. An unknown name gives null.
const rail_track_piece* rail_find_track_piece(const mm_string& name, const mm_queue<rail_track_piece>& table)
{
    for (const rail_track_piece& piece : table)
        if (piece.name == name)
            return &piece;
    return nullptr;
}

mm_vec2_s32 rail_direction_step(int32_t direction)
{
    // Values outside the table, negative ones included, fall back to step 0, which is (0, 1).
    if (direction < 1 || direction >= rail_direction_count)
        return rail_direction_steps[0];
    return rail_direction_steps[direction];
}

// Picks the direction whose angle is closest to the offset by comparing cosines. For (3, 1)
// direction 1 scores about 0.894 and direction 2 about 0.949, so the result is 2.
int32_t rail_direction_toward(int32_t dx, int32_t dz)
{
    double x = dx;
    double z = dz;
    // A zero offset has no direction and would divide by zero below; treating it as (1, 0) makes
    // the result 2.
    if (dx == 0 && dz == 0)
        x = 1.0;
    double length = std::sqrt(x * x + z * z);
    x /= length;
    z /= length;
    int32_t best = 0;
    double best_dot = -2.0;
    for (int32_t d = 0; d < rail_direction_count; ++d)
    {
        mm_vec2_s32 step = rail_direction_steps[d];
        // Diagonal steps have length 1.41. Without dividing by it they would score too high and
        // win over closer straight directions.
        double step_length = std::sqrt(double(step.x * step.x + step.y * step.y));
        double dot = (x * step.x + z * step.y) / step_length;
        // The opposite side only; rounding keeps it from reading as anything else.
        if (dot <= -1.0 + 1e-9)
            continue;
        // The small margin means a later direction must be clearly better, so rounding noise
        // cannot replace the lower index.
        if (dot > best_dot + 1e-9)
        {
            best_dot = dot;
            best = d;
        }
    }
    return best;
}

const rail_track_piece* rail_choose_track_piece(uint32_t required_mask, mm_random& generator,
                                                const mm_vec2_s32& target_offset, const mm_vec2_s32& cell,
                                                const mm_queue<rail_track_piece>& table, uint32_t exit_count)
{
    int32_t heading = rail_direction_toward(target_offset.x, target_offset.y);
    uint32_t toward_mask = 0;
    for (int32_t turn = -1; turn <= 1; ++turn)
        toward_mask |= 1u << uint32_t((heading + turn + rail_direction_count) % rail_direction_count);

    mm_queue<const rail_track_piece*> candidates;
    int64_t sum = 0;
    for (const rail_track_piece& piece : table)
    {
        // The piece must have every required exit, so that it joins the track already laid.
        if ((piece.exit_mask & required_mask) != required_mask)
            continue;
        if (uint32_t(std::popcount(piece.exit_mask)) != exit_count)
            continue;
        // Exits beyond the required ones must lie within 45 degrees of the heading. With required
        // mask 16 and heading 0, two-exit masks 17, 18 and 144 pass, while a fork or curve leading
        // away from the target is dropped.
        if ((piece.exit_mask & ~required_mask & ~toward_mask) != 0)
            continue;
        if (piece.allowed_north == 0 && cell.y > rail_north_limit_z)
            continue;
        candidates.push_back(&piece);
        sum += piece.weight;
    }
    // Covers both an empty candidate list and one with only zero-weight stations. The generator is
    // not advanced in that case.
    if (sum <= 0)
        return nullptr;
    // The remainder includes sum itself, so the first candidate gets one value more than its
    // weight: weights 6, 2 and 8 take 0 to 6, 7 to 8 and 9 to 16.
    int64_t r = int64_t(generator.next()) % (sum + 1);
    for (const rail_track_piece* piece : candidates)
    {
        // With those weights r = 9 becomes 3, then 1, and the third candidate is returned. After
        // the first candidate r is at least 1, so a zero-weight row further down is passed over.
        if (piece->weight >= r)
            return piece;
        r -= piece->weight;
    }
    return nullptr;
}
