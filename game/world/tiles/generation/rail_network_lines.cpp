/*
 * Plans the rail lines on a scratch grid and copies the finished result into the world layout.
 * build_rail_network puts the stations down first, because lay_rail_track walks from one station's
 * cell towards another and needs both in the grid. A line ends at its target or by merging into a
 * line laid earlier, so the order of the lines matters. The grid and the random generator are
 * shared by all these steps; the layout is only read until the attempts are over, so a failed
 * attempt costs nothing but a cleared grid.
 */
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/generation/rail_network_builder.h"

namespace
{

constexpr uint32_t rail_free_cell_max_tries = 1000;
constexpr int32_t rail_free_cell_margin = 2;
constexpr uint32_t rail_back_off_nodes = 10;
constexpr uint32_t rail_line_max_steps = 2048;
constexpr uint32_t rail_network_max_attempts = 128;

// An empty cell and a node without a piece both count as having no exits, so callers can test
// neighbours without null checks.
uint32_t rail_node_mask(const rail_node* node)
{
    return node != nullptr && node->piece != nullptr ? node->piece->exit_mask : 0u;
}

bool rail_same_cell(const mm_vec2_s32& a, const mm_vec2_s32& b)
{
    return a.x == b.x && a.y == b.y;
}

// A node of the piece at the cell; nothing when the cell is off the grid or taken.
bool rail_put_node(rail_grid& rails, const rail_track_piece* piece, const mm_vec2_s32& cell)
{
    auto* node = new rail_node{piece, cell.x, cell.y};
    if (rails.insert(node, cell))
        return true;
    // The grid refused the node, so it is still owned here and has to be deleted.
    delete node;
    return false;
}

// For a piece with two exits this is the way out: exits 0 and 4 entered through 4 give 0. A mask
// with no other exit gives the entry side back.
int32_t rail_lowest_exit_except(uint32_t mask, int32_t entry)
{
    for (int32_t d = 0; d < rail_direction_count; ++d)
        if (d != entry && (mask & (1u << uint32_t(d))) != 0)
            return d;
    return entry;
}

} // namespace

// Tries random cells around the centre until one is free and has no tile or rail node in the box
// around it. With a radius below 1 every try tests the centre itself. When all tries fail the
// result is {0, 0}.
mm_vec2_s32 c_world_tile_layout::find_free_rail_cell(const rail_grid& rails, const mm_vec2_s32& centre, int32_t radius,
                                                     mm_random& generator) const
{
    for (uint32_t tries = 0; tries < rail_free_cell_max_tries; ++tries)
    {
        int32_t dx = 0;
        int32_t dz = 0;
        if (radius >= 1)
        {
            // The offset can exceed the radius by one: radius 4 gives a span of 6, so 0 to 5
            // before the sign is drawn.
            uint32_t span = uint32_t(radius) + 2;
            dx = int32_t(generator.next() % span);
            dz = int32_t(generator.next() % span);
            if ((generator.next() & 1) == 0)
                dx = -dx;
            if ((generator.next() & 1) == 0)
                dz = -dz;
        }
        mm_vec2_s32 cell = {centre.x + dx, centre.y + dz};
        // Off the grid a node could not be stored; such a cell is never free.
        if (!tile_cell_is_on_grid(cell.x, cell.y))
            continue;
        if (find_tile_at_cell(cell.x, cell.y) != nullptr || rails.find(cell) != nullptr)
            continue;
        mm_vec2_s32 box_min = {cell.x - rail_free_cell_margin, cell.y - rail_free_cell_margin};
        mm_vec2_s32 box_max = {cell.x + rail_free_cell_margin, cell.y + rail_free_cell_margin};
        mm_queue<c_pseudo_data_tile*> records;
        cell_index.query_rect(records, box_min, box_max);
        mm_queue<rail_node*> nodes;
        rails.query_rect(nodes, box_min, box_max);
        if (records.empty() && nodes.empty())
            return cell;
    }
    return {0, 0};
}

