/*
 * Looks up the localised names of rounds: a kind goes through its calibre's row, while a damage
 * type is added to the first id of a consecutive run of texts.
 */
#include "game/vehicle/components/weapon/projectile_texts.h"

#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"

namespace
{

constexpr uint32_t text_unloaded = 1997;
constexpr uint32_t text_first_damage = 1998;
// Both damage runs follow the numbering of e_projectile_damage, so fragmentation (2) gives 2000
// for the name and 2005 for the short form.
constexpr uint32_t text_first_short_damage = 2003;

} // namespace

mm_string projectile_type_text(int32_t kind)
{
    const weapon_class_row* row = weapon_class_get(weapon_class_of_kind(kind));
    return localisation_get_text(row != nullptr ? row->name_text : text_unloaded);
}

mm_string projectile_damage_text(int32_t damage)
{
    if (!projectile_damage_is_round(damage))
        return localisation_get_text(text_unloaded);
    return localisation_get_text(text_first_damage + uint32_t(damage));
}

mm_string projectile_damage_short_text(int32_t damage)
{
    if (!projectile_damage_is_round(damage))
        return mm_string();
    return localisation_get_text(text_first_short_damage + uint32_t(damage));
}
