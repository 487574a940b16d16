/*
 * Constant tables give the mesh paths for component parts, some as whole paths and some as
 * suffixes that complete a component's own mesh name. Instruments use two tables together: one
 * holds the files by set index, the other lists those indices in load order, so load step 6
 * fetches set 9 and the gauge sets 6 to 8 follow at steps 8 to 10. The tracks are found by
 * position, "wheel_type" 1 being entry 0. Inventory entries carry their item number instead.
 * Changing the order of a table that is read by position changes which part gets which mesh.
 */
#pragma once

#include <cstdint>

// The fixed mesh files of the component kinds with extra parts, under "rom/", in the order
// they are loaded. The content tool writes the same list.

inline constexpr const char* microprocessor_mesh_files[5] = {
    "meshes/component_microprocessor_corner.mesh",     "meshes/component_microprocessor_edge.mesh",
    "meshes/component_microprocessor_top_edge.mesh",   "meshes/component_microprocessor_top_corner.mesh",
    "meshes/component_microprocessor_top.mesh",
};

// By instrument set index.
inline constexpr const char* instrument_mesh_files[27] = {
    "meshes/component_instrument_display_panel.mesh",
    "meshes/component_instrument_display_dial.mesh",
    "meshes/component_instrument_display_dial_dynamic.mesh",
    "meshes/component_instrument_display_dial_backlight.mesh",
    "meshes/component_instrument_display_indicator.mesh",
    "meshes/component_instrument_display_indicator_dynamic.mesh",
    "meshes/component_instrument_display_gauge.mesh",
    "meshes/component_instrument_display_gauge_dynamic.mesh",
    "meshes/component_instrument_display_gauge_backlight.mesh",
    "meshes/component_instrument_display_button.mesh",
    "meshes/component_instrument_display_button_dynamic.mesh",
    "meshes/component_instrument_display_seven_segment.mesh",
    "meshes/component_instrument_display_seven_segment_seg_1.mesh",
    "meshes/component_instrument_display_seven_segment_seg_2.mesh",
    "meshes/component_instrument_display_seven_segment_seg_3.mesh",
    "meshes/component_instrument_display_seven_segment_seg_4.mesh",
    "meshes/component_instrument_display_seven_segment_seg_5.mesh",
    "meshes/component_instrument_display_seven_segment_seg_6.mesh",
    "meshes/component_instrument_display_seven_segment_seg_7.mesh",
    "meshes/component_instrument_display_arrow_up.mesh",
    "meshes/component_instrument_display_arrow_up_dynamic.mesh",
    "meshes/component_instrument_display_flip_button.mesh",
    "meshes/component_instrument_display_flip_button_dynamic.mesh",
    "meshes/component_instrument_display_radial.mesh",
    "meshes/component_instrument_display_radial_dynamic.mesh",
    "meshes/component_instrument_display_bar.mesh",
    "meshes/component_instrument_display_bar_dynamic.mesh",
};

