/*
 * Builds the developer overlay, a tab bar and four panels of buttons, selectors and text boxes, as
 * children of the simulation's dev_ui. Constant tables pair each selector label with its number,
 * and small helpers turn them into widgets. The build step creates the bar and panels hidden,
 * keeps member pointers to the items whose state matters later, and lays the tree out at the end.
 * Buttons only carry command codes; nothing is spawned or toggled here. Tab selection then works
 * on those pointers, showing at most one panel by writing the visible flags.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"

#include <cstdio>
#include <iterator>

namespace
{

constexpr uint32_t panel_black = 0xFF000000u;
constexpr uint32_t anchor_top_right = 2;
constexpr uint32_t anchor_middle_right = 5;

// One selector entry. The number is written out and not taken from the position, so rows can be
// reordered for display without changing what a label stands for.
struct dev_option
{
    const char* name;
    int32_t value;
};

// Buttons report their code on release; these report it on press instead.
mm_dev_ui_item_button_press* release_button(mm_dev_ui_composite& parent, const char* label,
                                            e_simulation_ui_command code)
{
    // The item takes a press code and then a release code; 0 fills the slot that is to report
    // nothing.
    return parent.add_child(new mm_dev_ui_item_button_press(label, 0, simulation_ui_code(code)));
}

// The codes are the other way round from release_button, so the command goes out as the button
// goes down. The recorder's replay and clear, the scene pause and step, and the wave spawner use
// it.
mm_dev_ui_item_button_press* press_button(mm_dev_ui_composite& parent, const char* label, e_simulation_ui_command code)
{
    return parent.add_child(new mm_dev_ui_item_button_press(label, simulation_ui_code(code), 0));
}

// The handler flips its own flag on every switch, so both states report the one code.
mm_dev_ui_item_button_toggle* toggle(mm_dev_ui_composite& parent, const char* label, e_simulation_ui_command code)
{
    // The command doesn't say which state was reached, so the button and the handler's flag agree
    // only while they start alike and change together.
    const uint32_t number = simulation_ui_code(code);
    return parent.add_child(new mm_dev_ui_item_button_toggle(label, number, number));
}

// The table's length is deduced from the array, so rows can be added without a count to update. A
// plain pointer won't compile here.
template <size_t count>
mm_dev_ui_item_selector* selector(mm_dev_ui_composite& parent, const dev_option (&options)[count])
{
    // add_child hands the item back as its own type, so it can be attached first and filled
    // afterwards.
    auto* item = parent.add_child(new mm_dev_ui_item_selector());
    for (const dev_option& option : options)
        item->add_option(option.value, option.name);
    return item;
}

// Names numbered from `first` on, in order.
template <size_t count>
mm_dev_ui_item_selector* numbered_selector(mm_dev_ui_composite& parent, const char* const (&names)[count],
                                           int32_t first)
{
    auto* item = parent.add_child(new mm_dev_ui_item_selector());
    // The number comes from the position: with `first` 64, index 0 gives 64 and index 32 gives 96.
    // A name inserted in the middle would therefore renumber every name after it.
    for (size_t i = 0; i < count; ++i)
        item->add_option(first + int32_t(i), names[i]);
    return item;
}

mm_dev_ui_item_editbox* edit_box(mm_dev_ui_composite& parent, const char* text)
{
    // The starting content is text even for numeric fields, as with "0.00005" for the Phillips
    // height.
    return parent.add_child(new mm_dev_ui_item_editbox(text, 0));
}

mm_dev_ui_layout_row* row(mm_dev_ui_composite& parent)
{
    // Each call adds another row, so a caller that wants several items side by side keeps the
    // returned pointer and adds them all to it.
    return parent.add_child(new mm_dev_ui_layout_row(10));
}

mm_dev_ui_layout_column* panel_column(mm_dev_ui& root, uint32_t width)
{
    // The panels hang from the root at one shared anchor and offset, so they cover the same place
    // on screen. That works because select_dev_tab shows at most one of them.
    auto* column = root.add_child(
        new mm_dev_ui_layout_column(anchor_middle_right, -5, 0, width, 10, 10, panel_black));
    // Building a panel doesn't open it; it stays hidden until select_dev_tab picks it.
    column->visible = 0;
    return column;
}

// Each number from 0 to 59 appears once, but not in strict order: the advanced wheel, 41, sits
// beside the plain wheel, 4, so further down the list goes from 40 straight to 42.
constexpr dev_option component_types[] = {
    {"block", 0},
    {"seat", 1},
    {"force emitter", 2},
    {"buoyancy", 3},
    {"wheel", 4},
    {"wheel (advanced)", 41},
    {"engine", 5},
    {"transmission", 6},
    {"multibody", 7},
    {"button", 8},
    {"basic", 9},
    {"light", 10},
    {"dynamic light", 11},
    {"basic_dynamic", 12},
    {"door", 13},
    {"gyro", 14},
    {"multibody torque joint (deprecated)", 15},
    {"logic gate", 16},
    {"connector", 17},
    {"rudder", 18},
    {"ladder", 19},
    {"winch", 20},
    {"indicator", 21},
    {"handle", 22},
    {"spawner(deprecated)", 23},
    {"water", 24},
    {"pump", 25},
    {"fire", 26},
    {"magall", 27},
    {"sign", 28},
    {"door dock", 29},
    {"door custom", 30},
    {"electric", 31},
    {"inventory", 32},
    {"torque", 33},
    {"jet engine", 34},
    {"parachute", 35},
    {"train", 36},
    {"microprocessor", 37},
    {"composite", 38},
    {"heater", 39},
    {"ski", 40},
    {"camera", 42},
    {"monitor", 43},
    {"weapon", 44},
    {"radio rx", 45},
    {"no sleep", 46},
    {"solid rocket", 47},
    {"rope hook", 48},
    {"flare launcher", 49},
    {"door manual", 50},
    {"door manual sliding", 51},
    {"modular engine", 52},
    {"steam", 53},
    {"nuclear", 54},
    {"friction", 55},
    {"radar", 56},
    {"sonar", 57},
    {"tool", 58},
    {"oil rig", 59},
};
// A component type counted in the simulation but not listed here stops the build. Only the number
// of rows is compared, so a repeated or wrong value would still pass.
static_assert(std::size(component_types) == c_game_state_simulation::component_type_count);

constexpr dev_option buoyancy_views[] = {
    {"off", 0},          {"cleared stencil", 1}, {"buoyancy hole", 2}, {"cleared holes", 3},
    {"volume uncapped", 4}, {"volume capped", 5}, {"final", 6},
};

constexpr dev_option vehicle_sources[] = {{"debris", 0}, {"appdata", 1}};

// Numbering starts at 1 and there is no "none" row, unlike the outfits below.
constexpr dev_option clothing_options[] = {
    {"worker", 1}, {"fishing", 2}, {"waiter", 3},  {"swimsuit", 4}, {"military", 5},  {"office", 6},
    {"police", 7}, {"science", 8}, {"medical", 9}, {"wetsuit", 10}, {"civilian", 11},
};

// The numbers are the same as in give_outfit_options, for example hazmat 29 and chest rig 75 in
// both, so a changed number has to be changed in both tables. The display order isn't numeric:
// scuba, 3, comes before fire, 2.
constexpr dev_option outfit_options[] = {
    {"none", 0},        {"diving", 1},      {"scuba", 3},       {"fire", 2},
    {"parachute", 4},   {"arctic", 5},      {"hazmat", 29},     {"armor vest", 78},
    {"black hawk", 76}, {"plate vest", 77}, {"chest rig", 75},  {"bomb disp", 74},
};

constexpr dev_option sex_options[] = {{"random", 0}, {"male", 1}, {"female", 2}};

// These numbers are separate from the creature kinds below: 4 is the kraken here and a chicken in
// creature_options. The row has its own command, which keeps the two apart.
constexpr dev_option animal_options[] = {{"shark", 0}, {"whale", 1}, {"kraken", 4}};

// Dogs, creatures, predators and zombies share one numbering, split over four tables. Together
// they cover 0 to 102 with each number used once, the dogs taking 18 to 35. A new kind should go
// into one table only, under a number the others don't use.
constexpr dev_option dog_options[] = {
    {"dog_beagle", 18},          {"border_collie", 19},      {"dog_boxer", 20},
    {"dog_corgi", 21},           {"dog_dachschund", 22},     {"dog_dalmatian", 23},
    {"dog_dobermann", 24},       {"german_shepherd", 25},    {"dog_greyhound", 26},
    {"dog_jack_russell", 27},    {"dog_labrador", 28},       {"dog_newfoundland", 29},
    {"dog_pug", 30},             {"dog_shiba", 31},          {"dog_siberian_husky", 32},
    {"dog_st_bernard", 33},      {"dog_vizla", 34},          {"dog_yorkshire_terrier", 35},
};

// The gaps are filled by the other tables: 12, 13 and 56 are among the predators, 18 to 35 are
// dogs and 64 to 96 zombies.
constexpr dev_option creature_options[] = {
    {"chicken_barnevelder", 4},     {"chicken_marans", 5},      {"chicken_orpington_fowl", 6},
    {"chicken_sussex_fowl", 7},     {"cow_angus", 8},           {"cow_hereford", 9},
    {"cow_highland", 10},           {"cow_holstein", 11},       {"deer_red_f", 14},
    {"deer_red_m", 15},             {"deer_sika_f", 16},        {"deer_sika_m", 17},
    {"fox_red", 36},                {"fox_arctic", 37},         {"goat_alpine", 38},
    {"goat_bengal", 39},            {"goat_oberhasli", 40},     {"goat_saanen", 41},
    {"hare_arctic", 42},            {"hare_irish", 43},         {"hare_mountain", 44},
    {"horse_clydesdale", 45},       {"horse_friesian", 46},     {"horse_haflinher", 47},
    {"horse_welara", 48},           {"muntjac_f", 49},          {"muntjac_m", 50},
    {"penguin_gentoo", 51},         {"pig_angeln_saddleback", 52}, {"pig_old_spot", 53},
    {"pig_tamworth", 54},           {"pig_yorkshire", 55},      {"sheep_black_nose", 57},
    {"sheep_highlander", 58},       {"sheep_mule", 59},         {"buffalo", 97},
    {"sheep_bighorn", 98},          {"roadrunner", 99},
};

// Sorted by name family and not by number, which is why the yeti, 13, stands before the sasquatch,
// 12.
constexpr dev_option predator_options[] = {
    {"badger_common", 0},  {"bear_grizzly", 1},       {"bear_black", 2},      {"bear_polar", 3},
    {"cryptid_yeti", 13},  {"cryptid_sasquatch", 12}, {"seal_polar", 56},     {"wildcat_scottish", 60},
    {"wolf_arctic", 61},   {"wolf_costal", 62},       {"wolf_plains", 63},    {"lion_mountain", 100},
    {"crocodile", 101},    {"coyote", 102},
};

// Creature kinds 64 to 96.
constexpr const char* zombie_names[] = {
    "zombie_male",           "zombie_male_a",          "zombie_male_b",         "zombie_male_c",
    "zombie_male_d",         "zombie_male_e",          "zombie_male_f",         "zombie_male_g",
    "zombie_male_nurse",     "zombie_male_arctic",     "zombie_male_firefighter", "zombie_male_pilot",
    "zombie_male_police",    "zombie_male_ranger",     "zombie_male_scuba",     "zombie_male_tree_surgeon",
    "zombie_female",         "zombie_female_a",        "zombie_female_b",       "zombie_female_c",
    "zombie_female_d",       "zombie_female_e",        "zombie_female_f",       "zombie_female_arctic",
    "zombie_female_firefighter", "zombie_female_hazmat", "zombie_female_pilot",  "zombie_female_pirate",
    "zombie_female_police",  "zombie_female_safari",   "zombie_female_sar",     "zombie_female_scuba",
    "zombie_female_surgeon",
};
// Both ends of the range count, hence the + 1: 33 names for 64 to 96. The names are numbered by
// position, so a lost or extra one would shift those after it; this catches that, but not two
// names swapped.
static_assert(std::size(zombie_names) == 96 - 64 + 1);

// Dynamic object types 2 to 57.
constexpr const char* object_names[] = {
    "crate small",  "collectable",   "basketball",       "television",     "barrel",
    "schematic",    "debris",        "chair",            "trolley food",   "trolley med",
    "clothing",     "office chair",  "book",             "bottle",         "frying pan",
    "mug",          "saucepan",      "stool",            "telescope",      "log",
    "bin",          "book 2",        "loot",             "blue barrel",    "buoyancy ring",
    "container",    "gas canister",  "pallet",           "storage gin",    "fire extinguisher",
    "trolley tool", "cafetiere",     "drawers tools",    "glass",          "microwave",
    "plate",        "box closed",    "box open",         "desk lamp",      "eraser board",
    "folder",       "funnel",        "lamp",             "microscope",     "notebook",
    "pen marker",   "pencil",        "scales",           "science beaker", "science cylinder",
    "flask",        "tub 1",         "tub 2",            "filestack",      "barrel toxic",
    "flare",
};
// 56 names for types 2 to 57: "crate small" at index 0 is type 2 and "flare" at index 55 is type
// 57.
static_assert(std::size(object_names) == 57 - 2 + 1);

// The table can't be left empty: C++ has no arrays of length zero, and selector deduces its size
// from the table.
constexpr dev_option misc_options[] = {{"none", 0}};

// Minerals are numbered on their own from 0, so these values overlap those of the weapon,
// equipment and outfit tables and mean something only with the mineral command.
constexpr dev_option mineral_options[] = {
    {"coal", 0},           {"iron", 1},         {"alu", 2},              {"gold", 3},
    {"gold_dirt", 4},      {"uranium", 5},      {"ingot_iron", 6},       {"ingot_steel", 7},
    {"ingot_aluminium", 8}, {"ingot_gold_impure", 9}, {"ingot_gold", 10}, {"ingot_uranium", 11},
};

// Ammunition has the number after its weapon: speargun 33 and 34, pistol 35 and 36, smg 37 and 38,
// rifle 39 and 40.
constexpr dev_option weapon_options[] = {
    {"c4", 31},   {"c4 detonator", 32}, {"speargun", 33}, {"speargun ammo", 34}, {"pistol", 35}, {"pistol ammo", 36},
    {"smg", 37},  {"smg ammo", 38},     {"rifle", 39},    {"rifle ammo", 40},    {"grenade", 41},
};

// No number here appears among the weapons or the outfits to give: weapons have 31 to 41, outfits
// 1 to 5, 29 and 74 to 78. Keep it so when adding an item, since the three tables read as parts of
// one numbering.
constexpr dev_option equipment_options[] = {
    {"rope", 22},       {"welder", 27},         {"water welder", 26}, {"cable", 7},       {"hose", 16},
    {"defib", 9},       {"fire ext", 10},       {"first aid", 11},    {"flare", 12},      {"flaregun", 13},
    {"flaregun ammo", 14}, {"binoc", 6},        {"compass", 8},       {"flashlight", 15}, {"nvg", 17},
    {"o2 mask", 18},    {"radio", 19},          {"signal locator", 20}, {"RC", 21},       {"strobe", 23},
    {"strobe IR", 24},  {"transponder", 25},    {"geiger", 30},       {"glowstick", 72},  {"dog whistle", 73},
};

constexpr dev_option give_outfit_options[] = {
    {"fit diving", 1},     {"fit firefighter", 2}, {"fit scuba", 3},      {"fit parachute", 4},
    {"fit arctic", 5},     {"fit hazmat", 29},     {"fit bomb disp", 74}, {"fit chest rig", 75},
    {"fit black hawk", 76}, {"fit plate", 77},     {"fit armor", 78},
};

} // namespace

// Children are added in the order they are to appear, between init at the start and the layout at
// the end. The members set on the way are plain pointers into dev_ui's tree, so they are good only
// as long as those items live.
void c_game_state_simulation::build_dev_panels(mm_platform& platform, mm_resource_manager& resources)
{
    using command = e_simulation_ui_command;
    dev_ui.init(platform, resources);

    // The tab bar.
    dev_tab_bar = dev_ui.add_child(new mm_dev_ui_layout_column(anchor_top_right, -5, -5, 400, 10, 10, panel_black));
    // The button order is not the tab numbering: spawn comes third here and ocean fourth, while
    // select_dev_tab has ocean as 2 and spawn as 3. The page commands must be mapped to tabs by
    // name, not by position.
    mm_dev_ui_layout_row* tabs = row(*dev_tab_bar);
    release_button(*tabs, "general", command::dev_page_general);
    release_button(*tabs, "render", command::dev_page_render);
    release_button(*tabs, "spawn", command::dev_page_spawn);
    release_button(*tabs, "ocean", command::dev_page_ocean);
    // The bar's flag is also the switch for the whole overlay: while it is 0, select_dev_tab shows
    // no panel.
    dev_tab_bar->visible = 0;

    // General.
    dev_general_panel = panel_column(dev_ui, 400);
    mm_dev_ui_layout_row* shake = row(*dev_general_panel);
    release_button(*shake, "camera shake 25%", command::camera_shake_light);
    release_button(*shake, "camera shake 50%", command::camera_shake_medium);
    release_button(*shake, "camera shake 100%", command::camera_shake_heavy);
    toggle(*dev_general_panel, "network ui", command::toggle_network_debug);
    release_button(*row(*dev_general_panel), "reload particles", command::debug_reload_particles);
    // The recorder and scene-step items are kept in members, so they can be reached after the
    // build. The shake buttons above are not, and act only through their command codes.
    recorder_label = row(*dev_general_panel)->add_child(new mm_dev_ui_item_text("State Recorder"));
    mm_dev_ui_layout_row* recorder = row(*dev_general_panel);
    recorder_record_toggle = toggle(*recorder, "Record", command::recorder_record);
    recorder_replay_button = press_button(*recorder, "Replay", command::recorder_replay);
    recorder_clear_button = press_button(*recorder, "Clear", command::recorder_clear);
    scene_step_label = row(*dev_general_panel)->add_child(new mm_dev_ui_item_text("Scene Step"));
    mm_dev_ui_layout_row* stepping = row(*dev_general_panel);
    scene_pause_button = press_button(*stepping, "||", command::debug_toggle_scene_pause);
    scene_step_button = press_button(*stepping, ">>", command::debug_scene_step);

    // Render: seven rows made first, then filled.
    dev_render_panel = panel_column(dev_ui, 400);
    mm_dev_ui_layout_row* render_rows[7];
    // The loop variable is a reference to the array's pointer, so the assignment fills render_rows
    // itself; with a copy the seven entries would stay uninitialised. Making the rows first also
    // fixes their order, and the rows added further down land below them.
    for (mm_dev_ui_layout_row*& render_row : render_rows)
        render_row = row(*dev_render_panel);
    render_rows[0]->add_child(new mm_dev_ui_item_text("Debug Rendering"));
    toggle(*render_rows[1], "buoy volume", command::debug_draw_buoy_volume);
    toggle(*render_rows[1], "buoy forces", command::debug_draw_buoy_forces);
    toggle(*render_rows[1], "buoy mesh", command::debug_draw_buoy_mesh);
    toggle(*render_rows[1], "buoy wave patch", command::debug_draw_buoy_wave_patch);
    toggle(*render_rows[1], "characters", command::debug_draw_characters);
    toggle(*render_rows[2], "vehicles", command::debug_draw_vehicles);
    toggle(*render_rows[2], "terrain", command::debug_draw_terrain);
    toggle(*render_rows[2], "tiles", command::debug_draw_tiles);
    toggle(*render_rows[2], "normals", command::debug_draw_normals);
    toggle(*render_rows[2], "physics", command::debug_draw_physics);
    toggle(*render_rows[3], "weather", command::debug_draw_weather);
    toggle(*render_rows[3], "ocean floor", command::debug_draw_ocean_floor);
    toggle(*render_rows[3], "boundings", command::debug_draw_boundings);
    toggle(*render_rows[3], "narrative", command::debug_draw_narrative);
    toggle(*render_rows[3], "rails", command::debug_draw_rails);
    toggle(*render_rows[4], "trees", command::debug_draw_trees);
    toggle(*render_rows[4], "zones", command::debug_draw_zones);
    toggle(*render_rows[4], "map path nodes", command::debug_draw_map_path_nodes);
    toggle(*render_rows[4], "map path finding", command::debug_draw_map_path_finding);
    toggle(*render_rows[4], "wildlife", command::debug_draw_wildlife);
    toggle(*render_rows[5], "damage", command::debug_draw_damage);
    toggle(*render_rows[5], "environment", command::debug_draw_environment);
    // The button's code doesn't say which component type is meant; the choice stays in the
    // selector beside it, which is why that one is kept in a member.
    release_button(*render_rows[6], "debug component", command::debug_toggle_component_type);
    debug_component_selector = selector(*render_rows[6], component_types);
    // This selector has no button next to it, so the chosen view has to be read from the selector
    // itself. The same goes for the stencil index below.
    buoyancy_debug_selector = selector(*row(*dev_render_panel), buoyancy_views);
    mm_dev_ui_layout_row* stencil = row(*dev_render_panel);
    stencil->add_child(new mm_dev_ui_item_text("stencil index"));
    stencil_index_selector = stencil->add_child(new mm_dev_ui_item_selector());
    // Offers 0 to 31, with the label showing the same number as the value.
    for (uint32_t index = 0; index < 32; ++index)
    {
        // The buffer lasts for one pass of the loop, unlike the names in the tables, so the text
        // must not be held by pointer beyond it. 16 bytes are plenty: a 32-bit number takes at
        // most 10 digits and a terminator.
        char label[16];
        std::snprintf(label, sizeof(label), "%u", index);
        stencil_index_selector->add_option(int32_t(index), label);
    }

    // Ocean.
    dev_ocean_panel = panel_column(dev_ui, 250);
    mm_dev_ui_layout_row* phillips = row(*dev_ocean_panel);
    phillips->add_child(new mm_dev_ui_item_text("Phillips height"));
    // The number boxes in this panel have no apply button; the wave and render buttons are the
    // only items here given a command, so the values have to be taken from the boxes.
    phillips_height_box = edit_box(*phillips, "0.00005");
    mm_dev_ui_layout_row* choppiness = row(*dev_ocean_panel);
    choppiness->add_child(new mm_dev_ui_item_text("Choppiness"));
    choppiness_box = edit_box(*choppiness, "1");
    press_button(*row(*dev_ocean_panel), "Spawn Gerstner Wave", command::spawn_gerstner_wave);
    mm_dev_ui_layout_row* wind = row(*dev_ocean_panel);
    wind->add_child(new mm_dev_ui_item_text("Wind"));
    wind->add_child(new mm_dev_ui_item_text("X"));
    wind_x_box = edit_box(*wind, "0");
    wind->add_child(new mm_dev_ui_item_text("Z"));
    wind_z_box = edit_box(*wind, "5");
    release_button(*row(*dev_ocean_panel), "toggle render", command::debug_toggle_render);

    // Spawn.
    dev_spawn_panel = panel_column(dev_ui, 400);
    // The rows below follow one pattern: a button, then the selectors and boxes that go with it,
    // kept in members. The button's code has no room for arguments, so the choices can be had only
    // through those members. A new row needs its own members to be of use.
    dev_spawn_panel->add_child(new mm_dev_ui_item_text("Spawn Menu"));
    mm_dev_ui_layout_row* vehicle = row(*dev_spawn_panel);
    release_button(*vehicle, "spawn vehicle", command::debug_spawn_vehicle);
    spawn_vehicle_name_box = edit_box(*vehicle, "");
    spawn_vehicle_source_selector = selector(*vehicle, vehicle_sources);
    mm_dev_ui_layout_row* character = row(*dev_spawn_panel);
    release_button(*character, "spawn character", command::debug_spawn_character);
    spawn_character_clothing_selector = selector(*character, clothing_options);
    spawn_character_outfit_selector = selector(*character, outfit_options);
    spawn_character_sex_selector = selector(*character, sex_options);
    mm_dev_ui_layout_row* animal = row(*dev_spawn_panel);
    release_button(*animal, "spawn animal", command::debug_spawn_animal);
    spawn_animal_selector = selector(*animal, animal_options);
    spawn_number_box = edit_box(*animal, "1");
    mm_dev_ui_layout_row* dog = row(*dev_spawn_panel);
    release_button(*dog, "spawn dog", command::debug_spawn_dog);
    spawn_dog_selector = selector(*dog, dog_options);
    release_button(*dog, "spawn all creatures", command::debug_spawn_all_creatures);
    mm_dev_ui_layout_row* creature = row(*dev_spawn_panel);
    release_button(*creature, "spawn creature", command::debug_spawn_creature);
    spawn_creature_selector = selector(*creature, creature_options);
    mm_dev_ui_layout_row* predator = row(*dev_spawn_panel);
    release_button(*predator, "spawn predator", command::debug_spawn_predator);
    spawn_predator_selector = selector(*predator, predator_options);
    mm_dev_ui_layout_row* zombie = row(*dev_spawn_panel);
    release_button(*zombie, "spawn zombie", command::debug_spawn_zombie);
    // The 64 must agree with the first zombie kind. The assert on the table checks how many names
    // there are, not where the numbering starts.
    spawn_zombie_selector = numbered_selector(*zombie, zombie_names, 64);
    release_button(*row(*dev_spawn_panel), "spawn fish", command::debug_spawn_fish);
    mm_dev_ui_layout_row* object = row(*dev_spawn_panel);
    release_button(*object, "spawn object", command::debug_spawn_object);
    spawn_object_selector = numbered_selector(*object, object_names, 2);
    // These two lie outside the run 2 to 57 and so can't come from the name table; 58 to 70 and 72
    // are not offered. Object types are not equipment numbers: the glowstick is 71 here and 72 in
    // equipment_options.
    spawn_object_selector->add_option(71, "glowstick");
    spawn_object_selector->add_option(73, "drill rod");
    spawn_object_number_box = edit_box(*object, "0");
    mm_dev_ui_layout_row* misc = row(*dev_spawn_panel);
    // From this row down the labels still say "spawn", but the commands are the give ones, so look
    // for their handling under that name.
    release_button(*misc, "spawn misc", command::debug_give_misc);
    give_misc_selector = selector(*misc, misc_options);
    give_misc_float_box = edit_box(*misc, "0.0");
    give_misc_int_box = edit_box(*misc, "0");
    mm_dev_ui_layout_row* mineral = row(*dev_spawn_panel);
    release_button(*mineral, "spawn mineral", command::debug_give_mineral);
    give_mineral_selector = selector(*mineral, mineral_options);
    mm_dev_ui_layout_row* weapon = row(*dev_spawn_panel);
    release_button(*weapon, "spawn weapon", command::debug_give_weapon);
    give_weapon_selector = selector(*weapon, weapon_options);
    mm_dev_ui_layout_row* equipment = row(*dev_spawn_panel);
    release_button(*equipment, "spawn equipment", command::debug_give_equipment);
    give_equipment_selector = selector(*equipment, equipment_options);
    mm_dev_ui_layout_row* outfit = row(*dev_spawn_panel);
    release_button(*outfit, "spawn outfit", command::debug_give_outfit);
    give_outfit_selector = selector(*outfit, give_outfit_options);

    // Has to come after the last add_child, since an item added later would miss this pass.
    dev_ui.layout_and_init();
}

void c_game_state_simulation::select_dev_tab(int32_t tab)
{
    // Stored even while the bar is hidden. To bring a panel up together with the bar, set the
    // bar's flag first and then call this, for instance with the stored dev_ui_tab.
    dev_ui_tab = tab;
    // The bar and the panels are each checked for null, so a call made while these pointers are
    // null just records the tab.
    const uint8_t shown = dev_tab_bar != nullptr ? dev_tab_bar->visible : 0;
    // The position in this array is the tab number, so its order is part of the meaning. With the
    // bar shown, tab 2 writes 0, 0, 1, 0 and leaves the ocean panel visible; a number outside 0 to
    // 3, such as -1, matches none and hides all four.
    mm_dev_ui_layout_column* panels[] = {dev_general_panel, dev_render_panel, dev_ocean_panel, dev_spawn_panel};
    for (int32_t index = 0; index < 4; ++index)
        if (panels[index] != nullptr)
            panels[index]->visible = (shown != 0 && dev_ui_tab == index) ? 1 : 0;
}
