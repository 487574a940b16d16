/*
 * Builds the whole tile layout from a world seed. Tiles go down in a strict order: base island and
 * mainland, arctic block, rails, random islands, volcano, seabed, fillers, turbines and ice. Later
 * stages work around or are centred on what earlier ones placed, so moving a stage changes the
 * world a seed gives. Most stages seed themselves with the world seed plus their own offset, and
 * the running state is handed to each placement request. The distance map and fuel rates are
 * derived last, from the finished layout.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/generation/world_layout_cells.h"

#include <cmath>
#include <cstdio>

namespace
{

mm_string world_gen_tile_file(const char* name)
{
    return mm_string("data/tiles/").concat_c_string(name).concat_c_string(".xml");
}

// A tile to be placed at a random distance between the two radii, in cells. The seed offset is
// added to the world seed, so each row makes its request with a seed of its own.
struct world_gen_random_row
{
    const char* name;
    int32_t min_radius;
    int32_t max_radius;
    uint32_t seed_offset;
};

// Around (0, -15): the left half of the table first, then the right half.
constexpr world_gen_random_row world_gen_islands[] = {
    {"island_15", 4, 18, 3911},          {"test_tile", 2, 18, 8520},
    {"island_13", 1, 18, 9032},          {"wind_turbine", 3, 18, 7509},
    {"oil_rig", 1, 18, 997},             {"island_17", 1, 18, 3657},
    {"island_18", 3, 18, 1880},          {"island_24", 4, 18, 7531},
    {"island_25", 3, 18, 218},           {"island_26_fishing", 3, 18, 7915},
    {"island_27_airbase", 3, 18, 9626},  {"island_28_windfarm", 4, 18, 337},
    {"island_29_playerbase_submarine", 4, 18, 591}, {"island_30_playerbase_boat", 4, 18, 1564},
    {"island_31_playerbase_combo", 4, 18, 6792},    {"island_32_playerbase_heli", 4, 18, 6333},
    {"oil_rig_playerbase", 4, 18, 3701},            {"island_34_military", 4, 18, 1830},
    {"island_35_seafort", 4, 18, 5531},             {"island_36_oil_refinery", 4, 18, 305},
    {"island_38_lighthouse", 4, 18, 6304},          {"island_39_observatory", 4, 18, 4254},
    {"oil_rig_medium", 4, 18, 5072},                {"island_43_multiplayer_base", 4, 18, 3236},
};

constexpr world_gen_random_row world_gen_seabed[] = {
    {"seabed_island_14", 4, 8, 9913}, {"seabed_island_19", 4, 8, 9095},   {"seabed_island_20", 4, 8, 5505},
    {"seabed_island_21", 4, 8, 4270}, {"seabed_island_22", 4, 8, 8606},   {"seabed_island_23", 4, 8, 7521},
    {"seabed_island_38", 4, 8, 7430}, {"seabed_cave_system", 4, 8, 714},  {"seabed_shipwreck", 4, 8, 6889},
    {"seabed_shipwreck_02", 4, 8, 923},
};

// A block of tiles named by two indices, both limits inclusive. Tile i_j goes to cell (i + dx, j +
// dz): arid_island_21_15 lands at (-3, -25), where the rail network has a station.
struct world_gen_group
{
    const char* prefix;
    uint32_t i_max;
    uint32_t j_max;
    int32_t dx;
    int32_t dz;
};

constexpr world_gen_group world_gen_groups[] = {
    {"data/tiles/mega_island_", 20, 10, -8, -12},
    {"data/tiles/arid_island_", 30, 15, -24, -40},
    {"data/tiles/volcanic_", 30, 15, -28, -25},
};

// The filler loop indexes these ten names with a draw from 0 to 9 and the fifteen southern ones
// with a draw from 0 to 14; a change in either list needs the matching range.
const char* const world_gen_fillers_north[] = {"island_2",  "island_4",  "island_14", "island_16", "island_19",
                                               "island_20", "island_21", "island_22", "island_23", "wind_turbine"};
const char* const world_gen_fillers_south[] = {"wind_turbine", "arid_01", "arid_02", "arid_03", "arid_04",
                                               "arid_05",      "arid_06", "arid_07", "arid_08", "arid_09",
                                               "arid_10",      "arid_11", "arid_12", "arid_13", "arid_14"};

constexpr uint32_t world_gen_filler_count = 256;
constexpr uint32_t world_gen_ice_shelf_count = 512;

} // namespace

// The random stages depend on the seed, so the same seed and the same tile files are needed to get
// the same layout back. A new world also gets its oil reservoirs, while a loaded one gets its
// purchased marks restored.
void c_world_tile_layout::generate_world(mm_file_system& files, c_resource_manager_deferred* resources,
                                         uint32_t world_seed, const mm_string& base_island_file,
                                         const tile_world_services& services, c_world_source_registry* sources,
                                         bool new_world)
{
    coastal_cells.clear();
    seed = world_seed;
    uint32_t state = world_seed;

    auto place = [&](const mm_string& file, int32_t cx, int32_t cz, int32_t min_radius, int32_t max_radius,
                     int32_t spacing, uint32_t request_seed) {
        placement_request request;
        request.services = services;
        request.min_radius = min_radius;
        request.max_radius = max_radius;
        request.tile_file_name = file;
        request.new_world = new_world;
        request.seed = request_seed;
        // All requests share this one state, so the stages that assign it below set what later
        // placements start from.
        request.generator_state = &state;
        request.spacing = spacing;
        request.centre_x = cx;
        request.centre_z = cz;
        return place_tile_near(request);
    };
    // With both radii at zero the request names exactly one cell.
    auto place_fixed = [&](const mm_string& file, int32_t x, int32_t z) { place(file, x, z, 0, 0, 0, 0); };

    mm_string base_file = base_island_file.empty() ? world_gen_tile_file("island12") : base_island_file;
    place_tile(services, 0, 0, base_file, find_tile_definition(base_file), new_world);

    for (const world_layout_fixed_cell& row : world_layout_mainland_cells())
        place_fixed(world_gen_tile_file(row.name), row.x, row.z);

    for (const world_gen_group& group : world_gen_groups)
        for (uint32_t i = 0; i <= group.i_max; ++i)
            for (uint32_t j = 0; j <= group.j_max; ++j)
            {
                char suffix[32];
                std::snprintf(suffix, sizeof suffix, "%u_%u.xml", i, j);
                mm_string file = mm_string(group.prefix).concat_c_string(suffix);
                // The index ranges are wider than the sets of tiles, so only combinations with a
                // file are placed.
                if (!files.is_missing(mm_file_path(mm_file_root_rom, file)))
                    place_fixed(file, int32_t(i) + group.dx, int32_t(j) + group.dz);
            }

    // Collects the free cells with a tile in the box reaching 20 cells around them. This runs
    // before the arctic and random tiles exist, so only the base island, the mainland and the
    // groups count.
    for (int32_t x = -38; x <= 12; ++x)
        for (int32_t z = -35; z <= 0; ++z)
        {
            mm_queue<c_pseudo_data_tile*> near;
            cell_index.query_rect(near, {x - 20, z - 20}, {x + 20, z + 20});
            if (!near.empty() && find_tile_at_cell(x, z) == nullptr)
                coastal_cells.push_back({x, z});
        }

    mm_random centre_draws{state};
    uint32_t r1 = centre_draws.next();
    uint32_t r2 = centre_draws.next();
    state = centre_draws.state;
    // The arctic centre lies at z 85 to 95 and x -40 to 0. The remainders are taken while the
    // draws are unsigned, so they can't be negative.
    const int32_t z0 = int32_t(r1 % 11) - 5 + 90;
    const int32_t x0 = int32_t(r2 % 41) - 40;

    // The first digit counts rows from north to south and the second columns from west to east, so
    // tile 22 is the centre. The rail network expects tile 32 at (x0, z0 - 1).
    const world_layout_fixed_cell arctic[] = {
        {"arctic_tile_11", x0 - 1, z0 + 1}, {"arctic_tile_12_oilrig", x0, z0 + 1}, {"arctic_tile_13", x0 + 1, z0 + 1},
        {"arctic_tile_21", x0 - 1, z0},     {"arctic_tile_22", x0, z0},            {"arctic_tile_23", x0 + 1, z0},
        {"arctic_tile_31", x0 - 1, z0 - 1}, {"arctic_tile_32", x0, z0 - 1},        {"arctic_tile_33", x0 + 1, z0 - 1},
        {"arctic_island_playerbase", x0 - 2, z0 + 1},
    };
    for (const world_layout_fixed_cell& row : arctic)
        place_fixed(world_gen_tile_file(row.name), row.x, row.z);
    place(world_gen_tile_file("arctic_island_survey"), x0, z0, 0, 5, 2, world_seed + 9067u);

    place_fixed(world_gen_tile_file("island11"), 0, -1);

    // Restarting from a fixed offset makes the rail draws independent of how many were used
    // before. Rails go in ahead of the random islands, so the lines only have to avoid the tiles
    // placed so far.
    state = world_seed + 7192u;
    mm_random rail_generator{state};
    build_rail_network(services, new_world, {x0, z0}, rail_generator);
    state = rail_generator.state;

    mm_vec2_s32 oil_base_cell = {0, 0};
    for (const world_gen_random_row& row : world_gen_islands)
    {
        mm_vec2_s32 cell = place(world_gen_tile_file(row.name), 0, -15, row.min_radius, row.max_radius, 0,
                                 world_seed + row.seed_offset);
        // The reservoirs of a new world are seeded around this cell too, so the name must match
        // its row in the table.
        if (mm_string(row.name) == mm_string("oil_rig_playerbase"))
            oil_base_cell = cell;
    }

    // The centre tile picks the spot near the arctic, and the other eight are then fixed around
    // the cell it returns.
    mm_vec2_s32 volcano = place(world_gen_tile_file("island_42_volcano_tile_22"), x0, z0, 4, 10, 1, world_seed + 7362u);
    const world_layout_fixed_cell volcano_ring[] = {
        {"island_42_volcano_tile_11", -1, 1}, {"island_42_volcano_tile_12", 0, 1}, {"island_42_volcano_tile_13", 1, 1},
        {"island_42_volcano_tile_21", -1, 0}, {"island_42_volcano_tile_23", 1, 0}, {"island_42_volcano_tile_31", -1, -1},
        {"island_42_volcano_tile_32", 0, -1}, {"island_42_volcano_tile_33", 1, -1},
    };
    for (const world_layout_fixed_cell& row : volcano_ring)
        place_fixed(world_gen_tile_file(row.name), volcano.x + row.x, volcano.y + row.z);

    for (const world_gen_random_row& row : world_gen_seabed)
        place(world_gen_tile_file(row.name), 0, -15, row.min_radius, row.max_radius, 0, world_seed + row.seed_offset);

    mm_random filler{world_seed + 194u};
    // Only placed tiles are counted; a draw that hits an occupied cell is repeated. All four
    // values are drawn before that test, so each pass uses the generator alike.
    for (uint32_t counted = 0; counted < world_gen_filler_count;)
    {
        int32_t x = filler.next_range_s16(-63, 64);
        int32_t z = filler.next_range_s16(-63, 64);
        int32_t a = filler.next_range_s16(0, 9);
        int32_t b = filler.next_range_s16(0, 14);
        if (find_tile_at_cell(x, z) != nullptr)
            continue;
        // The southern names begin at z -23; -22 still takes a northern one.
        const char* name = z < -22 ? world_gen_fillers_south[b] : world_gen_fillers_north[a];
        place_tile_by_name(services, x, z, world_gen_tile_file(name), new_world);
        ++counted;
    }
    state = filler.state;

    mm_queue<c_pseudo_data_tile*> towns;
    cell_index.query_rect(towns, {-63, -63}, {64, 64});
    // The centres are copied out first, so no record is read while turbines are being added.
    mm_queue<mm_vec2_s32> turbine_centres;
    for (const c_pseudo_data_tile* record : towns)
        if (record->tile_type == e_tile_type_rezoduzuru)
            turbine_centres.push_back({record->x, record->z});
    for (const mm_vec2_s32& centre : turbine_centres)
        place(world_gen_tile_file("wind_turbine"), centre.x, centre.y, 1, 2, 0, world_seed + 6116u);

    mm_random ice{world_seed + 6923u};
    for (uint32_t k = 0; k < world_gen_ice_shelf_count; ++k)
    {
        float r = ice.next_float(1.0f, 6.0f);
        float angle = ice.next_float(0.0f, 6.2831855f);
        // Squaring gathers the shelves towards the arctic centre: r runs from 1 to 6 and the reach
        // from 1 to 36 cells, but half of the draws stay within about 12.
        float reach = r * r;
        // Adding a half and flooring rounds to the nearest cell on both sides of zero: -2.6 gives
        // -3, where a plain cast would give -2.
        int32_t ox = int32_t(std::floor(reach * std::cos(angle) + 0.5f));
        int32_t oz = int32_t(std::floor(-reach * std::sin(angle) + 0.5f));
        uint32_t n = ice.next() % 12 + 1;
        uint32_t q = ice.next() & 3;
        char name[64];
        std::snprintf(name, sizeof name, "data/tiles/ice_shelf_%02u_rot_%u.xml", n, q);
        place(mm_string(name), x0 + ox, z0 + oz, 0, 0, 0, world_seed + 6923u + k);
    }

    // Both calls read the placed records, so they must follow the last placement.
    rebuild_island_distance_map(resources);
    apply_refinery_fuel_rates();

    if (new_world)
    {
        if (sources != nullptr)
            seed_oil_reservoirs(*sources, {x0, z0}, oil_base_cell);
        return;
    }
    // Purchases are kept as cells, because the records were just made anew; a cell without a tile
    // is skipped.
    for (const mm_vec2_s32& cell : purchased_cells)
        if (c_pseudo_data_tile* record = find_tile_at_cell(cell.x, cell.y))
            record->purchased = true;
}

// The table is static, so the returned span stays valid. The rail network repeats the cells of
// island_33_tile_04 and island_33_tile_end_2 as stations, so moving either means changing both
// places.
std::span<const world_layout_fixed_cell> world_layout_mainland_cells()
{
    static constexpr world_layout_fixed_cell cells[] = {
        {"island_33_tile_11", -21, -3},   {"island_33_tile_12", -20, -3},    {"island_33_tile_13", -19, -3},
        {"island_33_tile_21", -21, -4},   {"island_33_tile_22", -20, -4},    {"island_33_tile_23", -19, -4},
        {"island_33_tile_31", -21, -5},   {"island_33_tile_32", -20, -5},    {"island_33_tile_33", -19, -5},
        {"island_33_tile_03", -19, -2},   {"island_33_tile_04", -18, -2},    {"island_33_tile_05", -17, -2},
        {"island_33_tile_06", -16, -2},   {"island_33_tile_07", -15, -2},    {"island_33_tile_08", -14, -2},
        {"island_33_tile_09", -13, -2},   {"island_33_tile_end", -13, -3},   {"island_33_tile_end_1", -12, -3},
        {"island_33_tile_end_2", -12, -4},
    };
    return cells;
}
