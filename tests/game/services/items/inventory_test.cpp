/*
 * Checks where a character's items go, how they stack, what a reload asks of the host, and how the
 * inventory is saved. The first test runs a table of cases: each fills a fresh inventory, performs
 * one action and compares a short text built from the slots, the find result or the queued
 * requests. The helpers at the top turn items and requests into those texts, so a change to their
 * format touches many expected strings. The later tests look at single fields, slot indices out of
 * range, and the XML and binary forms.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/services/items/c_character_inventory.h"
#include "game/services/items/item_types.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace
{

using inventory_t = c_character_inventory;
using queue_t = c_client_to_server_request_queue;

// Kinds the cases use.
constexpr uint32_t cable = 7, compass = 8, binoculars = 6, flare = 12, hose = 16, pistol = 35, pistol_ammo = 36,
                   rifle = 39, rifle_ammo = 40, glowstick = 72;

c_inventory_item make(uint32_t type, int32_t count, mm_color8 colour = {255, 255, 255, 255})
{
    c_inventory_item item;
    item_type_make_item(type, item);
    // The count and colour are set after item_type_make_item, so the case's values replace
    // whatever it filled in.
    item.uses = count;
    item.color = colour;
    return item;
}

// "35/17" for an item, "empty" for one exactly as a new record is.
std::string item_text(const c_inventory_item& item)
{
    // Four channels of at most 255 add up to 1020 only when each is 255, so the sum stands for
    // opaque white. The vehicle id must be 0, as in a new record; a slot emptied by arrange_slots
    // has 0xFFFFFFFF there and reads "0/0" instead.
    if (item.item == 0 && item.uses == 0 && item.oxygen == 0.0f && !item.is_active &&
        item.color.r + item.color.g + item.color.b + item.color.a == 4 * 255 && item.vehicle_inventory_id == 0 &&
        !item.is_surpressed)
        return "empty";
    return std::to_string(item.item) + "/" + std::to_string(item.uses);
}

// The occupied slots, "1:7 3:12".
std::string slots_text(const inventory_t& inventory)
{
    // Only slot numbers and item types are listed, without counts. Type 0 marks an unoccupied slot
    // whatever its other fields hold.
    std::string text;
    for (uint32_t i = 0; i < inventory_t::slot_count; ++i)
        if (inventory.slots[i].item != 0)
            text += (text.empty() ? "" : " ") + std::to_string(i) + ":" + std::to_string(inventory.slots[i].item);
    return text;
}

// Every queued request, "sfx 36 secondary start 1 1; sync 2 35/17".
std::string requests_text(queue_t& queue)
{
    std::string text;
    for (c_client_to_server_request* request : queue.requests)
    {
        if (!text.empty())
            text += "; ";
        // The kind has to be checked before the cast, since the queue holds base pointers. A kind
        // not handled here still adds its number, so an unexpected request makes the comparison
        // fail.
        if (request->kind == c_client_to_server_request_sync_item_slot::request_kind)
        {
            auto* sync = static_cast<c_client_to_server_request_sync_item_slot*>(request);
            text += "sync " + std::to_string(sync->slot_index) + " " + item_text(sync->item);
        }
        else if (request->kind == c_client_to_server_request_play_equipment_sfx::request_kind)
        {
            auto* sfx = static_cast<c_client_to_server_request_play_equipment_sfx*>(request);
            char values[64];
            // With %g a volume of 1.0 prints as "1", which is why the expected texts end in "1 1".
            std::snprintf(values, sizeof values, " %s %g %g", sfx->is_start ? "start" : "end", sfx->volume, sfx->pitch);
            text += "sfx " + std::to_string(sfx->item_type) + " " + text_of(sfx->sound_name) + values;
        }
        else
        {
            text += "kind " + std::to_string(request->kind);
        }
    }
    return text;
}

std::string find_text(const inventory_t& inventory, const c_inventory_item& item)
{
    // The outputs start at values a refusal has to overwrite: 99 must become 0 and true must
    // become false. If either is left as it was, the text differs from plain "refused".
    uint32_t slot = 99;
    bool stacks = true;
    if (!inventory.find_slot_for_item(item, slot, stacks))
        return slot == 0 && !stacks ? "refused" : "refused with outputs set";
    return "slot " + std::to_string(slot) + (stacks ? " stacks" : "");
}

// Arranging queues nothing that is looked at here; the unnamed queue parameter gives the function
// the signature the case table calls.
std::string arranged(inventory_t& inventory, queue_t&)
{
    inventory.arrange_slots();
    return slots_text(inventory);
}

// A reload's answer and what it queued. The reloads only ask the host: a change of the local
// record shows as "changed".
std::string reload_text(inventory_t& inventory, queue_t& queue, bool answer, const std::string& slots_before)
{
    std::string text = (answer ? "true: " : "false: ") + requests_text(queue);
    return slots_text(inventory) == slots_before ? text : text + " (changed)";
}

std::string reloaded(inventory_t& inventory, queue_t& queue, bool infinite)
{
    // The slots are noted before the call, because reload_text compares them with the slots
    // afterwards.
    std::string before = slots_text(inventory);
    // Passing false lets an empty hand count: the held item is then the one in slot 0, not the one
    // in the selected slot.
    bool answer = inventory.reload_held_weapon(queue, inventory.get_held_item(false), infinite);
    return reload_text(inventory, queue, answer, before);
}

std::string loaded(inventory_t& inventory, queue_t& queue, bool infinite)
{
    std::string before = slots_text(inventory);
    bool answer = inventory.load_held_ammo(queue, inventory.get_held_item(false), infinite);
    return reload_text(inventory, queue, answer, before);
}

} // namespace

TEST(inventory, slots_stacks_and_reloads_follow_the_item_classes)
{
    struct inventory_case
    {
        const char* name;
        std::function<void(inventory_t&)> setup;
        std::function<std::string(inventory_t&, queue_t&)> act;
        std::string expected;
    };
    // The sound request carries the type of the ammunition, 36 for the pistol and 40 for the
    // rifle, not that of the weapon.
    const std::string sound_36 = "sfx 36 secondary start 1 1";
    const std::string sound_40 = "sfx 40 secondary start 1 1";
    // Among the stacking cases, a flare stack takes a fourth item but not a fifth. Colours may
    // differ by 2 in a channel but not by 3, and the channels are not added up: {98, 100, 101} is
    // 2 and 1 away from {100, 100, 100} and still stacks.
    const inventory_case cases[] = {
        {"a large item in slot 3 moves to the empty slot 1", [](inventory_t& v) { v.slots[3] = make(cable, 0); },
         arranged, "1:7"},
        {"an item in the hand moves to the first empty equipment slot",
         [](inventory_t& v) {
             // Slot 0 is the hand. Slot 2 is taken, so the compass lands in slot 3.
             v.slots[0] = make(compass, 0);
             v.slots[2] = make(binoculars, 0);
         },
         arranged, "2:6 3:8"},
        {"an item whose slot is taken stays where it is",
         [](inventory_t& v) {
             // Hose and cable both belong in slot 1. The hose keeps it, and the cable is neither
             // swapped nor dropped.
             v.slots[1] = make(hose, 0);
             v.slots[3] = make(cable, 0);
         },
         arranged, "1:16 3:7"},
        {"a small item finds no empty equipment slot and stays",
         [](inventory_t& v) {
             for (uint32_t i = 2; i <= 9; ++i)
                 v.slots[i] = make(binoculars, 0);
             // Slots 2 to 9 are the equipment slots. With all eight full the compass stays in slot
             // 10, although slots 0 and 1 are empty.
             v.slots[10] = make(compass, 0);
         },
         arranged, "2:6 3:6 4:6 5:6 6:6 7:6 8:6 9:6 10:8"},
        {"type 0 finds no slot", [](inventory_t&) {},
         [](inventory_t& v, queue_t&) { return find_text(v, c_inventory_item()); }, "refused"},
        {"a type above 78 finds no slot", [](inventory_t&) {},
         [](inventory_t& v, queue_t&) { return find_text(v, make(200, 1)); }, "refused"},
        {"a stackable item with count 0 is placed by its class", [](inventory_t& v) { v.slots[2] = make(flare, 2); },
         [](inventory_t& v, queue_t&) { return find_text(v, make(flare, 0)); }, "slot 3"},
        {"a stackable item joins a stack below its limit", [](inventory_t& v) { v.slots[4] = make(flare, 3); },
         [](inventory_t& v, queue_t&) { return find_text(v, make(flare, 1)); }, "slot 4 stacks"},
        {"a full stack opens a new slot", [](inventory_t& v) { v.slots[2] = make(flare, 4); },
         [](inventory_t& v, queue_t&) { return find_text(v, make(flare, 1)); }, "slot 3"},
        {"a colour 3 away does not stack", [](inventory_t& v) { v.slots[2] = make(glowstick, 5, {100, 100, 100, 255}); },
         [](inventory_t& v, queue_t&) { return find_text(v, make(glowstick, 1, {100, 103, 100, 255})); }, "slot 3"},
        {"a colour 2 away stacks", [](inventory_t& v) { v.slots[2] = make(glowstick, 5, {100, 100, 100, 255}); },
         [](inventory_t& v, queue_t&) { return find_text(v, make(glowstick, 1, {98, 100, 101, 255})); },
         "slot 2 stacks"},
        {"a small item with slot 1 selected goes to the first empty equipment slot",
         [](inventory_t& v) { v.selected_slot = 1; },
         [](inventory_t& v, queue_t&) { return find_text(v, make(compass, 0)); }, "slot 2"},
        {"a small item goes to the selected equipment slot when it is empty",
         [](inventory_t& v) { v.selected_slot = 6; },
         [](inventory_t& v, queue_t&) { return find_text(v, make(compass, 0)); }, "slot 6"},
        {"full equipment slots refuse a small item while slot 10 is empty",
         [](inventory_t& v) {
             for (uint32_t i = 2; i <= 9; ++i)
                 v.slots[i] = make(binoculars, 0);
         },
         [](inventory_t& v, queue_t&) { return find_text(v, make(compass, 0)); }, "refused"},
        {"a full pistol sends the sound only",
         [](inventory_t& v) {
             v.selected_slot = 2;
             // 17 rounds fill the pistol, so there is nothing to sync and the answer is false, yet
             // the sound is still queued.
             v.slots[2] = make(pistol, 17);
             v.slots[3] = make(pistol_ammo, 17);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, false); }, "false: " + sound_36},
        {"a half-empty rifle with infinite ammo fills without taking rounds",
         [](inventory_t& v) {
             v.selected_slot = 4;
             // The rifle goes from 15 to 30, but no rounds leave slot 5 and the answer is false. A
             // false answer therefore does not mean that the weapon was left unfilled.
             v.slots[4] = make(rifle, 15);
             v.slots[5] = make(rifle_ammo, 30);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, true); }, "false: " + sound_40 + "; sync 4 39/30"},
        {"a reload takes what fits",
         [](inventory_t& v) {
             v.selected_slot = 2;
             v.slots[2] = make(pistol, 10);
             // The pistol needs 17 - 10 = 7 rounds, which leaves 12 - 7 = 5. Ammunition in the
             // hand counts as a source, and the weapon is synced before the ammunition.
             v.slots[0] = make(pistol_ammo, 12);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, false); },
         "true: " + sound_36 + "; sync 2 35/17; sync 0 36/5"},
        {"the last rounds of consumable ammunition become an empty item",
         [](inventory_t& v) {
             v.selected_slot = 2;
             v.slots[2] = make(pistol, 10);
             // All 5 rounds go in, giving 10 + 5 = 15. The used-up ammunition is sent as a blank
             // record, not as type 36 with count 0.
             v.slots[3] = make(pistol_ammo, 5);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, false); },
         "true: " + sound_36 + "; sync 2 35/15; sync 3 empty"},
        {"a reload with the hand empty fills slot 0's weapon",
         [](inventory_t& v) {
             v.selected_slot = 2;
             // With the hand flagged empty, slot 2's selection is passed over and slot 0's pistol
             // is reloaded: 16 + 1 = 17, leaving 5 - 1 = 4.
             v.empty_hand = true;
             v.slots[0] = make(pistol, 16);
             v.slots[3] = make(pistol_ammo, 5);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, false); },
         "true: " + sound_36 + "; sync 0 35/17; sync 3 36/4"},
        {"held ammunition loads the weapon it belongs to",
         [](inventory_t& v) {
             v.selected_slot = 3;
             v.slots[2] = make(pistol, 10);
             // Loading from held ammunition queues the ammunition's slot first and then the
             // weapon, the reverse of a reload from the weapon.
             v.slots[3] = make(pistol_ammo, 5);
         },
         [](inventory_t& v, queue_t& q) { return loaded(v, q, false); },
         "true: " + sound_36 + "; sync 3 empty; sync 2 35/15"},
        {"held ammunition with infinite ammo fills the weapon and keeps its rounds",
         [](inventory_t& v) {
             v.selected_slot = 3;
             v.slots[2] = make(pistol, 10);
             // Here the answer is true although no rounds are used, unlike the reload of a held
             // weapon with infinite ammo, which answers false.
             v.slots[3] = make(pistol_ammo, 5);
         },
         [](inventory_t& v, queue_t& q) { return loaded(v, q, true); }, "true: " + sound_36 + "; sync 2 35/17"},
        {"held ammunition without its weapon sends the sound only",
         [](inventory_t& v) {
             v.selected_slot = 3;
             // A pistol in slot 10 is not found as the weapon for this ammunition, so nothing is
             // synced.
             v.slots[10] = make(pistol, 10);
             v.slots[3] = make(pistol_ammo, 5);
         },
         [](inventory_t& v, queue_t& q) { return loaded(v, q, false); }, "false: " + sound_36},
        {"an item that is no weapon sends nothing",
         [](inventory_t& v) {
             v.selected_slot = 2;
             // Both calls use the same queue, so a request left by either one would show in the
             // text.
             v.slots[2] = make(compass, 0);
         },
         [](inventory_t& v, queue_t& q) { return reloaded(v, q, false) + " | " + loaded(v, q, false); },
         "false:  | false: "},
        {"an empty hand holds slot 0 unless the selection is wanted",
         [](inventory_t& v) {
             v.selected_slot = 4;
             v.empty_hand = true;
         },
         [](inventory_t& v, queue_t&) {
             return std::to_string(v.get_held_slot_index(false)) + " " + std::to_string(v.get_held_slot_index(true));
         },
         "0 4"},
    };
    for (const inventory_case& c : cases)
    {
        // Adds the case's name to a failure, since all cases share the one comparison below.
        SCOPED_TRACE(c.name);
        inventory_t inventory;
        c.setup(inventory);
        queue_t queue;
        EXPECT_EQ(c.act(inventory, queue), c.expected);
    }
}

TEST(inventory, a_moved_item_leaves_an_emptied_slot_that_keeps_its_colour)
{
    inventory_t inventory;
    // The four channels differ and add up to 100, so a slot reset to white, which adds up to 1020,
    // would show.
    inventory.slots[3] = make(cable, 0, {10, 20, 30, 40});
    inventory.slots[3].oxygen = 5.0f;
    inventory.slots[3].is_surpressed = true;
    inventory.slots[3].vehicle_inventory_id = 9;
    inventory.arrange_slots();

    const c_inventory_item& left = inventory.slots[3];
    EXPECT_EQ(left.item, 0u);
    EXPECT_EQ(left.oxygen, 0.0f);
    EXPECT_EQ(left.uses, 0);
    // An emptied slot gets the all-ones id, while a newly built record has 0. Code that looks for
    // an unoccupied slot should go by the item type, which is 0 in both.
    EXPECT_EQ(left.vehicle_inventory_id, 0xFFFFFFFFu);
    EXPECT_FALSE(left.is_surpressed);
    EXPECT_EQ(left.color.r + left.color.g + left.color.b + left.color.a, 10 + 20 + 30 + 40);
    EXPECT_EQ(inventory.slots[1].vehicle_inventory_id, 9u);
    EXPECT_EQ(inventory.slots[1].oxygen, 5.0f);
}

TEST(inventory, slot_indices_above_10_read_as_slot_0)
{
    inventory_t inventory;
    inventory.selected_slot = 11;
    // Comparing addresses shows that get_slot hands out the slot itself and not a copy, so a
    // caller given a bad index works on slot 0.
    EXPECT_EQ(&inventory.get_slot(11), &inventory.slots[0]);
    EXPECT_EQ(&inventory.get_slot(0xFFFFFFFFu), &inventory.slots[0]);
    // Index 10 is the last valid one. get_large_item returns that slot, whereas arrange_slots puts
    // a cable in slot 1.
    EXPECT_EQ(&inventory.get_slot(10), &inventory.get_large_item());
    EXPECT_EQ(inventory.get_held_slot_index(true), 0u);

    mm_document reader(mm_document_xml, 0);
    // The number fits 32 unsigned bits but is far above 10. Loading stores 0 in the field itself,
    // so the bad index does not survive until a later lookup.
    ASSERT_TRUE(reader.from_string(mm_string("<inventory_data character_active_item_index=\"4000000000\"/>")));
    inventory_t back;
    back.serialise(reader, reader.node(reader.archive, mm_string("inventory_data")));
    EXPECT_EQ(back.selected_slot, 0u);
}

TEST(inventory, a_character_saves_slots_one_to_ten_and_the_selection)
{
    c_character_inventory inventory;
    inventory.selected_slot = 3;
    // Slot 0 is filled on purpose: its item must appear in neither saved form.
    inventory.slots[0].item = 5;
    inventory.slots[2].item = 7;
    inventory.slots[10].uses = 4;

    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("inventory_data"));
    inventory.serialise(xml, root);
    // XML leaves out slots and fields at their default values, so slot 10, which has only a count,
    // is written without an item type.
    const std::string expected = "<inventory_data character_active_item_index=\"3\"><character_item_2 item=\"7\"/>"
                                 "<character_item_10 uses=\"4\"/></inventory_data>";
    EXPECT_EQ(xml_of(xml), expected);

    mm_document binary(mm_document_binary, 1);
    inventory.serialise(binary, nullptr);
    mm_byte_buffer bytes;
    binary.to_buffer(bytes);
    // The binary form skips nothing: 4 bytes for the selection and 22 for each of ten slots, 224
    // in all. A field added to the saved item changes the 22.
    EXPECT_EQ(bytes.size, 4u + 10u * 22u);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    c_character_inventory back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(back.slots[0].item, 0u);
    // Writing the loaded inventory as XML compares the selection and all ten slots with the
    // original in one step.
    mm_document again(mm_document_xml, 1);
    back.serialise(again, again.node(again.archive, mm_string("inventory_data")));
    EXPECT_EQ(xml_of(again), expected);
}
