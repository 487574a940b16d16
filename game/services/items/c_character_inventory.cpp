/*
 * Keeps a character's items in numbered slots and decides where an item may go, what is in hand
 * and how ammunition reaches a weapon. Slot 1 takes large equipment, 2 to 9 small equipment and 10
 * an outfit; slot 0 is what invalid or empty-handed lookups fall back to. arrange_slots changes
 * the slots directly, whereas the two loading methods are const: they work on copies and push the
 * resulting slots as requests. find_slot_for_item only reports a place and leaves the adding to
 * its caller.
 */
#include "game/services/items/c_character_inventory.h"

#include "engine/foundation/text/mm_c_locale.h"
#include "game/services/items/c_item_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{

constexpr uint32_t large_equipment_slot = 1;
constexpr uint32_t first_small_slot = 2;
constexpr uint32_t last_small_slot = 9;
constexpr uint32_t outfit_slot = 10;

bool suits_slot(int32_t item_class, uint32_t slot)
{
    switch (item_class)
    {
    case item_class_small_equipment:
        return slot >= first_small_slot && slot <= last_small_slot;
    case item_class_large_equipment:
        return slot == large_equipment_slot;
    case item_class_outfit:
        return slot == outfit_slot;
    default:
        return false;
    }
}

bool colours_match(const mm_color8& a, const mm_color8& b)
{
    // Each channel may differ by up to 2: 100 and 102 match, 100 and 103 don't.
    auto close = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) < 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The weapon of an ammunition kind and the ammunition of a weapon; 0 for other kinds.
constexpr uint32_t weapon_ammo_pairs[][2] = {
    {c_item_data::item_equipment_flaregun, c_item_data::item_equipment_flaregun_ammo},
    {c_item_data::item_equipment_speargun, c_item_data::item_equipment_speargun_ammo},
    {c_item_data::item_equipment_pistol, c_item_data::item_equipment_pistol_ammo},
    {c_item_data::item_equipment_smg, c_item_data::item_equipment_smg_ammo},
    {c_item_data::item_equipment_rifle, c_item_data::item_equipment_rifle_ammo},
};

uint32_t ammo_of_weapon(uint32_t weapon)
{
    for (const auto& pair : weapon_ammo_pairs)
        if (pair[0] == weapon)
            return pair[1];
    return 0;
}

uint32_t weapon_of_ammo(uint32_t ammo)
{
    for (const auto& pair : weapon_ammo_pairs)
        if (pair[1] == ammo)
            return pair[0];
    return 0;
}

// Moves `take` rounds (from rounds_to_move) from the ammunition to the weapon; consumable
// ammunition that runs out becomes the empty item.
void move_rounds(c_inventory_item& weapon, c_inventory_item& ammo, int32_t take)
{
    // Both arguments are the callers' copies, so nothing in the inventory changes here.
    weapon.uses += take;
    ammo.uses -= take;
    if (ammo.uses <= 0 && c_item_data::get(ammo.item).has_flag(item_flag_consumable))
        ammo = c_inventory_item();
}

// The rounds that fit into the weapon, at most what the ammunition holds; 0 or less when
// none move. Counts come from saves and peers unchecked, so the room is taken in 64 bits.
int32_t rounds_to_move(int32_t capacity, const c_inventory_item& weapon, const c_inventory_item& ammo)
{
    int64_t room = int64_t(capacity) - int64_t(weapon.uses);
    // Capacity 8 with 5 loaded and 20 in the ammunition gives min(3, 20) = 3. An overfull weapon
    // gives a negative room, which the callers take as nothing to move.
    return int32_t(std::clamp<int64_t>(std::min<int64_t>(room, ammo.uses), INT32_MIN, INT32_MAX));
}

void push_reload_sound(c_client_to_server_request_queue& requests, uint32_t item_type)
{
    static const mm_string secondary("secondary");
    requests.push_play_equipment_sfx(item_type, secondary, true, 1.0f, 1.0f);
}

} // namespace

void c_character_inventory::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "character_active_item_index", selected_slot, 0);
    // A document can hold any number, so an index past the slots becomes 0 on reading.
    if (!document.writing && selected_slot >= slot_count)
        selected_slot = 0;
    // Slot 0 is not stored, so reading leaves it as it was.
    for (uint32_t i = 1; i < slot_count; ++i)
    {
        char key[32];
        mm_c_snprintf(key, sizeof key, "character_item_%u", i);
        document.serialise_child(node, key, slots[i]);
    }
}

c_inventory_item& c_character_inventory::get_slot(uint32_t i)
{
    // The reference is to the live slot, so a write through an invalid index lands in slot 0.
    return slots[i < slot_count ? i : 0];
}

uint32_t c_character_inventory::get_held_slot_index(bool selection_wanted) const
{
    // An empty hand hides the selection without losing it: a caller that wants the selection still
    // gets the chosen slot.
    if (empty_hand && !selection_wanted)
        return 0;
    return selected_slot < slot_count ? selected_slot : 0;
}

c_inventory_item& c_character_inventory::get_held_item(bool selection_wanted)
{
    return get_slot(get_held_slot_index(selection_wanted));
}

