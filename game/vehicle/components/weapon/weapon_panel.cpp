/*
 * Builds the part of the properties panel that belongs to weapon blocks, after the base class has
 * added its own entries. Role and weapon class decide what appears: an impact threshold for
 * charges, a caliber choice for light autocannon boxes, and a damage type choice for boxes and
 * shell loaders. The widgets are given the addresses of the block's own property fields, the same
 * ones that serialise stores as structure.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/projectile_texts.h"

#include <initializer_list>

namespace
{

constexpr uint32_t text_ammo_caliber = 1988;
constexpr uint32_t text_ammo_type = 1996;

// Appends in list order, so several calls in a row build up one option list.
void weapon_add_damage_options(mm_ui_context& ctx, c_ui_element_selector<int32_t>& selector,
                               std::initializer_list<int32_t> damages)
{
    for (int32_t damage : damages)
        selector.add_option(ctx, damage, projectile_damage_text(damage));
}

} // namespace

void c_scene_vehicle_component_weapon::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const int32_t role = get_role();
    const int32_t weapon_class = get_class();
    if (role == weapon_type_pulse_charge || role == weapon_type_explosive_charge)
        builder.add_slider_display_f32(ctx, mm_string("Impact Threshold"), mm_string("%.2fm/s"), 0.0f, 50.0f, 1.0f,
                                       &impact_sensor_threshold, 1.0f);
    // Just boxes of this class choose a caliber; its three options are all autocannon types.
    if (role == weapon_type_ammo_box && weapon_class == weapon_class_light_autocannon)
    {
        c_ui_element_selector<int32_t>* kinds =
            builder.add_selector(ctx, localisation_get_text(text_ammo_caliber), &property_ammo_type);
        for (int32_t kind : {projectile_type_light_autocannon, projectile_type_rotary_autocannon,
                             projectile_type_heavy_autocannon})
            kinds->add_option(ctx, kind, projectile_type_text(kind));
        // The stored value is selected after the options are in place, so there is an entry for it
        // to match.
        kinds->set_value(property_ammo_type, true);
    }
    // Feeds below the battle cannon get no damage choice, and guns and charges also leave at the
    // test below. The comparison relies on the order of the weapon classes.
    const bool shell_loader = role == weapon_type_ammo_feed && weapon_class >= weapon_class_battle_cannon;
    if (role != weapon_type_ammo_box && !shell_loader)
        return;
    c_ui_element_selector<int32_t>* damages =
        builder.add_selector(ctx, localisation_get_text(text_ammo_type), &property_ammo_damage);
    // Unloaded comes first for both roles.
    weapon_add_damage_options(ctx, *damages, {projectile_damage_unloaded});
    if (role == weapon_type_ammo_box)
    {
        weapon_add_damage_options(ctx, *damages, {projectile_damage_kinetic});
        // Box options are added in steps so that the two extra types land between kinetic and
        // armor piercing. A light autocannon box offers six entries with unloaded, other boxes
        // four.
        if (weapon_class == weapon_class_light_autocannon)
            weapon_add_damage_options(ctx, *damages,
                                      {projectile_damage_high_explosive, projectile_damage_fragmentation});
        weapon_add_damage_options(ctx, *damages, {projectile_damage_armor_piercing, projectile_damage_incendiary});
    }
    else if (weapon_class == weapon_class_battle_cannon)
        weapon_add_damage_options(ctx, *damages,
                                  {projectile_damage_kinetic, projectile_damage_high_explosive,
                                   projectile_damage_fragmentation, projectile_damage_armor_piercing,
                                   projectile_damage_incendiary});
    else if (weapon_class == weapon_class_artillery)
        weapon_add_damage_options(
            ctx, *damages,
            {projectile_damage_high_explosive, projectile_damage_fragmentation, projectile_damage_armor_piercing});
    else
        weapon_add_damage_options(ctx, *damages, {projectile_damage_high_explosive, projectile_damage_fragmentation});
    damages->set_value(property_ammo_damage, true);
}
