/*
 * Turns a held trigger into shots, for guns and for launchers, and carries out what a shot brings
 * with it. For guns, update_gun_firing decides whether a shot may go and fire_shot then adds the
 * projectile, flash, recoil, heat and sound report; update_heat cools the weapon and runs the
 * overheated state, and update_spin turns the barrel. update_launcher has its own reload timer and
 * shot limit but shares the spread, muzzle and recoil helpers. Both paths read and raise
 * shot_counters, which this code does not reset. World, particles, projectiles, scene and body may
 * each be null, and the part that needs them is then skipped.
 */
#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_projectiles.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// Maps a draw of 0 to 0.0 and a draw of 32767 to 1.0.
constexpr float draw_scale = 1.0f / 32767.0f;
constexpr float pi = std::numbers::pi_v<float>;
// Projectiles of vehicle weapons carry this in place of a peer.
constexpr uint32_t vehicle_projectile_value = 0xffff;
constexpr float recoil_scale = 50.0f;
constexpr uint32_t effect_muzzle_blast = 24;
constexpr uint32_t effect_exhaust_strip = 4;
constexpr float overheat_release = 0.25f;
constexpr float cooling_per_tick = 0.002f;
constexpr float launcher_speed = 50.0f;
constexpr float launcher_spread = 0.015f;
// Index in shot_counters that update_launcher uses where guns use their weapon class.
constexpr uint32_t launcher_counter = 7;
constexpr int32_t report_silent = 499;
constexpr int32_t report_heavy_autocannon = 124;
// First of three consecutive report sounds; fire_shot adds 0, 1 or 2, giving 57 to 59 here and 63
// to 65 for the large ones.
constexpr int32_t report_medium_first = 57;
constexpr int32_t report_large_first = 63;

// Draws from the shared generator, used here for looks and sound such as flash roll and pitch; the
// spread of a shot draws from the weapon's own generator instead.
float shared_fraction()
{
    return float(mm_rand()) * draw_scale;
}

// The turn of a spread of `a` radians from two draws of the block's generator.
mm_mat3 spread_rotation(c_scene_vehicle_component_weapon& weapon, float a)
{
    // Separate statements fix the order of the two draws, which argument evaluation would not.
    // Each fraction maps to -a..a: with a = 0.015, a fraction of 0 gives -0.015, 0.5 gives 0 and 1
    // gives 0.015.
    const float r1 = float(weapon.next_random()) * draw_scale;
    const float r2 = float(weapon.next_random()) * draw_scale;
    mm_mat3 rotation;
    math_mat3_from_euler(rotation, r2 * 2.0f * a - a, 0.0f, r1 * 2.0f * a - a);
    return rotation;
}

mm_vec3 scale_by(const mm_vec3& v, const mm_vec3& signs)
{
    return {v.x * signs.x, v.y * signs.y, v.z * signs.z};
}

