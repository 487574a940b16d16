/*
 * Table-driven checks of `exchange_with_slot`, the one call that moves an item between a storage
 * box and a character's slot. Both sides are loaded with whole records, the call runs once, then
 * the returned type and every field on both sides are compared with what is expected. The first
 * test covers the outcomes of the exchange by stack counts and types. The second covers the range
 * of the slot index and the switched-on flag.
 */
#include "game/services/items/c_character_inventory.h"
#include "game/services/items/c_item_data.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

// Colour, vehicle id and the surpressed flag get fixed marks, so a transfer that copies only the
// type and the counts shows up in the comparison.
c_inventory_item inventory_exchange_item(uint32_t kind, int32_t uses, float oxygen = 0.0f)
{
    c_inventory_item item(kind);
    item.uses = uses;
    item.oxygen = oxygen;
    item.color = {9, 8, 7, 6};
    item.vehicle_inventory_id = 5;
    item.is_surpressed = true;
    return item;
}

// Uses EXPECT for each field, so one failing row reports all the fields that differ and not just
// the first. Colours are packed into one number to be compared.
void inventory_expect_same_item(const c_inventory_item& got, const c_inventory_item& wanted)
{
    EXPECT_EQ(got.item, wanted.item);
    EXPECT_EQ(got.oxygen, wanted.oxygen);
    EXPECT_EQ(got.uses, wanted.uses);
    EXPECT_EQ(got.is_active, wanted.is_active);
    EXPECT_EQ(math_color8_to_u32(got.color), math_color8_to_u32(wanted.color));
    EXPECT_EQ(got.vehicle_inventory_id, wanted.vehicle_inventory_id);
    EXPECT_EQ(got.is_surpressed, wanted.is_surpressed);
}

} // namespace

// The use of a storage box with the hand slot: take, merge up to the stack limit, put, or
// nothing; the answer is the type whose "equip" sound plays.
TEST(inventory_exchange, takes_merges_puts_or_leaves_both_alone)
{
    constexpr uint32_t heavy_ammo = 57; // stacks up to 10
    // The merge rows are worked out for a limit of 10; if the item table changes, the test stops
    // here and not in misleading row failures.
    ASSERT_EQ(c_item_data::get(heavy_ammo).max_stack, 10);
    const c_inventory_item empty;
    const c_inventory_item defibrillator = inventory_exchange_item(c_item_data::item_equipment_defibrillator, 3, 55.0f);
    const c_inventory_item flashlight = inventory_exchange_item(c_item_data::item_equipment_flashlight, 0, 20.0f);
    struct exchange_case
    {
        const char* name;
        c_inventory_item box, hand;
        c_inventory_item box_after, hand_after;
        uint32_t sound;
    };
    // A merge moves no more than the hand has room for: with 5 in the box and 8 in the hand there
    // is room for 2, which leaves 3 and 10. A box that gives its last use becomes the empty
    // record, not ammo with 0 uses. A box holding -4 is emptied too, while the hand keeps its 8.
    const exchange_case cases[] = {
        {"take into an empty hand", defibrillator, empty, empty, defibrillator, 0},
        {"put into an empty box", empty, defibrillator, defibrillator, empty, defibrillator.item},
        {"merge part of the box", inventory_exchange_item(heavy_ammo, 5), inventory_exchange_item(heavy_ammo, 8), inventory_exchange_item(heavy_ammo, 3),
         inventory_exchange_item(heavy_ammo, 10), heavy_ammo},
        {"merge the whole box", inventory_exchange_item(heavy_ammo, 2), inventory_exchange_item(heavy_ammo, 8), empty,
         inventory_exchange_item(heavy_ammo, 10), heavy_ammo},
        {"a full hand takes nothing", inventory_exchange_item(heavy_ammo, 2), inventory_exchange_item(heavy_ammo, 10),
         inventory_exchange_item(heavy_ammo, 2), inventory_exchange_item(heavy_ammo, 10), heavy_ammo},
        {"different types", defibrillator, flashlight, defibrillator, flashlight, defibrillator.item},
        {"same type that never stacks", defibrillator, defibrillator, defibrillator, defibrillator,
         defibrillator.item},
        {"both empty", empty, empty, empty, empty, 0},
        {"a negative count moves nothing", inventory_exchange_item(heavy_ammo, -4), inventory_exchange_item(heavy_ammo, 8), empty,
         inventory_exchange_item(heavy_ammo, 8), heavy_ammo},
        {"types beyond the table never stack", inventory_exchange_item(4000000000u, 5), inventory_exchange_item(4000000000u, 1),
         inventory_exchange_item(4000000000u, 5), inventory_exchange_item(4000000000u, 1), 4000000000u},
    };
    for (const exchange_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_scene_vehicle_component_inventory box;
        c_character_inventory character;
        box.contents = c.box;
        // Slot 3 is used and slot 0 stays empty, so the last check of the loop catches a write to
        // the wrong slot.
        character.slots[3] = c.hand;
        EXPECT_EQ(box.exchange_with_slot(character, 3), c.sound);
        inventory_expect_same_item(box.contents, c.box_after);
        inventory_expect_same_item(character.slots[3], c.hand_after);
        EXPECT_EQ(character.slots[0].item, 0u);
    }
}

// What goes in is the slot's own record, never switched on; an index beyond the slots
// (which get_slot would read as slot 0) changes nothing.
TEST(inventory_exchange, puts_the_slot_itself_and_refuses_indices_past_the_slots)
{
    c_scene_vehicle_component_inventory box;
    c_character_inventory character;
    character.slots[0] = inventory_exchange_item(c_item_data::item_equipment_flare, 2);
    c_inventory_item held = inventory_exchange_item(c_item_data::item_equipment_flashlight, 1, 30.0f);
    held.is_active = true;
    // Index 10 is the last one accepted; 11 is the first refused.
    character.slots[10] = held;

    // The box is empty and slot 0 holds a flare, so an index that fell back to slot 0 would put
    // the flare in the box.
    for (const uint32_t index : {11u, 99u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(box.exchange_with_slot(character, index), 0u);
        EXPECT_EQ(box.contents.item, 0u);
        EXPECT_EQ(character.slots[0].item, uint32_t(c_item_data::item_equipment_flare));
    }

    EXPECT_EQ(box.exchange_with_slot(character, 10), uint32_t(c_item_data::item_equipment_flashlight));
    // From here `held` is the expected record: equal to what was in the slot except that it is
    // switched off.
    held.is_active = false;
    inventory_expect_same_item(box.contents, held);
    inventory_expect_same_item(character.slots[10], c_inventory_item());
    EXPECT_EQ(character.slots[0].item, uint32_t(c_item_data::item_equipment_flare));
}
