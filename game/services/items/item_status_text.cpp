/*
 * Turns an item's kind and its current level or count into a short tagged text. The kind picks the
 * label, unit and number format; level_text then picks the colour by comparing the level with the
 * full one, while counted kinds build their text directly.
 */
#include "game/services/items/item_status_text.h"

#include "game/services/items/c_item_data.h"

namespace
{

// The label, then the level printed with the format of its colour.
mm_string level_text(const char* label, float level, float full, const char* below_format, const char* full_format)
{
    mm_string text(label);
    // The unrounded level decides the colour: a battery at 99.7 of 100 prints as 100% but still in
    // the colour for below full.
    text.append(mm_string::construct_format_float(level, level < full ? below_format : full_format));
    return text;
}

} // namespace

mm_string item_status_text(const c_inventory_item& item)
{
    // "Air", "Battery", "Water", "Gas" and "units" are not localised.
    const float full = c_item_data::get(item.item).charge_capacity;
    // Switches on the unchecked kind; one above 78 matches no case and ends in the empty text.
    switch (item.item)
    {
    case c_item_data::item_outfit_diving:
    case c_item_data::item_outfit_scuba:
        // These compare with a full tank, whatever the kind's full level.
        return level_text("<1>Air: ", item.oxygen, 100.0f, "<3>%.0f%%", "<2>%.0f%%");
    case c_item_data::item_equipment_oxygen_mask:
        return level_text("<1>Air: ", item.oxygen, full, "<3>%.0f%%", "<2>%.0f%%");
    case c_item_data::item_equipment_flashlight:
    case c_item_data::item_equipment_night_vision_binoculars:
    case c_item_data::item_equipment_radio:
    case c_item_data::item_equipment_radio_signal_locator:
    case c_item_data::item_equipment_remote_control:
    case c_item_data::item_equipment_strobe_light:
    case c_item_data::item_equipment_strobe_light_infrared:
    case c_item_data::item_equipment_transponder:
    case c_item_data::item_equipment_geiger_counter:
        return level_text("<1>Battery: ", item.oxygen, full, "<3>%.0f%%", "<2>%.0f%%");
    case c_item_data::item_equipment_fire_extinguisher:
        return level_text("<1>Water: ", item.oxygen, full, "<3>%.1f L", "<2>%.1fL");
    // Full differs between the two: 250 units fill the underwater torch but leave the other, at
    // 400, below full.
    case c_item_data::item_equipment_underwater_welding_torch:
    case c_item_data::item_equipment_welding_torch:
        return level_text("<1>Gas: ", item.oxygen, full, "<3>%.1f units", "<2>%.1f units");
    case c_item_data::item_outfit_parachute:
    case c_item_data::item_equipment_defibrillator:
    case c_item_data::item_equipment_first_aid:
    case c_item_data::item_equipment_flare:
    case c_item_data::item_equipment_flaregun:
    case c_item_data::item_equipment_flaregun_ammo:
    case c_item_data::item_equipment_glowstick: {
        // Only 0 counts as used up; a negative count gets the same colour as a positive one.
        const char* tag = item.uses != 0 ? "<2>" : "<3>";
        mm_string text = mm_string(tag).concat_c_string("x").concat_c_string(tag);
        text.append(mm_string::construct_format_int(item.uses, "%d"));
        return text;
    }
    // Hand weapons end here too, so a pistol's rounds are not shown; a new kind needs its own
    // case.
    default:
        return mm_string();
    }
}