mm_vec3 times(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_vec3 plus(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The position stays in double and just the small offset is float, so detail is kept far from the
// world origin.
mm_vec3_f64 offset_by(const mm_vec3_f64& p, const mm_vec3& v)
{
    return {p.x + double(v.x), p.y + double(v.y), p.z + double(v.z)};
}

// Without a player or sound bank nothing plays and `keep` is left as it was. Pass `keep` when the
// sound must be moved or released later, as update_heat does, or null to let it run by itself.
void play_bank_sound(c_audio_positional_manager* player, const vehicle_component_update_args& args,
                     const char* file_name, const mm_vec3_f64& at, float gain, float pitch, float priority,
                     c_audio_positional_sound_handle* keep)
{
    if (player == nullptr || args.sound_bank == nullptr)
        return;
    const double position[3] = {at.x, at.y, at.z};
    c_audio_positional_sound_handle handle =
        player->play_sound(args.sound_bank->get_slot(audio_sound_id_of(mm_string(file_name))), position, 10.0f,
                           100.0f, gain, pitch, priority, false, true);
    if (keep != nullptr)
        keep->assign(handle);
}

} // namespace

// Signs that flip local vectors for a mirrored block; a block with no definition counts as
// unmirrored.
mm_vec3 c_scene_vehicle_component_weapon::get_mirror_scale() const
{
    const mm_vec3_s32 signs = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
    return {float(signs.x), float(signs.y), float(signs.z)};
}

mm_vec3_f64 c_scene_vehicle_component_weapon::get_muzzle(const component_world_point& at) const
{
    const mm_vec3 signs = get_mirror_scale();
    mm_vec3 local{0.0f, barrel_length * signs.y, 0.0f};
    if (get_role() == weapon_type_gun)
    {
        local.y = (barrel_length - 0.05f) * signs.y;
        local.z = (get_class() == weapon_class_machine_gun ? -0.03f : 0.0f) * signs.z;
    }
    return offset_by(at.position, at.to_world(local));
}

// spin_up_counter falls while the trigger is held and climbs back to spin_up_ticks when it is
// released, so a short pause costs just the ticks it lasted. From 30, the first shot can go on the
// 30th held tick, as the count drops before it is tested. A ceasefire counts as a released
// trigger.
void c_scene_vehicle_component_weapon::update_gun_firing(const vehicle_component_update_args& args, bool trigger)
{
    const weapon_class_row* row = get_class_row();
    if (row == nullptr)
        return;
    const int32_t weapon_class = get_class();
    const bool ceasefire = game_settings_get_game_mode_settings().ceasefire;
    if (trigger && !ceasefire)
    {
        if (spin_up_counter != 0)
            --spin_up_counter;
        const bool ready = breech_open == 0 && ammo_loaded != 0 && is_detonated == 0;
        // The count is per weapon class, and without shot_counters there is no cap.
        const bool capped = shot_counters != nullptr && shot_counters[weapon_class] >= row->vehicle_tick_cap;
        if (reload_counter == 0 && ammo_shift_counter == 0 && spin_up_counter == 0 && ready && !capped)
            fire_shot(args, *row);
    }
    else if (spin_up_counter < row->spin_up_ticks)
        ++spin_up_counter;
}

void c_scene_vehicle_component_weapon::fire_shot(const vehicle_component_update_args& args, const weapon_class_row& row)
{
    const int32_t weapon_class = get_class();
    // update_gun_firing refuses another shot while this flag is set.
    is_detonated = 1;
    if (shot_counters != nullptr)
        ++shot_counters[weapon_class];
    if (weapon_class == weapon_class_artillery || weapon_class == weapon_class_bertha)
        ammo_loaded = 0;

    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_mat3 spread = spread_rotation(*this, row.spread * spread_factor);
    // Spread turns the straight-ahead velocity in the block's local frame, then mirroring and the
    // turn to world space follow. Body velocity is left out of v because recoil below uses v too.
    const mm_vec3 v =
        at.to_world(scale_by(math_mat3_mul_vec3(spread, {0.0f, row.muzzle_speed, 0.0f}), get_mirror_scale()));
    heat += row.heat_per_shot;

    const mm_vec3 body_velocity = args.physics_object != nullptr ? args.physics_object->linear_velocity : mm_vec3{};
    const mm_vec3_f64 muzzle = get_muzzle(at);
    const float b = row.blast_scale;
    c_vehicle_world_projectiles* projectiles = args.world != nullptr ? args.world->projectiles : nullptr;
    // The projectile inherits the body's velocity and starts a sixtieth of a second ahead along
    // it: at 30 units per second that is 0.5 units. The flash, recoil and report use the muzzle
    // without this lead.
    if (projectiles != nullptr)
        projectiles->add_projectile(row.ammo_kind, ammo_damage, offset_by(muzzle, times(body_velocity, 1.0f / 60.0f)),
                                    plus(v, body_velocity), vehicle_projectile_value);

    flash_ticks = 2;
    // A roll in -pi..pi; a fraction of 0.25 gives -pi/2.
    flash_roll = shared_fraction() * 2.0f * pi - pi;

    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    if (particles != nullptr)
    {
        particles->add_flash_light(muzzle, {24.0f, 22.0f, 16.0f}, b * 50.0f, 3);
        // This and the report choice below compare weapon classes by order, so the order of the
        // enum values matters.
        if (weapon_class >= weapon_class_battle_cannon)
        {
            const mm_vec3 axes[3] = {at.to_world({1, 0, 0}), at.to_world({0, 1, 0}), at.to_world({0, 0, 1})};
            particles->spawn_effect(effect_muzzle_blast, muzzle, {}, {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f, axes, 2.0f * b);
        }
    }

    apply_recoil(args, times(v, b * recoil_factor * recoil_scale), muzzle);

    if (projectiles != nullptr)
    {
        vehicle_world_shot_report report;
        report.position = muzzle;
        // Loudness grows with the logarithm of the blast scale and size with its 1.5th power: b =
        // 4 gives about 1609 and 8.
        report.loudness = 1000.0f * std::log(1.0f + b);
        report.size = std::pow(b, 1.5f);
        // The battle cannon must be matched before the open-ended artillery test, and classes
        // below it other than the heavy autocannon fall through to report_silent.
        if (weapon_class == weapon_class_heavy_autocannon)
            report.sound = report_heavy_autocannon;
        else if (weapon_class == weapon_class_battle_cannon)
            report.sound = report_medium_first + mm_rand() % 3;
        else if (weapon_class >= weapon_class_artillery)
            report.sound = report_large_first + mm_rand() % 3;
        else
            report.sound = report_silent;
        projectiles->reports.push_back(report);
    }
}

// `push` points along the shot and is negated here, so callers pass it unreversed.
void c_scene_vehicle_component_weapon::apply_recoil(const vehicle_component_update_args& args, const mm_vec3& push,
                                                    const mm_vec3_f64& muzzle)
{
    if (args.scene == nullptr || args.physics_object == nullptr)
        return;
    const mm_vec3_f64 body = math_mat4_f64_translation(args.physics_object->transform);
    // The subtraction is done in double before narrowing, because two large world positions would
    // lose their small difference in float.
    const mm_vec3 lever{float(muzzle.x - body.x), float(muzzle.y - body.y), float(muzzle.z - body.z)};
    args.scene->apply_impulse(args.physics_object, times(push, -1.0f), lever, true);
}

// Overheating starts at heat 1.0 and ends below 0.25, so the state does not flicker around one
// threshold. At 0.002 a tick, cooling from 1.0 to that point takes about 375 ticks without a shot.
void c_scene_vehicle_component_weapon::update_heat(const vehicle_component_update_args& args)
{
    const weapon_class_row* row = get_class_row();
    const float b = row != nullptr ? row->blast_scale : 1.0f;
    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    if (is_overheated == 0 && heat >= 1.0f)
    {
        is_overheated = 1;
        play_bank_sound(sound_bank, args, "audio/fx4/impact_small.ogg", get_muzzle(at), 1.0f,
                        shared_fraction() * 0.1f + 0.9f, 1.0f, &heat_sound);
        // A smoke emitter that is still alive from an earlier overheating is used again instead of
        // making a second one.
        const c_vehicle_world_emitter* held = smoke_emitter.get();
        if ((held == nullptr || !held->alive) && particles != nullptr)
            smoke_emitter = particles->create_emitter(at.to_world({0, 1, 0}), effect_exhaust_strip);
    }
    if (is_overheated != 0)
    {
        const mm_vec3_f64 muzzle = get_muzzle(at);
        if (c_vehicle_world_emitter* smoke = smoke_emitter.get())
        {
            const mm_vec3 axes[3] = {at.to_world({1, 0, 0}), at.to_world({0, 1, 0}), at.to_world({0, 0, 1})};
            smoke->emit(muzzle, {}, {2.0f * b, 2.0f * b, 2.0f * b}, 0.4f, 0.0f, axes, b);
        }
        // The sound is moved to the muzzle each overheated tick so that it follows the vehicle.
        if (c_audio_positional_sound* ping = heat_sound.get())
        {
            ping->position[0] = muzzle.x;
            ping->position[1] = muzzle.y;
            ping->position[2] = muzzle.z;
        }
        if (heat < overheat_release)
        {
            is_overheated = 0;
            heat_sound.release();
        }
    }
    heat -= cooling_per_tick;
    // Snaps the last remainder to zero: 0.0025 cools to 0.0005 and becomes 0. The clamp then drops
    // heat above 1.0, so a burst cannot lengthen the cooling.
    if (heat < 0.001f)
        heat = 0.0f;
    heat = std::clamp(heat, 0.0f, 1.0f);
}

void c_scene_vehicle_component_weapon::update_spin(bool trigger)
{
    barrel_spin.set_target(trigger ? pi : 0.0f);
    barrel_spin.update();
    barrel_angle += barrel_spin.get();
    // One subtraction is enough while a tick's step stays under a full turn; the highest target is
    // pi. For example, 6.0 + 3.14 = 9.14 wraps to about 2.86.
    if (barrel_angle > 2.0f * pi)
        barrel_angle -= 2.0f * pi;
}

// The reload timer runs down even when damage or a ceasefire stops the launcher. It is lowered
// before the ready test, so a reload of 40 allows the next shot on the 40th tick after the last.
void c_scene_vehicle_component_weapon::update_launcher(const vehicle_component_update_args& args, bool trigger)
{
    if (reload_counter != 0)
        --reload_counter;
    if (damage > repair_floor)
        return;
    // One launcher shot is allowed until the shared count is lowered again.
    const bool blocked = shot_counters != nullptr && shot_counters[launcher_counter] >= 1;
    const bool ready = reload_counter == 0 && ammo_loaded != 0 && is_detonated == 0;
    // The ready output ignores that shared limit and a ceasefire, so it can be on when a pull of
    // the trigger fires nothing. The second output reports a trigger held on an empty, reloaded
    // launcher.
    output_bool_0.value = ready;
    output_bool_1.value = ammo_loaded == 0 && reload_counter == 0 && trigger;

    const game_settings::game_mode& settings = game_settings_get_game_mode_settings();
    if (!trigger || settings.ceasefire)
        return;
    // With infinite ammo an empty launcher is given a round, and the end of this method does not
    // take it away.
    if (settings.infinite_ammo)
        ammo_loaded = std::max(ammo_loaded, 1u);
    if (reload_counter != 0 || !ready || blocked)
        return;

    if (shot_counters != nullptr)
        ++shot_counters[launcher_counter];
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    const mm_mat3 spread = spread_rotation(*this, launcher_spread);
    const mm_vec3 v =
        at.to_world(scale_by(math_mat3_mul_vec3(spread, {0.0f, launcher_speed, 0.0f}), get_mirror_scale()));
    const mm_vec3 body_velocity = args.physics_object != nullptr ? args.physics_object->linear_velocity : mm_vec3{};
    const mm_vec3_f64 muzzle = get_muzzle(at);
    const bool heavy = get_class() == weapon_class_heavy_autocannon;
    if (args.world != nullptr && args.world->projectiles != nullptr)
        args.world->projectiles->add_projectile(heavy ? projectile_type_rocket_heavy : projectile_type_rocket,
                                                ammo_damage, offset_by(muzzle, times(body_velocity, 1.0f / 60.0f)),
                                                plus(v, body_velocity), vehicle_projectile_value);
    reload_counter = heavy ? 60 : 40;
    play_bank_sound(sound_bank, args, "audio/fx4/rocket_loop.ogg", muzzle, 0.6f, shared_fraction() * 0.1f + 0.9f,
                    0.8f, nullptr);
    // Unlike a gun's, this push has no blast scale: with a recoil_factor of 1 it is 50 * 50 =
    // 2500.
    apply_recoil(args, times(v, recoil_factor * recoil_scale), muzzle);
    // `ready` required a loaded round, so the unsigned count cannot wrap below zero.
    if (!settings.infinite_ammo)
        --ammo_loaded;
}
