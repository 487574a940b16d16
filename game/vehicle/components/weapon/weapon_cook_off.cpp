/*
 * Sets off charges and burns down damaged ammunition boxes. A charge goes off on a sudden change
 * of velocity or on damage, while a box past its damage limit starts a cook-off that throws out
 * stored rounds at random intervals. Both paths end in detonate, where is_detonated makes the
 * explosion happen once. Stores are emptied on every peer, but projectiles and explosions are
 * created by the host alone.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

// A charge ignores jolts for this many ticks after it is placed.
constexpr uint32_t charge_settle_ticks = 60;
// A box cooks off once its damage passes this.
constexpr uint32_t cook_off_damage = 10;
constexpr float pulse_strength = 500.0f;
constexpr uint32_t pulse_ticks = 3600;
constexpr uint32_t impact_explosive = 14;
constexpr uint32_t impact_ammo_box = 12;
constexpr uint16_t impact_last_value = 0xffff;
constexpr float cook_off_speed = 500.0f;
constexpr uint16_t vehicle_projectile_peer = 0xffff;

// Maps a draw linearly onto an angle in radians: 0 gives -pi and 32767 gives pi. A larger draw
// would run past pi.
float signed_turn(uint32_t draw)
{
    constexpr float pi = std::numbers::pi_v<float>;
    return float(draw) / 32767.0f * 2.0f * pi - pi;
}

} // namespace

void c_scene_vehicle_component_weapon::update_charge(const vehicle_component_update_args& args)
{
    if (is_detonated != 0 || game_settings_get_game_mode_settings().ceasefire)
        return;
    // The velocity is taken at the block's own point, so a spinning vehicle can jolt a charge far
    // from its centre of mass.
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_vec3 change{at.velocity.x - last_velocity.x, at.velocity.y - last_velocity.y,
                         at.velocity.z - last_velocity.z};
    const float d = math_vec3_length(change);
    // Stored during the settling ticks too, so that the first tick that counts is compared with
    // the tick before it and not with the velocity at placement.
    last_velocity = at.velocity;
    // Tick 61 is the first that can set the charge off. A jolt counts only while the input is on,
    // but damage above repair_floor needs no input.
    if (tick_count > charge_settle_ticks &&
        ((input_bool_0.value && d >= impact_sensor_threshold.value) || damage > repair_floor))
        detonate(args);
}

void c_scene_vehicle_component_weapon::check_box(const vehicle_component_update_args& args)
{
    // The box starts cooking off once; the countdown itself runs after every role.
    if (damage <= cook_off_damage || cook_off_active != 0 || is_detonated != 0)
        return;
    start_cook_off();
    if (args.message_sink != nullptr)
        args.message_sink->push_vehicle_weapon_detonate(args.vehicle_id, body_id, voxel_position);
}

// Sets how many bursts the cook-off lasts: a tenth of the capacity, held between 12 and 50. A
// rotary autocannon box of 400 counts as 200 and gets 20 bursts; a missing definition counts as 0
// and gets 12.
void c_scene_vehicle_component_weapon::start_cook_off()
{
    uint32_t capacity = definition != nullptr ? definition->weapon_ammo_capacity : 0;
    if (property_ammo_type == projectile_type_rotary_autocannon)
        capacity /= 2;
    else if (property_ammo_type == projectile_type_heavy_autocannon)
        capacity /= 5;
    cook_off_active = 1;
    // With the timer at 0 the next update takes it to -1 and fires the first burst without a wait.
    cook_off_timer = 0;
    cook_off_remaining = int32_t(std::clamp<uint32_t>(capacity / 10, 12, 50));
}

void c_scene_vehicle_component_weapon::update_cook_off(const vehicle_component_update_args& args)
{
    // A finished cook-off stays active; its timer stops at the bottom instead of wrapping.
    if (cook_off_timer > std::numeric_limits<int32_t>::min())
        --cook_off_timer;
    // Reached again on each later tick of a finished cook-off; detonate then returns at once
    // because is_detonated is set.
    if (cook_off_remaining <= 0)
    {
        detonate(args);
        return;
    }
    if (cook_off_timer > 0)
        return;

    // A box counts the rounds in all its slots, while another role counts the round it has loaded.
    const uint64_t n = get_role() == weapon_type_ammo_box ? get_stored_total() : ammo_loaded;
    if (n > 0)
    {
        // The modulus is the count as a signed 16-bit number plus one, as every peer draws it;
        // a count whose modulus is 0 takes the first round instead of dividing by zero.
        const int32_t modulus = int32_t(int16_t(uint16_t(n))) + 1;
        const int32_t draw = int32_t(next_random());
        // With 10 rounds the modulus is 11 and a draw of 25 gives 3.
        int64_t r = modulus != 0 ? draw % modulus : 0;
        const bool host = network_is_server();
        for (uint32_t i = 0; i < projectile_damage_count; ++i)
        {
            if (ammo_storage[i] == 0)
                continue;
            // Walks the slots until the running count uses up r. With 3, 0 and 5 stored and r at
            // 4, the first slot leaves 1 and is passed, the empty one is skipped, and the third
            // leaves -4 and gives up a round.
            r -= ammo_storage[i];
            if (r > 0)
                continue;
            // Taken off before the host test, so that clients lower their stores along with the
            // host.
            --ammo_storage[i];
            if (!host)
                continue;
            // Separate statements fix the order of the three draws; as arguments of a single call
            // their order would be unspecified.
            const float z = signed_turn(next_random());
            const float y = signed_turn(next_random());
            const float x = signed_turn(next_random());
            mm_mat3 turn;
            math_mat3_from_euler(turn, x, y, z);
            // Turning a fixed vector changes its direction but not its length, so each round
            // leaves at cook_off_speed.
            const mm_vec3 velocity = math_mat3_mul_vec3(turn, {0.0f, cook_off_speed, 0.0f});
            const component_world_point at =
                component_world_point_get(*this, args.physics_object, args.center_of_mass);
            if (args.message_sink != nullptr)
                args.message_sink->push_spawn_projectile(uint32_t(ammo_type), i, at.position, velocity,
                                                         vehicle_projectile_peer);
        }
    }

    const weapon_class_row* row = get_class_row();
    // The wait is 2 to 10 ticks, stretched to 4 to 20 for rotary and 10 to 50 for heavy autocannon
    // rounds.
    int32_t wait = int32_t(next_random() % 9) + 2;
    if (row != nullptr && row->ammo_kind == projectile_type_rotary_autocannon)
        wait *= 2;
    else if (row != nullptr && row->ammo_kind == projectile_type_heavy_autocannon)
        wait *= 5;
    cook_off_timer = wait;
    // Counts bursts, not rounds, so an emptied box still runs down to its detonation.
    --cook_off_remaining;
    if (cook_off_remaining <= 0)
        detonate(args);
}

void c_scene_vehicle_component_weapon::detonate(const vehicle_component_update_args& args)
{
    if (is_detonated != 0)
        return;
    // Set before the role is looked at, so a role with no explosion of its own is marked as well.
    is_detonated = 1;
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const bool host = network_is_server();
    const int32_t role = get_role();
    const int32_t weapon_class = get_class();
    c_network_message_sink* sink = args.message_sink;
    if (role == weapon_type_pulse_charge)
    {
        if (host && args.world != nullptr && args.world->particles != nullptr)
            args.world->particles->queue_explosion(0.0f, pulse_strength, at.position, pulse_ticks);
    }
    else if (role == weapon_type_explosive_charge)
    {
        const float amount = weapon_class == weapon_class_heavy_autocannon ? 2.0f
                             : weapon_class == weapon_class_battle_cannon  ? 4.0f
                                                                           : 1.0f;
        if (host && sink != nullptr)
            sink->push_spawn_impact(impact_explosive, 1, at.position, {0.0f, 1.0f, 0.0f}, {}, amount,
                                    impact_last_value);
    }
    else if (role == weapon_type_ammo_box && weapon_class != weapon_class_machine_gun && get_stored_total() != 0)
    {
        if (host && sink != nullptr)
        {
            // The size follows the rounds left: 40 heavy autocannon rounds give 0.04 * 5 = 0.2,
            // and 300 give 1.5, which is cut to 1.
            float m = float(get_stored_total()) * 0.001f;
            if (weapon_class == weapon_class_rotary_autocannon)
                m *= 2.0f;
            else if (weapon_class == weapon_class_heavy_autocannon)
                m *= 5.0f;
            m = std::clamp(m, 0.1f, 1.0f);
            sink->push_spawn_impact(impact_ammo_box, 2, at.position, {0.0f, 1.0f, 0.0f}, {}, m, impact_last_value);
        }
        // Must come after the size is worked out, since that reads the stored total. It stands
        // outside the host test so that every peer empties the box.
        std::fill(std::begin(ammo_storage), std::end(ammo_storage), 0u);
    }
}
