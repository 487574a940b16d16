/*
 * Builds the mesh and hand rig paths of an inventory item from its index, without touching the
 * disk. The index picks a key from a table, and the key is joined to a fixed stem for each kind of
 * file. Two small lookups then replace the key where an item borrows another's grip or is held by
 * its end; an empty string from them means no replacement. These lookups compare plain indices, so
 * moving a row of the table means changing them too.
 */
#include "game/render/resources/render_shared_item_files.h"

#include <string>

namespace
{

// A row's position is its item index. Keys may repeat: items 23 and 24 are both strobe_light and
// so get the same four files.
struct item_key
{
    const char* key;
    // Picks the stem: outfits use the inventory outfit mesh both in the world and in the hand,
    // with the plain hand rigs.
    bool outfit;
};

// By item index; outfits are drawn with their worn piece's inventory mesh.
constexpr item_key item_keys[79] = {
    {"", false},
    {"diving", true},
    {"firefighter", true},
    {"scuba", true},
    {"parachute", true},
    {"arctic", true},
    {"binoculars", false},
    {"cable", false},
    {"compass", false},
    {"defibrillator", false},
    {"fire_extinguisher", false},
    {"first_aid", false},
    {"flare", false},
    {"flaregun", false},
    {"flaregun_ammo", false},
    {"flashlight", false},
    {"hose", false},
    {"night_vision_binoculars", false},
    {"oxygen_mask", false},
    {"radio", false},
    {"radio_signal_locator", false},
    {"remote_control", false},
    {"rope", false},
    {"strobe_light", false},
    {"strobe_light", false},
    {"transponder", false},
    {"underwater_welding_torch", false},
    {"welding_torch", false},
    {"coal", false},
    {"hazmat", true},
    {"geiger_counter", false},
    {"c4", false},
    {"c4_detonator", false},
    {"speargun", false},
    {"speargun_ammo", false},
    {"pistol", false},
    {"pistol_ammo", false},
    {"smg", false},
    {"smg_ammo", false},
    {"rifle", false},
    {"rifle_ammo", false},
    {"grenade", false},
    {"shell_xs", false}, {"shell_xs", false}, {"shell_xs", false}, {"shell_xs", false}, {"shell_xs", false},
    {"shell_s", false}, {"shell_s", false}, {"shell_s", false}, {"shell_s", false}, {"shell_s", false},
    {"shell_v", false}, {"shell_v", false}, {"shell_v", false}, {"shell_v", false}, {"shell_v", false},
    {"shell_m", false}, {"shell_m", false}, {"shell_m", false}, {"shell_m", false}, {"shell_m", false},
    {"shell_l", false}, {"shell_l", false}, {"shell_l", false}, {"shell_l", false}, {"shell_l", false},
    {"shell_xl", false}, {"shell_xl", false}, {"shell_xl", false}, {"shell_xl", false}, {"shell_xl", false},
    {"glowstick", false},
    {"whistle", false},
    {"bomb_disposal", true},
    {"chest_rig", true},
    {"black_hawk_vest", true},
    {"plate_vest", true},
    {"armour_vest", true},
};

// The grip an item's hands take where it shares another item's: "" keeps the item's own.
const char* shared_grip(uint32_t item)
{
    // Both strobe lights use the rig named after item 25.
    if (item == 23 || item == 24)
        return "transponder";
    // The speargun, smg and rifle are held like item 35, the pistol; their ammunition below
    // follows item 36 in the same way.
    if (item == 33 || item == 37 || item == 39)
        return "pistol";
    if (item == 34 || item == 38 || item == 40)
        return "pistol_ammo";
    // Four shell sizes of five rows each: xs from 42, s from 47, v from 52 and m from 57 to 61. No
    // row has the key ammo_box, so it is a name for rigs only.
    if (item >= 42 && item <= 61)
        return "ammo_box";
    if (item >= 62 && item <= 67)
        return "ammo_shell_l";
    if (item >= 68 && item <= 71)
        return "ammo_shell_xl";
    return "";
}

// The held mesh of the items held by an end rather than whole.
const char* held_end(uint32_t item)
{
    // Only the held mesh changes: the cable, item 7, keeps equipment_cable.mesh in the world but
    // has equipment_handitem_cable_end.mesh in the hand.
    switch (item)
    {
    case 7:
        return "cable_end";
    case 16:
        return "hose_end";
    case 22:
        return "rope_end";
    default:
        return "";
    }
}

mm_string hand_rig(const char* gender, const char* grip)
{
    // The underscore is added only before a grip: "male" with "pistol" gives
    // meshes/survivor_male_hands_pistol.anim, and with an empty grip
    // meshes/survivor_male_hands.anim.
    const std::string path = std::string("meshes/survivor_") + gender + "_hands" + (*grip != 0 ? "_" : "") + grip + ".anim";
    return mm_string(path.c_str());
}

mm_string path_of(const char* stem, const char* key)
{
    return mm_string((std::string("meshes/") + stem + key + ".mesh").c_str());
}

} // namespace

render_shared_item_files render_shared_item_files_get(uint32_t item)
{
    render_shared_item_files files;
    // Must come before the table is read. The index is unsigned, so a negative number converted to
    // it also ends here.
    if (item >= 79)
        return files;
    if (item == 0)
    {
        // Item 0 has an empty key, so the general path would give names with nothing after the
        // stem. It borrows the diving outfit as its held mesh instead.
        files.hand_item_mesh = path_of("component_inventory_outfit_", "diving");
        files.male_rig = hand_rig("male", "");
        files.female_rig = hand_rig("female", "");
        return files;
    }
    const item_key& key = item_keys[item];
    if (key.outfit)
    {
        files.item_mesh = path_of("component_inventory_outfit_", key.key);
        files.hand_item_mesh = files.item_mesh;
        files.male_rig = hand_rig("male", "");
        files.female_rig = hand_rig("female", "");
        return files;
    }
    files.item_mesh = path_of("equipment_", key.key);
    const char* end = held_end(item);
    files.hand_item_mesh = path_of("equipment_handitem_", *end != 0 ? end : key.key);
    const char* grip = shared_grip(item);
    // A shared grip wins over the item's own key. Item 37 gets equipment_smg.mesh and
    // equipment_handitem_smg.mesh, but survivor_male_hands_pistol.anim.
    files.male_rig = hand_rig("male", *grip != 0 ? grip : key.key);
    files.female_rig = hand_rig("female", *grip != 0 ? grip : key.key);
    return files;
}