void c_character_inventory::arrange_slots()
{
    // A single upward pass, in which slot 0 suits no item and is always tried. With large
    // equipment in slot 0 and small equipment in slot 1, the first finds slot 1 taken and stays;
    // the second then moves to a free small slot, and slot 1 is filled only by another call.
    for (uint32_t i = 0; i < slot_count; ++i)
    {
        c_inventory_item& item = slots[i];
        if (i != 0 && (item.item == 0 || suits_slot(c_item_data::get(item.item).item_class, i)))
            continue;

        uint32_t target = slot_count;
        switch (c_item_data::get(item.item).item_class)
        {
        case item_class_small_equipment:
            for (uint32_t k = first_small_slot; k <= last_small_slot && target == slot_count; ++k)
                if (slots[k].item == 0)
                    target = k;
            break;
        case item_class_large_equipment:
            target = large_equipment_slot;
            break;
        case item_class_outfit:
            target = outfit_slot;
            break;
        default:
            break;
        }
        // Neither overwrite an occupant nor lose the item: without a free target it stays.
        if (target == slot_count || slots[target].item != 0)
            continue;

        slots[target] = item;
        // Empties the source field by field; its colour keeps the old value.
        item.item = 0;
        item.oxygen = 0.0f;
        item.uses = 0;
        item.vehicle_inventory_id = 0xFFFFFFFFu;
        item.is_surpressed = false;
    }
}

bool c_character_inventory::find_slot_for_item(const c_inventory_item& item, uint32_t& slot, bool& stacks) const
{
    slot = 0;
    stacks = false;
    if (c_item_data::valid_kind(item.item) == 0)
        return false;
    const c_item_data& type = c_item_data::get(item.item);

    if (type.max_stack != 0 && item.uses > 0)
    {
        // The first matching stack with any room wins, and that room is not compared with
        // item.uses: with a max_stack of 10, a stack of 9 is reported even for 5 more.
        for (uint32_t i = 1; i <= last_small_slot; ++i)
        {
            const c_inventory_item& held = slots[i];
            if (held.item != item.item || held.uses >= type.max_stack)
                continue;
            if (type.has_flag(item_flag_colour_match) && !colours_match(held.color, item.color))
                continue;
            slot = i;
            stacks = true;
            return true;
        }
    }

    uint32_t chosen = slot_count;
    switch (type.item_class)
    {
    case item_class_small_equipment:
        // A free selected slot is preferred to the lowest free one.
        if (selected_slot >= first_small_slot && selected_slot <= last_small_slot && slots[selected_slot].item == 0)
            chosen = selected_slot;
        for (uint32_t i = first_small_slot; i <= last_small_slot && chosen == slot_count; ++i)
            if (slots[i].item == 0)
                chosen = i;
        break;
    case item_class_large_equipment:
        if (slots[large_equipment_slot].item == 0)
            chosen = large_equipment_slot;
        break;
    case item_class_outfit:
        if (slots[outfit_slot].item == 0)
            chosen = outfit_slot;
        break;
    default:
        break;
    }
    if (chosen == slot_count)
        return false;
    slot = chosen;
    return true;
}

// Returns true once a slot with matching ammunition is found, even if no round moves. It returns
// false for an item that takes no ammunition, a full weapon, missing ammunition and the infinite
// case, although that last one does push a refill.
bool c_character_inventory::reload_held_weapon(c_client_to_server_request_queue& requests, c_inventory_item held,
                                               bool infinite_ammo) const
{
    const uint32_t ammo_type = ammo_of_weapon(held.item);
    if (ammo_type == 0)
        return false;
    // The sound plays even when nothing moves.
    push_reload_sound(requests, ammo_type);

    const int32_t capacity = c_item_data::get(held.item).default_count;
    if (held.uses >= capacity)
        return false;
    const uint32_t held_slot = get_held_slot_index(false);
    if (infinite_ammo)
    {
        held.uses = capacity;
        requests.push_sync_item_slot(held_slot, held);
        return false;
    }

    // Draws on one stack per call, the first found: at capacity 8 with 3 loaded, a stack of 2
    // brings the weapon to 5 even if a later stack holds 20.
    for (uint32_t i = 0; i <= last_small_slot; ++i)
    {
        if (slots[i].item != ammo_type)
            continue;
        c_inventory_item ammo = slots[i];
        int32_t take = rounds_to_move(capacity, held, ammo);
        if (take <= 0)
            return true;
        move_rounds(held, ammo, take);
        requests.push_sync_item_slot(held_slot, held);
        requests.push_sync_item_slot(i, ammo);
        return true;
    }
    return false;
}

// The reverse of reload_held_weapon: the ammunition is in hand, and the first matching weapon in
// slots 0 to 9 is filled. True means that such a weapon was found, even a full one.
bool c_character_inventory::load_held_ammo(c_client_to_server_request_queue& requests, c_inventory_item held,
                                           bool infinite_ammo) const
{
    const uint32_t weapon_type = weapon_of_ammo(held.item);
    if (weapon_type == 0)
        return false;
    push_reload_sound(requests, held.item);
    // The sound has been requested by this point, so spent ammunition in hand is still heard.
    if (held.uses <= 0)
        return false;

    for (uint32_t i = 0; i <= last_small_slot; ++i)
    {
        if (slots[i].item != weapon_type)
            continue;
        c_inventory_item weapon = slots[i];
        const int32_t capacity = c_item_data::get(weapon_type).default_count;
        if (infinite_ammo)
        {
            // Only the weapon is pushed in this branch, so the held ammunition loses no rounds.
            if (weapon.uses < capacity)
            {
                weapon.uses = capacity;
                requests.push_sync_item_slot(i, weapon);
            }
            return true;
        }
        int32_t take = rounds_to_move(capacity, weapon, held);
        if (take <= 0)
            return true;
        move_rounds(weapon, held, take);
        requests.push_sync_item_slot(get_held_slot_index(false), held);
        requests.push_sync_item_slot(i, weapon);
        return true;
    }
    return false;
}