// Returns the cell even if the node could not be stored. The node occupies the grid, so stations
// placed later keep their distance from it.
mm_vec2_s32 c_world_tile_layout::place_rail_station(const mm_queue<rail_track_piece>& table, rail_grid& rails,
                                                    const mm_string& name, const mm_vec2_s32& centre, int32_t radius,
                                                    mm_random& generator) const
{
    mm_vec2_s32 cell = find_free_rail_cell(rails, centre, radius, generator);
    rail_put_node(rails, rail_find_track_piece(name, table), cell);
    return cell;
}

// Walks cell by cell, choosing a random piece for each, and takes back its latest pieces when it
// is stuck. True means the line reached the target or joined existing track; false means the steps
// ran out, and the pieces laid so far stay in the grid.
bool c_world_tile_layout::lay_rail_track(const rail_step& start, const mm_vec2_s32& target,
                                         const mm_queue<rail_track_piece>& table, rail_grid& rails,
                                         mm_random& generator) const
{
    rail_step current = start;
    // Two stacks that grow and shrink together: each placed cell has in `left` the walk state from
    // before it was entered.
    mm_queue<mm_vec2_s32> placed;
    mm_queue<rail_step> left;
    uint32_t steps = 0;
    for (;;)
    {
        mm_vec2_s32 step = rail_direction_step(current.direction);
        mm_vec2_s32 next = {current.x + step.x, current.z + step.y};
        // The next cell is entered through the opposite side: leaving by 1 (NE) means entering by
        // 5 (SW).
        int32_t entry = (current.direction + 4) % rail_direction_count;
        uint32_t entry_bit = 1u << uint32_t(entry);
        mm_vec2_s32 offset = {target.x - current.x, target.y - current.z};

        // A line never continues south of its target's row.
        bool back_off = next.y < target.y;
        if (!back_off && (current.direction & 1) != 0)
        {
            // A diagonal move between two cells whose rails cross its path would cross them.
            mm_vec2_s32 a_step = rail_direction_step((current.direction + 7) % rail_direction_count);
            mm_vec2_s32 b_step = rail_direction_step((current.direction + 1) % rail_direction_count);
            uint32_t a_mask = rail_node_mask(rails.find({current.x + a_step.x, current.z + a_step.y}));
            uint32_t b_mask = rail_node_mask(rails.find({current.x + b_step.x, current.z + b_step.y}));
            // For direction 1 the neighbours are the north and east cells. An SE exit (3) of the
            // north one or an NW exit (7) of the east one would cut across the move.
            uint32_t a_side = 1u << uint32_t((current.direction + 2) % rail_direction_count);
            uint32_t b_side = 1u << uint32_t((current.direction + 6) % rail_direction_count);
            back_off = (a_mask & a_side) != 0 || (b_mask & b_side) != 0;
        }
        if (!back_off)
        {
            rail_node* held = rails.find(next);
            if (held != nullptr)
            {
                uint32_t mask = rail_node_mask(held);
                // Tested before the fork, so a target that already has an exit on this side keeps
                // its piece.
                if ((mask & entry_bit) != 0 && rail_same_cell(next, target))
                    return true;
                if (held->piece != nullptr && held->piece->is_track != 0)
                {
                    // The fork must keep the old exits and add the entry: sides 0 and 4 entered
                    // through 5 need a piece with exactly 0, 4 and 5. If that makes four exits, no
                    // piece fits and the line backs off.
                    const rail_track_piece* fork =
                        rail_choose_track_piece(mask | entry_bit, generator, offset, next, table, 3);
                    if (fork != nullptr)
                    {
                        // Joins the existing line through a fork in the same cell.
                        held->piece = fork;
                        return true;
                    }
                }
                back_off = true;
            }
            else if (!tile_cell_is_on_grid(next.x, next.y) || find_tile_at_cell(next.x, next.y) != nullptr)
            {
                back_off = true;
            }
            else
            {
                const rail_track_piece* piece = rail_choose_track_piece(entry_bit, generator, offset, next, table, 2);
                if (piece == nullptr)
                {
                    back_off = true;
                }
                else
                {
                    rail_put_node(rails, piece, next);
                    placed.push_back(next);
                    left.push_back(current);
                    current = {rail_lowest_exit_except(piece->exit_mask, entry), next.x, next.y};
                    if (++steps >= rail_line_max_steps)
                        return false;
                    continue;
                }
            }
        }
        // Only this line's own pieces are on the stack, so other lines and stations survive. With
        // nothing left to remove, the walk tries again from its start with new draws.
        for (uint32_t removed = 0; removed < rail_back_off_nodes && !placed.empty(); ++removed)
        {
            rails.remove(*placed.back());
            placed.pop_back();
            current = *left.back();
            left.pop_back();
        }
        // Backing off counts as a step too, which bounds a walk that can't get anywhere.
        if (++steps >= rail_line_max_steps)
            return false;
    }
}

