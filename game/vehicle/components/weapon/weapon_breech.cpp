/*
 * Runs a gun's breech as a timed movement between open and closed. set_breech_target records the
 * wanted state and starts reload_counter; update_gun counts it down on later ticks and only then
 * changes breech_open. Opening throws out a fired case and lets a belt-fed gun pull its next
 * round, and a closed breech holding an unfired round is ready to shoot. A fired case still counts
 * in ammo_loaded, with is_detonated set, until eject_cartridge clears both.
 */
#include "game/services/game_rules/game_settings.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_projectiles.h"
#include "game/vehicle/world/vehicle_world.h"

mm_mat4_f64 c_scene_vehicle_component_weapon::get_world_transform(const vehicle_component_update_args& args) const
{
    const mm_mat4_f64 placement = component_placement_f64(*this, args.center_of_mass);
    // Without a physics body the block's placement is already the whole transform.
    if (args.physics_object == nullptr)
        return placement;
    return math_mat4_f64_mul(args.physics_object->transform, placement);
}

bool c_scene_vehicle_component_weapon::update_gun(const vehicle_component_update_args& args, bool trigger,
                                                  bool breech_command)
{
    if (reload_counter != 0)
        --reload_counter;
    if (ammo_shift_counter != 0)
        --ammo_shift_counter;
    // Both counters have already run down by this point, so a gun damaged past the floor loses its
    // waiting time but leaves its breech where it stands.
    if (damage > repair_floor)
        return false;

    const component_definition* own = definition;
    const bool belt_fed = own != nullptr && own->weapon_ammo_feed;
    const int32_t weapon_class = get_class();
    const weapon_class_row* row = get_class_row();
    // Belt-fed guns above the machine gun run on power; an overheated barrel holds fire.
    if (trigger && belt_fed && weapon_class > weapon_class_machine_gun)
        trigger = draw_power();
    if (is_overheated != 0)
        trigger = false;

    // The heavy cannons move an empty breech in half the time.
    if ((weapon_class == weapon_class_artillery || weapon_class == weapon_class_bertha) && ammo_loaded == 0 &&
        row != nullptr)
    {
        // With breech_ticks at 100, half is 50: opening ends as soon as the counter reaches 49,
        // and closing drops from 99 to 50 on its first update, so either takes 51 updates instead
        // of 100.
        const uint32_t half = row->breech_ticks / 2;
        if (breech_open_target != 0 && breech_open == 0 && reload_counter < half)
            reload_counter = 0;
        if (breech_open_target == 0 && breech_open != 0 && reload_counter > half)
            reload_counter = half;
    }

    // A movement also waits for a newly arrived round to come to rest, not just for its own
    // counter.
    if (breech_open != breech_open_target && reload_counter == 0 && ammo_shift_counter == 0)
    {
        breech_open = breech_open_target;
        if (breech_open != 0)
        {
            // Only a fired case is thrown out; an unfired round stays in the chamber when the
            // breech opens.
            if (is_detonated != 0)
            {
                const mm_vec3_s32 signs = own != nullptr ? own->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
                eject_cartridge(args.world != nullptr ? args.world->projectiles : nullptr, get_world_transform(args),
                                {float(signs.x), float(signs.y), float(signs.z)});
            }
            // Must follow the ejection, which sets ammo_loaded to 0; before it, the spent case
            // would still count as a round and nothing would be pulled.
            if (belt_fed && ammo_loaded == 0)
                pull_ammo(nullptr);
        }
    }

    if (reload_counter == 0 && ammo_shift_counter == 0 && (breech_open != 0) != breech_command)
        set_breech_target(breech_command);

    // The rotary's breech closes at once.
    if (weapon_class == weapon_class_rotary_autocannon && breech_open_target == 0)
        breech_open = 0;

    // The rotary's breech may read closed while its counter still runs, so the counters are tested
    // as well as breech_open.
    const bool ready =
        reload_counter == 0 && ammo_shift_counter == 0 && breech_open == 0 && ammo_loaded != 0 && is_detonated == 0;
    // Written before the firing step, so the output shows the state the gun had on entering it.
    output_bool_0.value = ready;

    update_gun_firing(args, trigger);

    // Automatic cycling: while the trigger is held a belt-fed gun opens and closes its
    // breech, firing when closed and ready, ejecting and pulling when open.
    const bool effective = trigger && !game_settings_get_game_mode_settings().ceasefire;
    // Comes after the firing step, so a breech that has just closed gets its chance to shoot
    // before it is told to open again.
    if (effective && belt_fed && spin_up_counter == 0)
        set_breech_target(breech_open == 0);
    return trigger;
}

void c_scene_vehicle_component_weapon::set_breech_target(bool open)
{
    // A movement under way can't be reversed or restarted, which lets update_gun call this every
    // tick while the trigger is held.
    if (reload_counter != 0 || ammo_shift_counter != 0 || open == (breech_open != 0))
        return;
    // With infinite ammunition, closing on an empty chamber fills it, so no feed is needed.
    if (breech_open != 0 && !open && ammo_loaded == 0 && game_settings_get_game_mode_settings().infinite_ammo)
        ammo_loaded = 1;
    breech_open_target = open ? 1 : 0;
    const weapon_class_row* row = get_class_row();
    // Without a calibre row the movement has no duration and completes on the next update that
    // reaches the breech step.
    reload_counter = row != nullptr ? row->breech_ticks : 0;
}

void c_scene_vehicle_component_weapon::eject_cartridge(c_vehicle_world_projectiles* projectiles,
                                                       const mm_mat4_f64& world_transform, const mm_vec3& mirror_signs)
{
    const weapon_class_row* row = get_class_row();
    if (network_is_server() && ammo_loaded != 0 && projectiles != nullptr && row != nullptr && definition != nullptr)
    {
        vehicle_world_cartridge cartridge;
        cartridge.kind = uint32_t(row->ammo_kind);
        cartridge.transform = world_transform;
        // A variant mirrored in y throws its cases turned half a turn about its z axis.
        if (mirror_signs.y < 0.0f)
            for (int i = 0; i < 3; ++i)
            {
                // Flipping the x and y axes together keeps the matrix a proper rotation, and the
                // translation is left alone.
                cartridge.transform.m[i] = -cartridge.transform.m[i];
                cartridge.transform.m[4 + i] = -cartridge.transform.m[4 + i];
            }
        const mm_vec3& position = definition->weapon_cart_position;
        const mm_vec3& velocity = definition->weapon_cart_velocity;
        // Rotated by the block's own transform rather than the turned case's, because the mirror
        // signs are already applied to the position and velocity.
        const mm_vec3_f64 offset = math_mat4_f64_rotate_vec3(
            world_transform, {double(position.x * mirror_signs.x), double(position.y * mirror_signs.y),
                              double(position.z * mirror_signs.z)});
        const mm_vec3_f64 speed = math_mat4_f64_rotate_vec3(
            world_transform, {double(velocity.x * mirror_signs.x), double(velocity.y * mirror_signs.y),
                              double(velocity.z * mirror_signs.z)});
        mm_vec3_f64& translation = math_mat4_f64_translation(cartridge.transform);
        translation = {translation.x + offset.x, translation.y + offset.y, translation.z + offset.z};
        cartridge.velocity = {float(speed.x), float(speed.y), float(speed.z)};
        cartridge.spent = 1;
        projectiles->cartridges.push_back(cartridge);
    }
    // Outside the host's branch, so clients empty the chamber too and no case is left to block the
    // next round.
    ammo_loaded = 0;
    is_detonated = 0;
}
