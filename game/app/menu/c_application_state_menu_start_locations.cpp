/*
 * Fills the new game view and its base chooser with a fixed set of start locations. Each table row
 * joins a tile name to two text ids, which add_start_locations looks up in the loaded language
 * before add_start_location makes the entry and passes it to both lists. The interface must exist
 * and the wanted language must be loaded before this runs.
 */
#include "game/app/menu/c_application_state_menu.h"

#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"

namespace
{

// Holds text ids and not texts, because the table is fixed at compile time while the language is
// known only at run time. The row for "island12" takes its name from text 974 and its description
// from 975.
struct start_location_row
{
    const char* tile_name;
    uint32_t name_text;
    uint32_t description_text;
};

// In the chooser's order.
constexpr start_location_row start_locations[] = {
    {"island12", 974, 975},
    {"island_15", 976, 977},
    {"island_43_multiplayer_base", 279, 280},
    {"test_tile", 978, 979},
    {"mega_island_12_6", 980, 981},
    {"mega_island_15_2", 982, 983},
    {"mega_island_2_6", 984, 985},
    {"mega_island_9_8", 986, 987},
    {"island_25", 988, 989},
    {"island_24", 990, 991},
    {"island_34_military", 992, 993},
    {"island_33_tile_32", 994, 995},
    {"island_33_tile_33", 996, 997},
    {"island_33_tile_end", 998, 999},
    {"island_29_playerbase_submarine", 1006, 1007},
    {"island_32_playerbase_heli", 1008, 1009},
    {"island_30_playerbase_boat", 1010, 1011},
    {"island_31_playerbase_combo", 1012, 1013},
    {"oil_rig_playerbase", 1014, 1015},
    {"arctic_island_playerbase", 1016, 1017},
    {"arctic_tile_22", 265, 266},
    {"arctic_tile_12_oilrig", 259, 260},
    {"arid_island_5_14", 2181, 2182},
    {"arid_island_7_5", 2165, 2166},
    {"arid_island_8_15", 2167, 2168},
    {"arid_island_19_11", 2169, 2170},
    {"arid_island_26_14", 2171, 2172},
    {"arid_island_6_7", 2173, 2174},
    {"arid_island_11_14", 2175, 2176},
    {"arid_island_12_10", 2177, 2178},
    {"arid_island_24_3", 2179, 2180},
};

} // namespace

// Only appends: a second call on the same interface would enter each location again.
void c_application_state_menu::add_start_locations(mm_platform& platform)
{
    // The texts of the language loaded now.
    for (const start_location_row& row : start_locations)
        add_start_location(platform, localisation_get_text(row.name_text), mm_string(row.tile_name),
                           localisation_get_text(row.description_text));
}

void c_application_state_menu::add_start_location(mm_platform& platform, const mm_string& name,
                                                  const mm_string& tile_name, const mm_string& description)
{
    auto* entry = new mission_location_entry(mission_location_entry_make(name, tile_name, description));
    // The list takes ownership of the entry made with new; the chooser is then handed the same
    // pointer.
    interface->new_game_view->locations.push_back_owned(entry);
    interface->base_chooser->add_location(platform, ui.ctx, entry);
}
