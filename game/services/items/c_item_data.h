#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class component_definition;

// Which character inventory slot an item kind goes into.
enum e_item_class : int32_t
{
    item_class_none = 0,
    // One of the small equipment slots 2 to 9.
    item_class_small_equipment = 1,
    // The large equipment slot 1.
    item_class_large_equipment = 2,
    // The outfit slot 10.
    item_class_outfit = 3,
};

// Where an item kind is worn on the body while it is carried but not in the hands.
enum e_item_attachment : int32_t
{
    item_attachment_none = 0,
    item_attachment_chest = 1,
    item_attachment_hip = 2,
};

enum e_item_flag : uint32_t
{
    // Keeps its active state when the holder selects another slot.
    item_flag_stays_active = 0x01,
    // Its slot empties when use or a reload takes its count below 1.
    item_flag_consumable = 0x02,
    item_flag_two_handed = 0x04,
    item_flag_aimed = 0x08,
    // Two items share a slot only when each colour byte differs by less than 3.
    item_flag_colour_match = 0x10,
};

// Everything the game knows of one item kind. Items, saves and messages keep only the kind
// number; the rest is read from the one table of 79 records, indexed by that number.
class c_item_data
{
public:
    // The item kinds, 0 to 78. 0 is the empty kind: a slot holding it is empty.
    enum e_item : uint32_t
    {
        item_none = 0,
        item_outfit_diving = 1,
        item_outfit_firefighting = 2,
        item_outfit_scuba = 3,
        item_outfit_parachute = 4,
        item_outfit_arctic = 5,
        item_equipment_binoculars = 6,
        item_equipment_cable = 7,
        item_equipment_compass = 8,
        item_equipment_defibrillator = 9,
        item_equipment_fire_extinguisher = 10,
        item_equipment_first_aid = 11,
        item_equipment_flare = 12,
        item_equipment_flaregun = 13,
        item_equipment_flaregun_ammo = 14,
        item_equipment_flashlight = 15,
        item_equipment_hose = 16,
        item_equipment_night_vision_binoculars = 17,
        item_equipment_oxygen_mask = 18,
        item_equipment_radio = 19,
        item_equipment_radio_signal_locator = 20,
        item_equipment_remote_control = 21,
        item_equipment_rope = 22,
        item_equipment_strobe_light = 23,
        item_equipment_strobe_light_infrared = 24,
        item_equipment_transponder = 25,
        item_equipment_underwater_welding_torch = 26,
        item_equipment_welding_torch = 27,
        item_equipment_coal = 28,
        item_outfit_hazmat = 29,
        item_equipment_geiger_counter = 30,
        item_equipment_c4 = 31,
        item_equipment_c4_detonator = 32,
        item_equipment_speargun = 33,
        item_equipment_speargun_ammo = 34,
        item_equipment_pistol = 35,
        item_equipment_pistol_ammo = 36,
        item_equipment_smg = 37,
        item_equipment_smg_ammo = 38,
        item_equipment_rifle = 39,
        item_equipment_rifle_ammo = 40,
        item_equipment_grenade = 41,
        // 42 to 71: the ammunition of vehicle weapons, six calibres of five types.
        item_vehicle_ammo_first = 42,
        item_vehicle_ammo_last = 71,
        // Calibres machine gun, light, rotary and heavy autocannon, battle cannon, artillery.
        vehicle_ammo_calibre_count = 6,
        // Types K, HE, FRAG, AP and I.
        vehicle_ammo_type_count = 5,
        item_equipment_glowstick = 72,
        item_equipment_dog_whistle = 73,
        item_outfit_wep_plate_vest = 74,
        item_outfit_wep_chest_rig = 75,
        item_outfit_wep_bomb_disposal = 76,
        item_outfit_wep_armor_vest = 77,
        item_outfit_wep_black_hawk_vest = 78,
    };
    static constexpr uint32_t item_count = 79;

    // Display name; replaced by its localised text at start-up.
    mm_string name;
    // Name of the vehicle storage block that holds one item of the kind; empty for kind 0
    // and the vehicle ammunition.
    mm_string id_name;
    // The control hint shown with the held item; filled at start-up where the kind has one.
    mm_string description;
    int32_t item_class = item_class_none;
    // The storage block named by id_name; not owned. Linked at every world start, null until
    // then and when no definition has that name.
    const component_definition* storage_definition = nullptr;
    // The count a new item starts with; for a hand weapon also the rounds a reload fills.
    int32_t default_count = 0;
    // The most a slot holds when items of the kind merge; 0: they never merge.
    int32_t max_stack = 0;
    // The full level (air, battery, water, gas); a new item starts at it.
    float charge_capacity = 0.0f;
    // Seconds a powered vehicle storage block takes to refill the full level from 0; 0: it does not.
    float recharge_seconds = 0.0f;
    // Seconds of use that take the full level to 0; 0: use does not drain it.
    float drain_seconds = 0.0f;
    // Primary hand target between the body-anchored (0) and the view-anchored point (1).
    float hand_target_blend = 1.0f;
    // How the item is held, in metres and radians (Euler x, y, z as Rz · Ry · Rx).
    mm_vec3 hand_target_offset{0.0f, 0.05f, 0.3f};
    mm_vec3 hand_rotation_offset;
    mm_vec3 held_rotation;
    mm_vec3 held_offset_male;
    mm_vec3 held_offset_female;
    mm_vec3 second_hand_target_offset;
    // Applied with hand_rotation_offset and the hand's orientation, their y negated.
    mm_vec3 second_hand_rotation_offset;
    // How the item lies dropped: offset in metres, rotation in half-turns.
    mm_vec3 dropped_offset;
    mm_vec3 dropped_rotation;
    uint32_t flags = 0;

    bool has_flag(uint32_t flag) const { return (flags & flag) != 0; }
    // The slot's class decides it: large equipment hangs at the chest, small equipment at the
    // hip; outfits are worn as clothing and the empty kind is nothing.
    e_item_attachment attachment() const
    {
        switch (item_class)
        {
        case item_class_large_equipment:
            return item_attachment_chest;
        case item_class_small_equipment:
            return item_attachment_hip;
        default:
            return item_attachment_none;
        }
    }

    // The kind of vehicle ammunition of a calibre and type, both counted from 0.
    static constexpr uint32_t vehicle_ammo_kind(uint32_t calibre, uint32_t type)
    {
        return item_vehicle_ammo_first + vehicle_ammo_type_count * calibre + type;
    }

    // The record of a kind as the program starts: before the localised texts and the
    // definition link write into the table.
    static c_item_data built_record(uint32_t kind);
    // The record of a kind. Kinds come from saves and peers unchecked: one above 78 reads
    // as kind 0, so nothing indexes outside the table.
    static c_item_data& get(uint32_t kind);
    // The kind itself, or 0 for one outside the table.
    static uint32_t valid_kind(uint32_t kind) { return kind < item_count ? kind : 0; }
};