// The set indices in load order: panel, dial (three), indicator (two), button (two), gauge
// (three), the seven-segment parts, arrow, flip button, radial, bar.
inline constexpr uint8_t instrument_mesh_load_order[27] = {0,  1,  2,  3,  4,  5,  9,  10, 6,  7,  8,  11, 12, 13,
                                                           14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// These entries have no key and are told apart by position alone: 0 to 2 are the shell overrides,
// 3 the spent cartridge and 4 the muzzle flash. Inserting a file in the middle shifts the ones
// after it. The stated size guards one direction only: a sixth path would not compile, but a
// removed one leaves a null pointer in the last entry. The other path tables with a stated size
// behave the same way, while a missing number in the instrument load order would become 0 and name
// set 0 a second time.
inline constexpr const char* weapon_mesh_files[5] = {
    "meshes/component_shell_l_override.mesh", "meshes/component_shell_xl_override.mesh",
    "meshes/component_shell_xxl_override.mesh", "meshes/component_cart_l_spent.mesh", "meshes/fx_muzzle_flash.mesh",
};

// By "wheel_type" 1 to 4.
inline constexpr const char* track_mesh_files[4] = {
    "meshes/component_tank_track.mesh",
    "meshes/component_tank_track_medium.mesh",
    "meshes/component_tank_track_large.mesh",
    "meshes/component_tank_track_small.mesh",
};

// Appended to "mesh_0_name": wishbone, plate, suspension base, suspension spring.
inline constexpr const char* suspension_mesh_suffixes[4] = {"_wishbone.mesh", "_plate.mesh", "_sus_base.mesh",
                                                            "_sus_spring.mesh"};
// Appended to "mesh_0_name" for the three wheel meshes of an ordinary wheel.
inline constexpr const char* wheel_mesh_suffixes[3] = {"_l.mesh", "_m.mesh", "_h.mesh"};

// Item number -1 stands for the unloaded speargun.
struct inventory_mesh_file
{
    // The key of the entry, needed because position does not give the item: the table starts with
    // items 74 to 78, goes on with 1 to 41, then the unloaded speargun, then 72 and 73. Entry 0 is
    // therefore item 74 and entry 5 is item 1. Items 42 to 71 have no entry, so a search by item
    // must allow for finding nothing. Two items may share a file, as 23 and 24 do. The type is
    // signed to hold the -1 key.
    int32_t item;
    const char* file;
};

// Negative, so it cannot collide with the other item numbers in the table, which are all positive.
// The speargun itself is item 33 with a mesh of its own, and this key adds a second picture
// without taking up an item number. It serves for comparing with the item field and must not be
// used as an array index; its entry sits at position 46, between items 41 and 72. Converted to an
// unsigned 32-bit number it would become 4294967295.
inline constexpr int32_t inventory_mesh_speargun_unloaded = -1;

// Every stored item's picture, in load order.
inline constexpr inventory_mesh_file inventory_mesh_files[] = {
    {74, "meshes/component_inventory_outfit_bomb_disposal.mesh"},
    {75, "meshes/component_inventory_outfit_chest_rig.mesh"},
    {76, "meshes/component_inventory_outfit_black_hawk_vest.mesh"},
    {77, "meshes/component_inventory_outfit_plate_vest.mesh"},
    {78, "meshes/component_inventory_outfit_armour_vest.mesh"},
    {1, "meshes/component_inventory_outfit_diving.mesh"},
    {2, "meshes/component_inventory_outfit_firefighter.mesh"},
    {3, "meshes/component_inventory_outfit_scuba.mesh"},
    {4, "meshes/component_inventory_outfit_parachute.mesh"},
    {5, "meshes/component_inventory_outfit_arctic.mesh"},
    {6, "meshes/component_inventory_equipment_binoculars.mesh"},
    {7, "meshes/component_inventory_equipment_cable.mesh"},
    {8, "meshes/component_inventory_equipment_compass.mesh"},
    {9, "meshes/component_inventory_equipment_defibrillator.mesh"},
    {10, "meshes/component_inventory_equipment_fire_extinguisher.mesh"},
    {11, "meshes/component_inventory_equipment_first_aid.mesh"},
    {12, "meshes/component_inventory_equipment_flare.mesh"},
    {13, "meshes/component_inventory_equipment_flaregun.mesh"},
    {14, "meshes/component_inventory_equipment_flaregun_ammo.mesh"},
    {15, "meshes/component_inventory_equipment_flashlight.mesh"},
    {16, "meshes/component_inventory_equipment_hose.mesh"},
    {17, "meshes/component_inventory_equipment_night_vision_binoculars.mesh"},
    {18, "meshes/component_inventory_equipment_oxygen_mask.mesh"},
    {19, "meshes/component_inventory_equipment_radio.mesh"},
    {20, "meshes/component_inventory_equipment_radio_signal_locator.mesh"},
    {21, "meshes/component_inventory_equipment_remote_control.mesh"},
    {22, "meshes/component_inventory_equipment_rope.mesh"},
    {23, "meshes/component_inventory_equipment_strobe.mesh"},
    {24, "meshes/component_inventory_equipment_strobe.mesh"},
    {25, "meshes/component_inventory_equipment_transponder.mesh"},
    {26, "meshes/component_inventory_equipment_underwater_welding_torch.mesh"},
    {27, "meshes/component_inventory_equipment_welding_torch.mesh"},
    {28, "meshes/component_inventory_equipment_coal.mesh"},
    {29, "meshes/component_inventory_outfit_hazmat.mesh"},
    {30, "meshes/component_inventory_equipment_geiger_counter.mesh"},
    {31, "meshes/component_inventory_equipment_c4.mesh"},
    {32, "meshes/component_inventory_equipment_c4_detonator.mesh"},
    {33, "meshes/component_inventory_equipment_speargun.mesh"},
    {34, "meshes/component_inventory_equipment_speargun_ammo.mesh"},
    {35, "meshes/component_inventory_equipment_pistol.mesh"},
    {36, "meshes/component_inventory_equipment_pistol_ammo.mesh"},
    {37, "meshes/component_inventory_equipment_smg.mesh"},
    {38, "meshes/component_inventory_equipment_smg_ammo.mesh"},
    {39, "meshes/component_inventory_equipment_rifle.mesh"},
    {40, "meshes/component_inventory_equipment_rifle_ammo.mesh"},
    {41, "meshes/component_inventory_equipment_grenade.mesh"},
    {inventory_mesh_speargun_unloaded, "meshes/component_inventory_equipment_speargun_unloaded.mesh"},
    {72, "meshes/component_inventory_equipment_glowstick.mesh"},
    {73, "meshes/component_inventory_equipment_whistle.mesh"},
};
