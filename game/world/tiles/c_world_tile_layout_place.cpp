/*
 * Creates cell records, puts named tiles on the grid and looks records up by cell or world
 * position. Tile placement goes through create_cell, which keeps cell_index and all_cells in step
 * and refuses a cell that is taken or off the grid. The random search tests candidate cells
 * against that same index, then hands the chosen one to place_tile, which registers the tile with
 * the world and notes islands for terrain generation.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>

namespace
{

constexpr uint32_t tile_place_near_max_tries = 1000;

// Tests the square from -spacing to +spacing around the cell. A spacing of 2 looks at a block of 5
// by 5 cells, and one record of whatever kind makes it fail.
bool tile_place_box_is_empty(const tile_cell_index& cells, int32_t x, int32_t z, int32_t spacing)
{
    mm_queue<c_pseudo_data_tile*> found;
    cells.query_rect(found, {x - spacing, z - spacing}, {x + spacing, z + spacing});
    return found.empty();
}

} // namespace

mm_string tile_instances_path(const mm_string& tile_file_name)
{
    int32_t dot = tile_file_name.rfind(".", 0);
    mm_string path = dot < 0 ? tile_file_name : tile_file_name.substr(0, dot);
    return path.concat_c_string("_instances.xml");
}

// Height plays no part in the choice of cell, so it is passed as zero. The y of the returned cell
// is the z index.
mm_vec2_s32 tile_cell_of(double x, double z)
{
    mm_vec3_f64 position{x, 0.0, z};
    mm_vec2_s32 cell;
    world_to_tile_cell(position, cell.x, cell.y);
    return cell;
}

bool tile_cell_is_on_grid(int32_t x, int32_t z)
{
    return tile_cell_index::is_inside_root({x, z});
}

c_pseudo_data_tile* c_world_tile_layout::find_tile_at(double x, double z) const
{
    mm_vec2_s32 cell = tile_cell_of(x, z);
    return find_tile_at_cell(cell.x, cell.y);
}

c_pseudo_data_tile* c_world_tile_layout::find_tile_at_cell(int32_t x, int32_t z) const
{
    return cell_index.find({x, z});
}

c_pseudo_data_tile* c_world_tile_layout::create_cell(int32_t x, int32_t z)
{
    // Returns null for a taken cell instead of the record that holds it, so callers can tell a new
    // record from an old one. The index owns the new record; all_cells keeps a plain pointer to
    // it.
    if (!tile_cell_is_on_grid(x, z) || cell_index.find({x, z}) != nullptr)
        return nullptr;
    auto* record = new c_pseudo_data_tile(x, z);
    cell_index.insert(record, {x, z});
    all_cells.push_back(record);
    return record;
}

c_pseudo_data_tile* c_world_tile_layout::place_tile(const tile_world_services& services, int32_t x, int32_t z,
                                                    const mm_string& tile_file_name,
                                                    c_scene_tile_definition* definition, bool new_world)
{
    // Checked before create_cell, so an unknown tile name leaves no empty record behind to block
    // the cell.
    if (definition == nullptr)
        return nullptr;
    // A second record in a taken cell would hide the first from every lookup while it
    // stays in all_cells (the base island, when a fallback lands on (0, 0)).
    c_pseudo_data_tile* record = create_cell(x, z);
    if (record == nullptr)
        return nullptr;
    record->tile_file_name = tile_file_name;
    record->register_with_world(services.volcanoes, services.objects, services.minerals, services.rails, *definition,
                                new_world, services.files, services.resources);
    record->build_display_meshes(*definition, services.season_flags);
    if (services.files != nullptr && services.trees != nullptr)
        load_tile_tree_instances(*services.files, *services.trees, tile_instances_path(tile_file_name), x, z);
    // Island positions are stored in quarter grid units of 250 m, four to a cell: cell 3 becomes
    // 12.0, which is 3000 m.
    if (record->is_island)
        island_records.push_back({x, z, float(x) * 4.0f, float(z) * 4.0f, record->sea_floor_height});
    if (services.unlock_all_islands && record->is_purchasable)
        record->purchased = true;
    return record;
}

c_pseudo_data_tile* c_world_tile_layout::place_tile_by_name(const tile_world_services& services, int32_t x, int32_t z,
                                                            const mm_string& tile_file_name, bool new_world)
{
    return place_tile(services, x, z, tile_file_name, find_tile_definition(tile_file_name), new_world);
}

mm_vec2_s32 c_world_tile_layout::place_tile_near(placement_request& request)
{
    // The same seed and the same occupied cells give the same result, because the random numbers
    // come from this local generator alone.
    mm_random generator;
    generator.state = request.seed;
    for (uint32_t tries = 0;;)
    {
        int32_t dx = 0;
        int32_t dz = 0;
        if (request.max_radius >= 1)
        {
            int32_t span = request.max_radius + 2;
            // hx runs from 0 to max_radius + 1. If it falls short of min_radius, hz has to start
            // at min_radius, so at least one axis keeps the distance. With radii 2 and 4 the span
            // is 6: hx = 1 draws hz from 2 to 5, while hx = 3 draws it from 0 to 5.
            int32_t hx = int32_t(generator.next() % uint32_t(span));
            int32_t m = hx < request.min_radius ? request.min_radius : 0;
            // A min_radius past the span would leave nothing to draw from: keep the offset at m.
            int32_t rest = span - m;
            // Drawn even when rest leaves nothing to choose, so a try with an offset consumes four
            // numbers whatever the radii; changing that would change the worlds existing seeds
            // produce.
            uint32_t r2 = generator.next();
            int32_t hz = m + (rest > 0 ? int32_t(r2 % uint32_t(rest)) : 0);
            dx = (generator.next() & 1) != 0 ? hx : -hx;
            dz = (generator.next() & 1) != 0 ? hz : -hz;
        }
        int32_t cx = request.centre_x + dx;
        int32_t cz = request.centre_z + dz;
        // The grid test comes first and the spacing query last, so the costlier search runs just
        // for cells that are free themselves.
        bool free = tile_cell_is_on_grid(cx, cz) && find_tile_at_cell(cx, cz) == nullptr &&
                    (request.spacing <= 0 || tile_place_box_is_empty(cell_index, cx, cz, request.spacing));
        if (free)
        {
            place_tile(request.services, cx, cz, request.tile_file_name, find_tile_definition(request.tile_file_name),
                       request.new_world);
            request.result = {cx, cz};
            break;
        }
        // After 1000 failed tries the search gives up and reports (0, 0) without placing a tile.
        // With max_radius below 1 the offset stays zero, so the same cell is tested on each try.
        if (++tries >= tile_place_near_max_tries)
        {
            request.result = {0, 0};
            break;
        }
    }
    // Hands the advanced state back, so a caller can continue the sequence with its next placement
    // instead of repeating it.
    if (request.generator_state != nullptr)
        *request.generator_state = generator.state;
    return request.result;
}

// Appends to out without clearing it, and reads the records themselves rather than the stored
// island_records.
void c_world_tile_layout::collect_island_positions(mm_queue<tile_island_record>& out) const
{
    for (const c_pseudo_data_tile* record : all_cells)
        if (record->is_island)
            out.push_back({record->x, record->z, float(record->x) * 4.0f, float(record->z) * 4.0f,
                           record->sea_floor_height});
}

// Keeps purchased_cells free of duplicates, so adding the same cell again changes nothing.
void c_world_tile_layout::add_purchased_cell(const mm_vec2_s32& cell)
{
    for (const mm_vec2_s32& held : purchased_cells)
        if (held.x == cell.x && held.y == cell.y)
            return;
    purchased_cells.push_back(cell);
}