void c_world_tile_layout::build_rail_network(const tile_world_services& services, bool new_world,
                                             const mm_vec2_s32& arctic_centre, mm_random& generator)
{
    // Nodes point into this table, so it is filled before the first node is made and must not
    // change while the grid is in use.
    mm_queue<rail_track_piece> table;
    rail_build_track_piece_table(table, *this);
    rail_grid rails;
    const int32_t x0 = arctic_centre.x;
    const int32_t z0 = arctic_centre.y;

    struct fixed_station
    {
        const char* name;
        mm_vec2_s32 cell;
    };
    const fixed_station fixed[] = {
        {"arctic_tile_32", {x0, z0 - 1}},      {"island_33_tile_04", {-18, -2}},
        {"mega_island_0_4", {-8, -9}},         {"mega_island_8_0", {0, -12}},
        {"island_33_tile_end_2", {-12, -4}},   {"arid_island_21_15", {-3, -25}},
    };

    // Attempts differ because the generator runs on between them. If none completes every line,
    // the last one's grid is used as it stands.
    for (uint32_t attempt = 0; attempt < rail_network_max_attempts; ++attempt)
    {
        rails.clear();
        for (const fixed_station& station : fixed)
            rail_put_node(rails, rail_find_track_piece(mm_string(station.name), table), station.cell);
        mm_vec2_s32 s = place_rail_station(table, rails, mm_string("arctic_island_shipbreaking"), {x0, z0 - 5}, 4,
                                           generator);
        mm_vec2_s32 m =
            place_rail_station(table, rails, mm_string("island_41_underwater_mining"), {x0, z0}, 5, generator);
        mm_vec2_s32 d =
            place_rail_station(table, rails, mm_string("island_37_container_depot"), {x0, z0}, 5, generator);
        mm_vec2_s32 r =
            place_rail_station(table, rails, mm_string("arctic_island_oil_refinery"), {x0, z0}, 5, generator);

        struct line
        {
            rail_step start;
            mm_vec2_s32 target;
        };
        const line lines[] = {
            {{4, s.x, s.y}, {-18, -2}},  {{4, x0, z0 - 1}, s}, {{5, m.x, m.y}, s},        {{3, d.x, d.y}, s},
            {{5, r.x, r.y}, s},          {{4, 0, -12}, {-3, -25}}, {{4, -12, -4}, {-8, -9}},
        };
        bool all = true;
        // The call comes before `&& all`, so the remaining lines are still laid after one has
        // failed.
        for (const line& each : lines)
            all = lay_rail_track(each.start, each.target, table, rails, generator) && all;
        if (all)
            break;
    }

    mm_queue<rail_node*> nodes;
    rails.query_rect(nodes, {-128, -128}, {128, 128});
    for (const rail_node* node : nodes)
    {
        // Pieces not marked as placed only guide the lines, and without a library entry there is
        // no definition to place.
        if (node->piece == nullptr || node->piece->is_placed == 0 || node->piece->library_entry == nullptr)
            continue;
        tile_library_entry* entry = node->piece->library_entry;
        place_tile(services, node->x, node->z, entry->file_name, &entry->definition, new_world);
    }
    rails.clear();
}
