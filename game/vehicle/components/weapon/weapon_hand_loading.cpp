/*
 * Moves ammunition by hand between an inventory item and a weapon block, and writes the block's
 * status text. load_from_item and unload_to_item share one contract: with `commit` false they
 * report whether a transfer is possible and change nothing, and with it true they carry it out.
 * Guns and ammo feeds hold one round at a time this way, while ammo boxes keep a count per damage
 * type in ammo_storage. Both methods refuse the bertha class.
 */
#include "engine/net/records/c_inventory_item.h"
#include "game/services/items/c_item_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/weapon/ammo_item.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/projectile_texts.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace
{

constexpr uint32_t text_unloaded = 1997;

// The rounds an item holds; an empty item holds none whatever its count says.
int32_t weapon_item_count(const c_inventory_item& item)
{
    return item.item == 0 ? 0 : item.uses;
}

// The item becomes `count` rounds of the kind and damage type, in the damage type's colour.
void weapon_fill_item(c_inventory_item& item, uint32_t item_id, int32_t damage, int32_t count)
{
    item = c_inventory_item(item_id);
    item.uses = count;
    item.color = math_color8_from_u32(ammo_damage_color(damage));
}

int32_t weapon_stack_limit(uint32_t item_id)
{
    return c_item_data::get(item_id).max_stack;
}

} // namespace

// A box shows its total and capacity with the projectile type, then a line for each damage type in
// stock. Other roles show the loaded round as type/damage, or the unloaded text.
mm_string c_scene_vehicle_component_weapon::get_status_text() const
{
    // The longest number text needs 33 bytes: 20 digits, a slash, 10 digits, a space and the
    // terminator.
    char number[48];
    if (get_role() == weapon_type_ammo_box)
    {
        mm_string text;
        std::snprintf(number, sizeof number, "%" PRIu64 "/%u ", get_stored_total(), weapon_capacity());
        text.append(mm_string(number));
        text.append(projectile_type_text(ammo_type));
        for (int32_t i = 0; i < projectile_damage_count; ++i)
        {
            if (ammo_storage[i] == 0)
                continue;
            std::snprintf(number, sizeof number, "\n%u/", ammo_storage[i]);
            text.append(mm_string(number));
            text.append(projectile_damage_short_text(i));
        }
        return text;
    }
    if (ammo_loaded != 0)
    {
        mm_string text = projectile_type_text(ammo_type);
        text.append(mm_string("/"));
        text.append(projectile_damage_short_text(ammo_damage));
        return text;
    }
    return localisation_get_text(text_unloaded);
}

bool c_scene_vehicle_component_weapon::load_from_item(c_inventory_item& item, bool commit)
{
    if (get_class() == weapon_class_bertha)
        return false;
    const ammo_item round = ammo_item_decode(item.item);
    const int32_t count = weapon_item_count(item);
    const int32_t role = get_role();
    // Only ammunition items load, whatever kind a file gave the block.
    if (round.weapon_class >= weapon_class_count)
        return false;
    if (role == weapon_type_gun || role == weapon_type_ammo_feed)
    {
        // A feed below the battle cannon class takes a round of any class below it and adopts its
        // type on loading. Guns and larger feeds take just the type they are already set to.
        const bool small_feed = role == weapon_type_ammo_feed && get_class() < weapon_class_battle_cannon;
        const bool fits = small_feed ? round.weapon_class < weapon_class_battle_cannon : round.kind == ammo_type;
        if (ammo_loaded != 0 || count <= 0 || !fits)
            return false;
        if (!commit)
            return true;
        // One round leaves the item per call, however many it holds.
        item.uses = count - 1;
        ammo_type = round.kind;
        ammo_damage = round.damage;
        ammo_loaded = 1;
    }
    else if (role == weapon_type_ammo_box)
    {
        const uint64_t total = get_stored_total();
        const uint64_t capacity = weapon_capacity();
        // The full-box test also keeps `capacity - total` below from wrapping, as both are
        // unsigned.
        if (total >= capacity || count <= 0 || round.kind != ammo_type)
            return false;
        if (!commit)
            return true;
        // Takes what fits and leaves the rest: with capacity 100, 90 stored and 25 in the item, 10
        // move and 15 stay.
        const uint32_t moved = uint32_t(std::min<uint64_t>(capacity - total, uint64_t(count)));
        ammo_storage[round.damage] += moved;
        item.uses = count - int32_t(moved);
    }
    else
        return false;
    // A used-up item becomes the empty item, so no ammunition item with a zero count is left
    // behind.
    if (item.uses <= 0)
        item = c_inventory_item();
    return true;
}

bool c_scene_vehicle_component_weapon::unload_to_item(c_inventory_item& item, bool commit)
{
    if (get_class() == weapon_class_bertha)
        return false;
    const ammo_item held = ammo_item_decode(item.item);
    const int32_t count = weapon_item_count(item);
    const int32_t role = get_role();
    if (role == weapon_type_gun || role == weapon_type_ammo_feed)
    {
        // A round with no item (a kind or damage type from a file) stays where it is.
        const uint32_t item_id = ammo_item_id(ammo_type, ammo_damage);
        if (ammo_loaded == 0 || item_id == 0)
            return false;
        // An occupied hand must hold the same type and damage with room for one more. The stack
        // limit is not checked for an empty hand, so a round that does not stack can still be
        // taken out singly.
        if (item.item != 0 &&
            (held.kind != ammo_type || held.damage != ammo_damage || count >= weapon_stack_limit(item.item)))
            return false;
        if (!commit)
            return true;
        weapon_fill_item(item, item_id, ammo_damage, count + 1);
        ammo_loaded = 0;
        return true;
    }
    if (role != weapon_type_ammo_box)
        return false;
    // One damage type moves per call, the first in index order that is in stock and fits the hand.
    // An empty hand therefore gets the lowest such type.
    for (int32_t i = 0; i < projectile_damage_count; ++i)
    {
        const uint32_t item_id = ammo_item_id(ammo_type, i);
        if (ammo_storage[i] == 0 || item_id == 0)
            continue;
        if (item.item != 0 && (held.kind != ammo_type || held.damage != i))
            continue;
        // Kinds whose items never stack take nothing out of a box.
        const int32_t room = weapon_stack_limit(item_id) - count;
        if (room <= 0)
            continue;
        if (!commit)
            return true;
        // With a stack limit of 50, 45 in hand and 20 stored, 5 move: the hand ends at 50 and the
        // box at 15.
        const uint32_t moved = std::min(ammo_storage[i], uint32_t(room));
        ammo_storage[i] -= moved;
        weapon_fill_item(item, item_id, i, count + int32_t(moved));
        return true;
    }
    return false;
}
