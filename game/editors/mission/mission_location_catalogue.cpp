/*
 * Builds the catalogue of tiles that the location choosers offer. fill_location_catalogue goes
 * through fixed tables and generated grids, working out a display name, tile name and description
 * for each row, and add_location_entry stores the row and gives its address to both choosers.
 * Because the choosers keep those addresses, the catalogue's storage must be reserved before
 * filling and must not move afterwards. Nothing here clears the catalogue or looks for duplicates,
 * so a second fill would list the tiles again.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/platform/mm_platform.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{

// A named row: its texts by id (0 for the tile name itself); a description of "prefix"
// kind is the tile name and ". " before the text.
struct named_location
{
    // Doubles as the row's shown name or description when the matching text id is 0, as for
    // island_33_tile_08.
    const char* tile_name;
    uint32_t name_text;
    uint32_t description_text;
    bool description_after_tile_name = false;
};

// The table order is the order in which rows reach the choosers. A few rows share a text: oil_rig
// uses 172 as both name and description.
constexpr named_location named_locations[] = {
    {"", 156, 157},
    {"island12", 974, 975},
    {"island_15", 976, 977},
    {"test_tile", 978, 979},
    {"island_25", 988, 989},
    {"island_24", 990, 991},
    {"island11", 158, 159},
    {"island_17", 160, 161},
    {"island_13", 162, 163},
    {"island_27_airbase", 164, 165},
    {"island_18", 166, 167},
    {"island_26_fishing", 168, 169},
    {"wind_turbine", 170, 171},
    {"oil_rig", 172, 172},
    {"oil_rig_medium", 173, 173},
    {"island_28_windfarm", 174, 175},
    {"island_36_oil_refinery", 176, 177},
    {"island_38_lighthouse", 178, 179},
    {"island_39_observatory", 180, 181},
    {"island_35_seafort", 182, 183},
    {"island_34_military", 992, 993},
    {"island_33_tile_11", 184, 185},
    {"island_33_tile_12", 186, 187},
    {"island_33_tile_21", 194, 195},
    {"island_33_tile_22", 196, 197},
    {"island_33_tile_23", 198, 199},
    {"island_33_tile_31", 200, 185},
    {"island_33_tile_32", 994, 995},
    {"island_33_tile_33", 996, 997},
    {"island_33_tile_13", 188, 189},
    {"island_33_tile_03", 190, 191},
    {"island_33_tile_04", 192, 193},
    {"island_33_tile_05", 201, 202},
    {"island_33_tile_06", 203, 204},
    {"island_33_tile_07", 205, 206},
    {"island_33_tile_08", 0, 0},
    {"island_33_tile_09", 0, 0},
    {"island_33_tile_end", 998, 999},
    {"island_2", 207, 208},
    {"island_4", 209, 210},
    {"island_19", 211, 212},
    {"island_20", 213, 214},
    {"island_21", 215, 216},
    {"island_22", 217, 218},
    {"island_23", 219, 220},
    {"island_14", 221, 222},
    {"island_16", 223, 224},
    {"island_29_playerbase_submarine", 1006, 1007},
    {"island_32_playerbase_heli", 1008, 1009},
    {"island_30_playerbase_boat", 1010, 1011},
    {"island_31_playerbase_combo", 1012, 1013},
    {"oil_rig_playerbase", 1014, 1015},
    {"seabed_island_14", 225, 226},
    {"seabed_island_19", 227, 228},
    {"seabed_island_20", 229, 230},
    {"seabed_island_21", 231, 232},
    {"seabed_island_22", 233, 226},
    {"seabed_island_23", 234, 235},
    {"seabed_island_38", 236, 237},
    {"seabed_cave_system", 238, 239},
    {"seabed_shipwreck", 240, 241},
    {"seabed_shipwreck_02", 242, 243},
    {"arctic_ocean", 249, 250},
    {"arctic_island_oil_refinery", 251, 252},
    {"arctic_island_shipbreaking", 253, 254},
    {"arctic_island_survey", 255, 256},
    {"arctic_tile_11", 257, 258},
    {"arctic_tile_12_oilrig", 259, 260},
    {"arctic_tile_13", 261, 262},
    {"arctic_tile_21", 263, 264},
    {"arctic_tile_22", 265, 266},
    {"arctic_tile_23", 267, 268},
    {"arctic_tile_31", 269, 270},
    {"arctic_tile_32", 271, 272},
    {"arctic_tile_33", 273, 274},
    {"arctic_island_playerbase", 1016, 1017},
    {"island_37_container_depot", 275, 276},
    {"island_41_underwater_mining", 277, 278},
    {"ice_shelf_01_rot_0", 281, 282},
    {"ice_shelf_02_rot_0", 283, 284},
    {"ice_shelf_03_rot_0", 285, 286},
    {"ice_shelf_04_rot_0", 287, 288},
    {"ice_shelf_05_rot_0", 289, 290},
    {"ice_shelf_06_rot_0", 291, 292},
    {"ice_shelf_07_rot_0", 293, 294},
    {"ice_shelf_08_rot_0", 295, 296},
    {"ice_shelf_09_rot_0", 297, 298},
    {"ice_shelf_10_rot_0", 299, 300},
    {"ice_shelf_11_rot_0", 301, 302},
    {"ice_shelf_12_rot_0", 303, 304},
    {"island_42_volcano_tile_11", 305, 306},
    {"island_42_volcano_tile_12", 307, 308},
    {"island_42_volcano_tile_13", 309, 310},
    {"island_42_volcano_tile_21", 311, 312},
    {"island_42_volcano_tile_22", 313, 314},
    {"island_42_volcano_tile_23", 315, 316},
    {"island_42_volcano_tile_31", 317, 318},
    {"island_42_volcano_tile_32", 319, 320},
    {"island_42_volcano_tile_33", 321, 322},
    {"island_43_multiplayer_base", 279, 280},
    {"mega_island_12_6", 980, 981, true},
    {"mega_island_15_2", 982, 983, true},
    {"mega_island_2_6", 984, 985, true},
    {"mega_island_9_8", 986, 987, true},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(sizeof(named_locations) / sizeof(named_locations[0]) == 104);

// Column and row of a tile within its region; the two numbers end up in the tile's name.
struct grid_cell
{
    uint32_t x;
    uint32_t y;
};

// Main-island cells that are listed among the named rows, or that hold no tile.
constexpr grid_cell main_island_skipped[] = {
    {12, 6}, {15, 2}, {2, 6}, {9, 8}, {9, 0}, {10, 0}, {13, 0}, {14, 1}, {15, 9}, {16, 9}, {17, 9}, {18, 8}, {18, 9},
    {19, 8}, {19, 9},
};

// Main-island cells known by a place name; two also carry a line about the place.
struct main_island_place
{
    // The cell must not be in main_island_skipped, or the place name would never be used.
    grid_cell cell;
    const char* name;
    // Null when there is nothing to add; the description is then just the tile name and a full
    // stop.
    const char* about;
};
constexpr main_island_place main_island_places[] = {
    {{2, 9}, "Gannet Reach", "Seabird cliffs above a shingle cove."},
    {{7, 6}, "Marrowby", "A market town where the river meets the tide."},
    {{8, 7}, "Kestrel Ridge", nullptr},
    {{10, 4}, "Saltwick Crossing", nullptr},
    {{11, 4}, "Brackenford", nullptr},
    {{14, 0}, "Northreach Quay", nullptr},
};

// The leading "!" is a marker and not part of the tile name. The 9 plain entries give four rows
// each and the 8 marked ones give one, 44 rows in all.
constexpr const char* track_tiles[] = {
    "track_curve_left_diagonal",
    "track_curve_right_diagonal",
    "track_curve_right_diagonal_variant",
    "!track_diagonal_left",
    "track_diagonal_left_fork_straight",
    "!track_diagonal_right",
    "track_diagonal_right_fork_straight",
    "track_diagonal_variant",
    "!track_straight",
    "track_straight_fork_left",
    "track_straight_fork_right",
    "!track_straight_horizontal",
    "track_straight_variant",
    "!track_bridge_straight",
    "!track_bridge_straight_horizontal",
    "!track_bridge_diagonal_left",
    "!track_bridge_diagonal_right",
};

// Listed cell by cell because the region is not a full rectangle: x = 0 has y from 7 to 9, while x
// = 4 has 6 to 8.
constexpr grid_cell volcanic_cells[] = {
    {0, 7}, {0, 8}, {0, 9}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {2, 6}, {2, 7}, {2, 8}, {3, 6}, {3, 7},
    {3, 8}, {4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {6, 5}, {6, 6}, {6, 7}, {6, 8},
    {7, 5}, {7, 6}, {7, 7}, {7, 8}, {8, 5}, {8, 6}, {8, 7}, {9, 5}, {9, 6}, {9, 7}, {10, 6}, {10, 7},
};
static_assert(sizeof(volcanic_cells) / sizeof(volcanic_cells[0]) == 36);

// Bounds of the search, not a count of tiles: 31 by 16 gives 496 cells to look up, and those
// without a file are dropped.
constexpr uint32_t arid_grid_width = 31;
constexpr uint32_t arid_grid_height = 16;
struct arid_place
{
    grid_cell cell;
    uint32_t name_text;
    uint32_t description_text;
};
// Cells with localised texts. A place whose tile file is missing is left out like any other cell.
constexpr arid_place arid_places[] = {
    {{7, 5}, 2165, 2166},
    {{8, 15}, 2167, 2168},
    {{19, 11}, 2169, 2170},
    {{26, 14}, 2171, 2172},
};
constexpr uint32_t arid_region_tiles = 14;

// Joins prefix and cell without padding, so "mega_island_" with {2, 9} gives "mega_island_2_9".
// The prefix must bring its own trailing underscore. Longer results would be cut at 63 characters.
mm_string cell_name(const char* prefix, const grid_cell& cell)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%s%u_%u", prefix, cell.x, cell.y);
    return mm_string(text);
}

bool same_cell(const grid_cell& a, const grid_cell& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Returns the stored row, or null when the catalogue is full. Rows are told apart by nothing here,
// so the caller must avoid repeats.
const mission_location_entry* c_game_state_mission_editor::add_location_entry(mm_platform& platform,
                                                                               const mm_string& display_name,
                                                                               const mm_string& tile_name,
                                                                               const mm_string& description)
{
    // A row that made the storage move would leave the choosers pointing at freed rows.
    if (location_catalogue.size() >= location_catalogue.get_capacity())
    {
        std::fprintf(stderr, "mission editor: the location catalogue is full; \"%s\" is left out\n",
                     tile_name.c_str());
        return nullptr;
    }
    mission_location_entry entry = mission_location_entry_make(display_name, tile_name, description);
    // The Arctic sea is a tile of its own kind, with no file and no map.
    if (tile_name == mm_string("arctic_ocean"))
    {
        // Replaces the paths that mission_location_entry_make derived from the tile name.
        entry.tile_path = tile_name;
        entry.map_geometry_path = mm_string();
    }
    // The address is taken from the stored row and not from the local entry, which has been moved
    // from and ends with this call.
    const mission_location_entry* row = &location_catalogue.push_back(std::move(entry));
    // Both choosers share the same row. Without a UI the row is still stored, but no chooser is
    // told of it later from here.
    if (ui_root != nullptr)
        for (c_ui_mission_editor_location_selector* selector :
             {ui_root->location_selector, ui_root->env_mod_location_selector})
            if (selector != nullptr)
                selector->add_location(platform, ui.ctx, row);
    return row;
}

// Adds the groups in the order the choosers receive them. Localised texts are resolved to strings
// here, so the localisation table must be loaded before this runs.
void c_game_state_mission_editor::fill_location_catalogue(mm_platform& platform)
{
    // The named rows.
    for (const named_location& row : named_locations)
    {
        const mm_string tile(row.tile_name);
        const mm_string name = row.name_text != 0 ? localisation_get_text(row.name_text) : tile;
        mm_string description = row.description_text != 0 ? localisation_get_text(row.description_text) : tile;
        // For mega_island_2_6 this gives "mega_island_2_6. " followed by text 985, in line with
        // the generated main island rows, whose descriptions also begin with the tile name.
        if (row.description_after_tile_name)
            description = tile.concat_c_string(". ").concat(description);
        add_location_entry(platform, name, tile, description);
    }

    // The main island, x first, then y.
    for (uint32_t x = 0; x < 20; ++x)
        for (uint32_t y = 0; y < 10; ++y)
        {
            const grid_cell cell{x, y};
            bool skipped = false;
            for (const grid_cell& left_out : main_island_skipped)
                skipped = skipped || same_cell(left_out, cell);
            if (skipped)
                continue;
            const mm_string tile = cell_name("mega_island_", cell);
            // Defaults for a cell without a place name: {0, 0} is shown as "mega_island_0_0" and
            // described as "mega_island_0_0.".
            mm_string name = tile;
            mm_string description = tile.concat_c_string(".");
            for (const main_island_place& place : main_island_places)
            {
                if (!same_cell(place.cell, cell))
                    continue;
                // {2, 9} becomes "Gannet Reach", described as "mega_island_2_9. Seabird cliffs
                // above a shingle cove."; {8, 7} gets only the name "Kestrel Ridge" and keeps its
                // default description.
                name = mm_string(place.name);
                if (place.about != nullptr)
                    description = tile.concat_c_string(". ").concat_c_string(place.about);
            }
            add_location_entry(platform, name, tile, description);
        }

    // The rail tiles; a "!" marks a tile without its four rotations.
    for (const char* track : track_tiles)
    {
        if (track[0] == '!')
        {
            // Skips the marker, so "!track_straight" is added as "track_straight".
            const mm_string tile(track + 1);
            add_location_entry(platform, tile, tile, mm_string());
            continue;
        }
        // "track_straight_variant" becomes four rows, from "track_straight_variant_rot_0" to
        // "track_straight_variant_rot_3".
        for (uint32_t rotation = 0; rotation < 4; ++rotation)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "%s_rot_%u", track, rotation);
            const mm_string tile(text);
            add_location_entry(platform, tile, tile, mm_string());
        }
    }

    // The volcanic region.
    for (const grid_cell& cell : volcanic_cells)
    {
        const mm_string tile = cell_name("volcanic_", cell);
        add_location_entry(platform, tile, tile, tile);
    }

    // The arid grid: only the cells whose tile is shipped.
    for (uint32_t i = 0; i < arid_grid_width; ++i)
        for (uint32_t j = 0; j < arid_grid_height; ++j)
        {
            const grid_cell cell{i, j};
            const mm_string tile = cell_name("arid_island_", cell);
            // Looked up under the ROM root; for {7, 5} the path is
            // "data/tiles/arid_island_7_5.xml". The test comes before the texts are resolved, so
            // absent cells cost only the lookup.
            const mm_string path = mm_string("data/tiles/").concat(tile).concat_c_string(".xml");
            if (platform.file_system.is_missing(mm_file_path(mm_file_root_rom, path)))
                continue;
            mm_string name = tile;
            mm_string description = tile;
            for (const arid_place& place : arid_places)
                if (same_cell(place.cell, cell))
                {
                    name = localisation_get_text(place.name_text);
                    description = localisation_get_text(place.description_text);
                }
            add_location_entry(platform, name, tile, description);
        }

    // The arid region.
    for (uint32_t n = 1; n <= arid_region_tiles; ++n)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "arid_%02u", n);
        const mm_string tile(text);
        add_location_entry(platform, tile, tile, tile);
    }
}
