/*
 * Maps an item kind and an inventory slot to a sprite name. The names sit in a table indexed by
 * kind, built on the first call and shared by the later ones; empty slots and unknown kinds are
 * answered without reading it.
 */
#include "game/ui/hud/inventory_item_icon_name.h"

#include "game/services/items/c_item_data.h"

#include <array>

namespace
{

using icon_table = std::array<mm_string, c_item_data::item_count>;

// Fills the table in three runs with one running index, so the order of the names is the numbering
// of the kinds. The runs write 42 + 30 + 7 = 79 entries unchecked, so item_count must be at least
// 79.
icon_table build_icon_table()
{
    static const char* const named[] = {
        "",
        "outfit_deepdiver",
        "outfit_fire",
        "outfit_diver",
        "outfit_parachute",
        "outfit_arctic",
        "item_binocular",
        "item_cable",
        "item_compass",
        "item_defib",
        "item_extinguisher",
        "item_firstaid",
        "item_flare",
        "item_flaregun",
        "item_flaregun_ammo",
        "item_torch",
        "item_hose",
        "item_binocular_nv",
        "item_air",
        "item_radio",
        "item_trans_finder",
        "item_remote",
        "item_rope",
        "item_strobe_light",
        "item_strobe_ir",
        "item_strobe_trans",
        "item_welder_electric",
        "item_welder_gas",
        "item_coal",
        "outfit_hazmat",
        "item_geiger_counter",
        "item_c4",
        "item_c4_detonator",
        "item_speargun",
        "item_speargun_ammo",
        "item_pistol",
        "item_pistol_ammo",
        "item_smg",
        "item_smg_ammo",
        "item_rifle",
        "item_rifle_ammo",
        "item_grenade",
    };
    // Five ammunition kinds share each calibre's picture.
    static const char* const calibres[] = {"item_ammo_xs", "item_ammo_s", "item_ammo_v",
                                           "item_ammo_m",  "item_ammo_l", "item_ammo_xl"};
    // The vests' pictures do not follow their kinds' order.
    static const char* const last[] = {"item_glowstick",     "item_whistle",      "outfit_bomb_disposal",
                                       "outfit_chest_rig",   "outfit_black_hawk", "outfit_plate_vest",
                                       "outfit_armour_vest"};
    icon_table table;
    uint32_t kind = 0;
    for (const char* name : named)
        table[kind++] = mm_string(name);
    // Kinds 42 to 71: kind 47 is the sixth of them and gets the second calibre, "item_ammo_s".
    for (const char* name : calibres)
        for (uint32_t i = 0; i < 5; ++i)
            table[kind++] = mm_string(name);
    for (const char* name : last)
        table[kind++] = mm_string(name);
    return table;
}

} // namespace

mm_string inventory_item_icon_name(uint32_t item_type, uint32_t slot_index)
{
    static const icon_table table = build_icon_table();
    // Kind 0 means an empty slot and is settled here, so the table's blank first entry is not
    // returned.
    if (item_type == 0)
    {
        if (slot_index == 1)
            return mm_string("item_large");
        return mm_string(slot_index == 10 ? "outfit" : "item_small");
    }
    // The type is unsigned, so a negative number converted by a caller also ends up here.
    if (item_type >= table.size())
        return mm_string("item_small");
    return table[item_type];
}
