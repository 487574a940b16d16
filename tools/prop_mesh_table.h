/*
 * Holds the prop catalogue as constant data: a palette of fully opaque packed colours and one
 * table of prop_mesh_row entries that refer to it. prop_mesh_rows builds the table on its first
 * call and hands out the same vector afterwards, so there is no setup step and no state that
 * changes later. A row has the form build_prop_mesh takes: draw_prop_shape picks the geometry from
 * the shape and paints vertices from the two colours, then the result is stretched to the three
 * sizes. Adding a prop that uses an existing shape therefore needs only a new row, not new drawing
 * code.
 */
#pragma once

// The loose props' meshes: one row per mesh file "meshes/<stem>.mesh", with the shape it is
// made from, its colours and the box it fills (the size of the first prop kind that names
// it, at scale 1).

#include "tools/prop_mesh_shapes.h"

namespace mesh_tool
{

namespace prop_colour
{
// The bytes run alpha, blue, green, red from the top, so this is red 0x96 = 150, green 0x69 = 105,
// blue 0x3c = 60. Reading it as the web's RRGGBB order would swap red and blue and turn the brown
// bluish. As a crate's main colour it paints the inner box, while the planks get shade(main, 0.6),
// about 90, 105 * 0.6 = 63 and 36.
constexpr uint32_t wood = 0xff3c6996;
constexpr uint32_t darkwood = 0xff233e5f;
// Red 220, green 175, blue 40. The top face of a bar is drawn at 1.15 times the main colour, which
// lifts red to about 253, just below the clamp at 255. A red above 221 would be clipped there
// while green and blue kept growing, which shifts the hue.
constexpr uint32_t gold = 0xff28afdc;
constexpr uint32_t red = 0xff1e23b4;
constexpr uint32_t green = 0xff327828;
constexpr uint32_t orange = 0xff1e78e6;
// Red 35, green 35, blue 38, deliberately usable with shade: that function multiplies each
// channel, so a true zero would stay zero at every factor and parts drawn in the darker copy would
// merge with the rest.
constexpr uint32_t black = 0xff262323;
constexpr uint32_t grey = 0xff7d7a78;
constexpr uint32_t steel = 0xffafaaa5;
constexpr uint32_t off_white = 0xffe1e6e6;
constexpr uint32_t blue = 0xffaa5028;
constexpr uint32_t lightblue = 0xffdcbe96;
constexpr uint32_t yellow = 0xff28c8e6;
// Red 190, green 150, blue 60. In a cartridge row the main colour paints the case and also the
// tip, which takes the 0.6 shade (about 114, 90, 36); the detail colour goes to the base disc.
constexpr uint32_t brass = 0xff3c96be;
constexpr uint32_t copper = 0xff3c64b4;
// The alpha byte is 0xff as in the rest of the palette, so vertices carry a pale opaque tint, not
// a transparent one. The name can be shared with prop_shape::glass because prop_shape is a scoped
// enum and its members need the qualifier.
constexpr uint32_t glass = 0xffc8d2aa;
// Red 240, green 235, blue 215. A slab draws its pages in the detail colour and its covers in
// main, so books and folders name this one second. A stack alternates instead: layers 0, 2 and 4
// from the bottom take main, layers 1 and 3 take detail.
constexpr uint32_t paper = 0xffd7ebf0;
constexpr uint32_t olive = 0xff37645f;
// Shares its name with the C library's tan function. Inside prop_mesh_rows the plain name still
// finds this constant, because the using-directive makes it visible as if declared in mesh_tool,
// and that scope is searched before the global one.
constexpr uint32_t tan = 0xff6ea0be;
constexpr uint32_t cream = 0xffbed7e1;
constexpr uint32_t purple = 0xff8c3c6e;
constexpr uint32_t khaki = 0xff5f8c96;
constexpr uint32_t navy = 0xff502d23;
constexpr uint32_t coal = 0xff2a2828;
constexpr uint32_t rust = 0xff2d468c;
// Red 200, green 205, blue 210. As a bar's main colour it yields four tones: sides alternate
// between this value and 0.85 of it (about 170, 174, 178), the underside takes 0.6 (120, 123, 126)
// and the top 1.15 (230, 235, 241).
constexpr uint32_t alu = 0xffd2cdc8;
constexpr uint32_t uranium = 0xff3caa5a;
constexpr uint32_t dirt = 0xff37556e;
// Red 70, green 55, blue 50. A boulder shades each flat triangle by a factor between 0.8 and 1.15,
// so red ranges from about 56 to 80 across the surface.
constexpr uint32_t rock = 0xff323746;
constexpr uint32_t lava = 0xff1446c8;
constexpr uint32_t pink = 0xff9678dc;
constexpr uint32_t brown = 0xff28466e;
} // namespace prop_colour

// The vector is a local static of an inline function, so every source file that includes this
// header shares one copy, built on the first call; the language makes that first call thread-safe.
// The using-directive stays inside the body so that short names such as red or tan don't leak to
// code including the header.
inline const std::vector<prop_mesh_row>& prop_mesh_rows()
{
    using namespace prop_colour;
    // Field order is stem, shape, main, detail, then x, y, z; the colours share a type, so
    // swapping them still compiles. Sizes must be above zero, because build_prop_mesh divides
    // normals by the scale made from them. Turned shapes follow the longest side, and y wins ties:
    // oil_drill_rod (0.25, 0.25, 10.0) is turned onto z and stretched tenfold there, while a 0.25
    // cube keeps its axis on y. For lumps and boulders the stem also seeds the noise, so renaming
    // such a row changes its surface.
    static const std::vector<prop_mesh_row> rows = {
    {"crate", prop_shape::crate, wood, darkwood, 0.95, 0.95, 0.95},
    {"collectable", prop_shape::crate, darkwood, gold, 1.0, 1.0, 1.0},
    // The tile editor marks a loot spot with a banded chest.
    {"loot", prop_shape::chest, darkwood, gold, 0.8, 0.55, 0.5},
    {"basketball", prop_shape::ball, orange, black, 0.55, 0.55, 0.55},
    {"tv", prop_shape::screen_box, black, grey, 1.25, 1.0, 0.8},
    {"chair_01", prop_shape::chair, wood, darkwood, 0.5, 1.0, 0.5},
    {"trolley_food", prop_shape::trolley, steel, grey, 0.45, 0.85, 0.85},
    {"trolley_medical", prop_shape::trolley, off_white, steel, 0.75, 0.8, 0.45},
    {"prop_chair_office", prop_shape::stool, black, grey, 1.1, 1.45, 1.0},
    {"prop_book", prop_shape::slab, blue, paper, 0.4, 0.25, 0.35},
    {"prop_bottle", prop_shape::bottle, green, steel, 0.4, 0.25, 0.25},
    {"prop_fryingpan", prop_shape::frying_pan, black, darkwood, 0.8, 0.25, 0.6},
    {"prop_mug", prop_shape::mug, off_white, blue, 0.25, 0.25, 0.25},
    {"prop_saucepan", prop_shape::saucepan, steel, black, 0.3, 0.25, 0.3},
    {"prop_stool_office", prop_shape::stool, navy, grey, 0.7, 0.6, 0.6},
    {"prop_telescope", prop_shape::rod, brass, black, 0.35, 0.25, 0.25},
    {"prop_wood", prop_shape::rod, brown, tan, 0.4, 0.25, 0.25},
    {"prop_bin", prop_shape::bin, grey, black, 0.4, 0.5, 0.4},
    {"prop_book_02", prop_shape::slab, red, paper, 0.3, 0.25, 0.4},
    {"prop_barrel_blue", prop_shape::barrel, blue, navy, 0.75, 1.0, 0.8},
    {"prop_buoyancy_ring", prop_shape::ring, orange, off_white, 1.0, 1.0, 0.3},
    {"prop_container", prop_shape::case_box, green, olive, 1.4, 1.3, 1.5},
    {"prop_gas_cannisters", prop_shape::canister, red, steel, 0.75, 1.35, 1.15},
    {"prop_pallet", prop_shape::pallet, tan, wood, 1.6, 0.3, 1.6},
    {"prop_storage_bin", prop_shape::case_box, blue, lightblue, 0.8, 0.8, 1.5},
    {"prop_extinguisher", prop_shape::canister, red, black, 0.35, 0.85, 0.25},
    {"prop_trolley_tools", prop_shape::trolley, red, steel, 2.25, 1.05, 1.2},
    {"prop_cafetiere", prop_shape::jug, glass, black, 0.25, 0.3, 0.25},
    {"prop_drawers_tools", prop_shape::drawers, red, grey, 0.7, 1.1, 0.85},
    {"prop_glass", prop_shape::glass, glass, glass, 0.25, 0.25, 0.25},
    {"prop_microwave", prop_shape::screen_box, off_white, black, 0.75, 0.5, 0.85},
    {"prop_plate", prop_shape::plate, off_white, off_white, 0.4, 0.25, 0.45},
    {"prop_box_closed", prop_shape::case_box, tan, brown, 0.85, 0.45, 0.55},
    {"prop_box_open", prop_shape::open_box, tan, brown, 1.0, 0.65, 0.75},
    {"prop_desk_lamp", prop_shape::lamp, black, steel, 0.3, 0.7, 0.45},
    {"prop_eraser_board", prop_shape::slab, off_white, grey, 0.25, 0.25, 0.25},
    {"prop_folder", prop_shape::slab, yellow, paper, 0.35, 0.25, 0.5},
    {"prop_funnel", prop_shape::funnel, orange, orange, 0.25, 0.25, 0.25},
    {"prop_lamp", prop_shape::lamp, cream, brass, 0.35, 0.65, 0.4},
    {"prop_microscope", prop_shape::lamp, off_white, black, 0.35, 0.6, 0.3},
    {"prop_notebook", prop_shape::slab, green, paper, 0.35, 0.25, 0.4},
    {"prop_pen_marker", prop_shape::rod, black, off_white, 0.3, 0.25, 0.25},
    {"prop_pencil", prop_shape::rod, yellow, pink, 0.25, 0.25, 0.25},
    {"prop_scales", prop_shape::disc, steel, black, 0.3, 0.35, 0.25},
    {"prop_science_beaker", prop_shape::glass, glass, glass, 0.25, 0.25, 0.25},
    {"prop_science_cylinder", prop_shape::glass, glass, glass, 0.25, 0.45, 0.25},
    {"prop_science_flask", prop_shape::flask, glass, glass, 0.25, 0.3, 0.25},
    {"prop_tub_01", prop_shape::tub, off_white, blue, 0.25, 0.35, 0.25},
    {"prop_tub_02", prop_shape::tub, off_white, red, 0.25, 0.25, 0.25},
    {"prop_filestack", prop_shape::stack, paper, tan, 0.45, 0.4, 0.4},
    {"prop_toxic_barrel", prop_shape::barrel, yellow, black, 0.75, 1.0, 0.65},
    {"prop_flare", prop_shape::flare, red, off_white, 0.3, 0.25, 0.25},
    {"prop_small_flare", prop_shape::flare, red, yellow, 0.3, 0.3, 0.4},
    {"prop_big_flare", prop_shape::flare, orange, black, 0.3, 0.3, 0.4},
    {"collectable_chest", prop_shape::chest, darkwood, gold, 1.0, 1.0, 1.0},
    {"component_cart_s", prop_shape::cartridge, brass, grey, 0.25, 0.3, 0.25},
    {"component_cart_v", prop_shape::cartridge, brass, grey, 0.25, 0.4, 0.25},
    {"component_cart_m", prop_shape::cartridge, brass, grey, 0.25, 0.65, 0.25},
    {"component_cart_l", prop_shape::cartridge, brass, grey, 0.25, 0.7, 0.25},
    {"component_cart_s_spent", prop_shape::cartridge_spent, brass, grey, 0.25, 0.25, 0.25},
    {"component_cart_v_spent", prop_shape::cartridge_spent, brass, grey, 0.25, 0.35, 0.25},
    {"component_cart_m_spent", prop_shape::cartridge_spent, brass, grey, 0.25, 0.55, 0.25},
    {"component_cart_l_spent", prop_shape::cartridge_spent, brass, grey, 0.25, 0.45, 0.25},
    {"dynamic_outfit_diving", prop_shape::bundle, yellow, black, 0.35, 0.25, 0.35},
    {"dynamic_outfit_firefighter", prop_shape::bundle, tan, yellow, 0.35, 0.25, 0.35},
    {"dynamic_outfit_scuba", prop_shape::bundle, black, blue, 0.4, 0.25, 0.35},
    {"dynamic_outfit_parachute", prop_shape::bundle, olive, khaki, 0.45, 0.25, 0.55},
    {"dynamic_outfit_arctic", prop_shape::bundle, off_white, orange, 0.35, 0.25, 0.35},
    {"equipment_binoculars", prop_shape::binoculars, black, grey, 0.25, 0.25, 0.25},
    {"equipment_cable", prop_shape::coil, black, orange, 0.25, 0.55, 0.25},
    {"equipment_compass", prop_shape::disc, brass, off_white, 0.25, 0.25, 0.25},
    {"equipment_defibrillator", prop_shape::case_box, yellow, black, 0.25, 0.35, 0.25},
    {"equipment_fire_extinguisher", prop_shape::canister, red, black, 0.25, 0.65, 0.25},
    {"equipment_first_aid", prop_shape::case_box, off_white, red, 0.25, 0.25, 0.25},
    {"equipment_flare", prop_shape::rod, red, off_white, 0.25, 0.25, 0.25},
    {"equipment_flaregun", prop_shape::gun, orange, black, 0.25, 0.25, 0.25},
    {"equipment_flashlight", prop_shape::rod, black, yellow, 0.25, 0.25, 0.25},
    {"equipment_flaregun_ammo", prop_shape::case_box, orange, red, 0.25, 0.25, 0.25},
    {"equipment_hose", prop_shape::coil, red, black, 0.25, 0.55, 0.25},
    {"equipment_night_vision_binoculars", prop_shape::binoculars, olive, green, 0.25, 0.25, 0.25},
    {"equipment_oxygen_mask", prop_shape::case_box, off_white, lightblue, 0.25, 0.25, 0.25},
    {"equipment_radio", prop_shape::case_box, black, grey, 0.25, 0.25, 0.25},
    {"equipment_radio_signal_locator", prop_shape::case_box, yellow, black, 0.35, 0.6, 0.25},
    {"equipment_remote_control", prop_shape::case_box, grey, red, 0.25, 0.25, 0.25},
    {"equipment_rope", prop_shape::coil, tan, brown, 0.25, 0.55, 0.25},
    {"equipment_strobe_light", prop_shape::case_box, black, off_white, 0.25, 0.25, 0.25},
    {"equipment_transponder", prop_shape::case_box, orange, black, 0.25, 0.25, 0.25},
    {"equipment_underwater_welding_torch", prop_shape::rod, yellow, black, 0.25, 0.25, 0.25},
    {"equipment_welding_torch", prop_shape::rod, steel, copper, 0.25, 0.55, 0.25},
    {"component_steam_coal", prop_shape::lump, coal, coal, 0.25, 0.25, 0.25},
    {"dynamic_outfit_hazmat", prop_shape::bundle, yellow, grey, 0.35, 0.25, 0.35},
    {"equipment_geiger_counter", prop_shape::case_box, yellow, black, 0.25, 0.25, 0.25},
    {"equipment_c4", prop_shape::case_box, olive, grey, 0.25, 0.25, 0.25},
    {"equipment_c4_detonator", prop_shape::case_box, olive, red, 0.25, 0.25, 0.25},
    {"equipment_speargun", prop_shape::gun, yellow, steel, 0.25, 0.75, 0.25},
    {"equipment_speargun_unloaded", prop_shape::gun, yellow, black, 0.25, 0.6, 0.25},
    {"equipment_speargun_ammo", prop_shape::case_box, grey, steel, 0.25, 0.25, 0.25},
    {"equipment_pistol", prop_shape::gun, black, grey, 0.25, 0.25, 0.25},
    {"equipment_pistol_ammo", prop_shape::case_box, olive, brass, 0.25, 0.25, 0.25},
    {"equipment_smg", prop_shape::gun, black, grey, 0.25, 0.75, 0.35},
    {"equipment_smg_ammo", prop_shape::case_box, olive, brass, 0.25, 0.25, 0.25},
    {"equipment_rifle", prop_shape::gun, darkwood, black, 0.25, 1.0, 0.35},
    {"equipment_rifle_ammo", prop_shape::case_box, olive, brass, 0.25, 0.25, 0.25},
    {"equipment_grenade", prop_shape::ball, olive, steel, 0.25, 0.25, 0.25},
    {"equipment_shell_xs", prop_shape::case_box, olive, brass, 0.25, 0.25, 0.25},
    {"equipment_shell_s", prop_shape::case_box, olive, yellow, 0.25, 0.4, 0.25},
    {"equipment_shell_v", prop_shape::case_box, olive, red, 0.25, 0.4, 0.25},
    {"equipment_shell_m", prop_shape::case_box, green, yellow, 0.25, 0.4, 0.25},
    {"equipment_shell_l", prop_shape::shell, grey, brass, 0.25, 0.75, 0.25},
    {"equipment_shell_xl", prop_shape::shell, grey, brass, 0.25, 1.0, 0.25},
    {"equipment_glowstick", prop_shape::rod, green, off_white, 0.25, 0.25, 0.25},
    {"equipment_whistle", prop_shape::rod, steel, black, 0.25, 0.25, 0.25},
    {"component_cart_xs", prop_shape::cartridge, brass, grey, 0.25, 0.25, 0.25},
    {"component_cart_xs_spent", prop_shape::cartridge_spent, brass, grey, 0.25, 0.25, 0.25},
    {"volcano_rock_a", prop_shape::boulder, rock, lava, 25.0, 25.0, 25.0},
    {"dynamic_outfit_bomb_disposal", prop_shape::bundle, olive, black, 0.45, 0.25, 0.55},
    {"dynamic_outfit_chest_rig", prop_shape::bundle, khaki, olive, 0.45, 0.25, 0.55},
    {"dynamic_outfit_black_hawk_vest", prop_shape::bundle, black, grey, 0.45, 0.25, 0.55},
    {"dynamic_outfit_plate_vest", prop_shape::bundle, navy, grey, 0.45, 0.25, 0.55},
    {"dynamic_outfit_armour_vest", prop_shape::bundle, olive, black, 0.45, 0.25, 0.55},
    {"equipment_iron_ore", prop_shape::lump, rust, rust, 0.25, 0.25, 0.25},
    {"equipment_aluminum_ore", prop_shape::lump, alu, alu, 0.25, 0.25, 0.25},
    {"equipment_gold_ore", prop_shape::lump, gold, gold, 0.25, 0.25, 0.25},
    {"equipment_gold_rich_dirt", prop_shape::lump, dirt, gold, 0.25, 0.25, 0.25},
    {"equipment_uranium_ore", prop_shape::lump, uranium, uranium, 0.25, 0.25, 0.25},
    {"equipment_iron_ingot", prop_shape::bar, rust, off_white, 0.25, 0.25, 0.25},
    {"equipment_steel_ingot", prop_shape::bar, steel, off_white, 0.25, 0.25, 0.25},
    {"equipment_aluminium_ingot", prop_shape::bar, alu, off_white, 0.25, 0.25, 0.25},
    {"equipment_impure_gold_ingot", prop_shape::bar, brass, off_white, 0.25, 0.25, 0.25},
    {"equipment_gold_ingot", prop_shape::bar, gold, off_white, 0.25, 0.25, 0.25},
    {"equipment_uranium_ingot", prop_shape::bar, uranium, off_white, 0.25, 0.25, 0.25},
    {"oil_drill_rod", prop_shape::drill_rod, steel, rust, 0.25, 0.25, 10.0},
    {"crate_xmas", prop_shape::crate, red, green, 1.0, 1.0, 1.0},
    };
    // Returned by const reference, so no copy of the table is made, and references to rows and
    // their stems (string literals) stay valid while the static lives. Rows come in the order
    // written above, not sorted by stem.
    return rows;
}

} // namespace mesh_tool
