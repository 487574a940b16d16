/*
 * Turns the ammunition a launcher, box or large feed holds into one downward, clamped impulse at
 * the block's place on the body, while other roles add nothing.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/framework/placement/component_world_point.h"

void c_scene_vehicle_component_weapon::apply_ammo_weight(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                         const mm_vec3& center_of_mass, float connected_mass)
{
    const weapon_class_row* row = get_class_row();
    float weight = 0.0f;
    switch (get_role())
    {
    case weapon_type_launcher:
        // Needs no calibre row, since the mass per round is fixed: six rounds give 60.
        weight = launcher_round_mass * float(ammo_loaded);
        break;
    case weapon_type_ammo_box:
        if (row != nullptr)
            weight = row->round_mass * float(get_stored_total());
        break;
    case weapon_type_ammo_feed:
        // Relies on the class numbers rising with calibre; feeds below the battle cannon add no
        // weight.
        if (row != nullptr && get_class() >= weapon_class_battle_cannon)
            weight = row->round_mass * float(ammo_loaded);
        break;
    default:
        break;
    }
    // An exact comparison works here, because an empty holder multiplies to exactly zero.
    if (weight == 0.0f)
        return;
    const component_world_point at = component_world_point_get(*this, body_object, center_of_mass);
    scene.apply_impulse_clamped(body_object, {0.0f, -weight, 0.0f}, at.offset, false, ammo_weight_limit,
                                connected_mass);
}
