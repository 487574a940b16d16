/*
 * Ammunition items form one unbroken run of ids, grouped by calibre and then by damage type, and
 * the code converts both ways between an id and that pair. Both directions depend on the order of
 * item_kinds, so reordering it changes what existing ids mean.
 */
#include "game/vehicle/components/weapon/ammo_item.h"

#include "game/services/items/c_item_data.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"

namespace
{

constexpr uint32_t first_ammo_item = c_item_data::item_vehicle_ammo_first;
// The calibres with items, in item order: five items each, one per damage type.
constexpr int32_t item_kinds[] = {6, 7, 8, 9, 12, 13};
constexpr int32_t item_kind_count = 6;

} // namespace

uint32_t ammo_item_id(int32_t kind, int32_t damage)
{
    if (!projectile_damage_is_round(damage))
        return 0;
    for (int32_t i = 0; i < item_kind_count; ++i)
        if (item_kinds[i] == kind)
            return c_item_data::vehicle_ammo_kind(uint32_t(i), uint32_t(damage));
    return 0;
}

ammo_item ammo_item_decode(uint32_t item_id)
{
    ammo_item decoded;
    // The lower bound is tested before the subtraction, as an unsigned offset would wrap for
    // smaller ids. Other ids return the struct's defaults.
    if (item_id < first_ammo_item || item_id >= first_ammo_item + uint32_t(item_kind_count * projectile_damage_count))
        return decoded;
    // With five damage types, offset 17 gives calibre 3 and damage 2, and item_kinds[3] is kind 9.
    const uint32_t offset = item_id - first_ammo_item;
    const int32_t calibre = int32_t(offset / projectile_damage_count);
    decoded.kind = item_kinds[calibre];
    decoded.damage = int32_t(offset % projectile_damage_count);
    decoded.weapon_class = calibre;
    return decoded;
}

uint32_t ammo_damage_color(int32_t damage)
{
    switch (damage)
    {
    case projectile_damage_high_explosive: return 0xff00c8c8u;
    case projectile_damage_fragmentation: return 0xff006ec8u;
    case projectile_damage_armor_piercing: return 0xffdc6464u;
    case projectile_damage_incendiary: return 0xff0014dcu;
    default: return 0xff0a0a0au;
    }
}
