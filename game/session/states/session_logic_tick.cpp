#include "game/session/states/session_logic_tick.h"

#include "game/session/view/build_render_frame.h"
#include "game/session/view/session_tick_first_person.h"
#include "game/session/view/update_player_view.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform_base.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/vehicles/button_contact_tick.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_add_camera_shake.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_save_persistent_data.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_currency_display.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_fade.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_saving_game.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/ai/session_tick_ai_and_animals.h"
#include "game/session/view/session_tick_audio.h"
#include "game/session/characters/session_tick_bed_step.h"
#include "game/session/characters/session_tick_characters.h"
#include "game/session/ai/session_tick_creatures.h"
#include "game/session/view/session_tick_environment.h"
#include "game/session/equipment/session_tick_held_equipment.h"
#include "game/session/characters/session_tick_shelter_and_drop.h"
#include "game/session/view/session_tick_hud.h"
#include "game/session/characters/session_tick_incapacitation.h"
#include "game/session/equipment/session_tick_working_equipment.h"
#include "game/session/interaction/session_tick_interaction_holds.h"
#include "game/session/view/world_event_sounds.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/logic_profiler_cell.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/tile_cell_world.h"
#include "game/world/volcanoes/volcano_tremor.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int32_t notification_style_error = 10;
// The tremor a tick takes off the felt shake.
constexpr float shake_decay_per_tick = 0.0025f;
// Trees this near the player keep their bodies.
constexpr double tree_wake_half_extent = 10.0;
// A meteor's far sound starts 100 m out and is all there is from 500 m (squared metres).
constexpr double meteor_far_start = 10000.0;
constexpr double meteor_far_span = 240000.0;
// An eruption shakes fully within 1 km and fades out by 10 km.
constexpr double eruption_felt_near = 1000.0;
constexpr double eruption_felt_span = 9000.0;

bool every_vehicle_running(const c_scene& world)
{
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
        if (entry->state != c_vehicle_local_container_entry::state_spawned)
            return false;
    return true;
}

// Step 1: a requested save started once the world allows, a finished one reported and
// collected, and the saving indicator.
void tick_save(c_game_state_logic& logic, mm_platform_base& platform, c_event_logic_to_game_queue& events,
               c_application_data* application)
{
    c_scene& world = *logic.scene;
    if (logic.save_requested != 0)
    {
        if (logic.save_task == nullptr && network_is_server())
        {
            // A vehicle still loading would be saved half-built: the save waits for it.
            if (every_vehicle_running(world))
            {
                logic.save_requested = 0;
                logic.start_game_save(platform, false, mm_string());
            }
        }
        else
            logic.save_requested = 0;
    }
    if (logic.save_task != nullptr && logic.save_task->get_state() != mm_thread_task::state_pending)
    {
        c_game_save_thread_task* task = logic.save_task;
        task->wait_until_idle();
        logic.note_save_finished(*task);
        if (task->succeeded == 0)
            events.push_notification(mm_string("SAVE FAILED"), mm_string("You may be out of disk space."),
                                     notification_style_error);
        mm_string resume_name = task->save_name.empty() ? mm_string("autosave") : task->save_name;
        if (game_settings_get_difficulty_settings().rogue_mode && !world.career.rogue_mode_save.empty())
            resume_name = world.career.rogue_mode_save;
        events.push_set_resume_save_name(resume_name);
        delete task;
        logic.save_task = nullptr;
        events.push(new c_event_logic_to_game_save_persistent_data);
        // The scripts read back what the save just wrote.
        if (world.script_reload_requested != 0)
        {
            world.script_reload_requested = 0;
            logic.script_operators.reload_scripts(application, &platform);
        }
    }
    const bool saving = logic.save_requested != 0 ||
                        (logic.save_task != nullptr && logic.save_task->get_state() == mm_thread_task::state_pending);
    events.push(new c_event_logic_to_game_set_is_saving_game(saving ? 1 : 0));
}

// Step 3.3's timers of the local player's actions.
void tick_action_timers(c_game_state_logic& logic, uint64_t elapsed_ticks)
{
    if (logic.damage_effect_ticks > 0)
        --logic.damage_effect_ticks;
    if (logic.equipment_use_cooldown > 0)
        --logic.equipment_use_cooldown;
    logic.interact_held_ticks = logic.interact_held != 0 ? logic.interact_held_ticks + 1 : 0;
    logic.interact_alt_held_ticks = logic.interact_alt_held != 0 ? logic.interact_alt_held_ticks + 1 : 0;
    if (logic.equipment_use_cooldown > 0)
        logic.equipment_use_cooldown =
            int32_t(std::max<int64_t>(0, int64_t(logic.equipment_use_cooldown) - int64_t(elapsed_ticks)));
}

// Step 3.10: the fade's next step.
void tick_fade(c_game_state_logic& logic, c_event_logic_to_game_queue& events)
{
    if (logic.fade_active == 0)
        return;
    if (logic.fade_elapsed < logic.fade_duration)
        ++logic.fade_elapsed;
    if (logic.fade_elapsed >= logic.fade_duration)
        logic.fade_active = 0;
    const float progress = logic.fade_duration != 0 ? float(logic.fade_elapsed) / float(logic.fade_duration) : 1.0f;
    const float opacity = std::clamp(logic.fade_from + progress * (logic.fade_to - logic.fade_from), 0.0f, 1.0f);
    events.push(new c_event_logic_to_game_set_fade(c_event_logic_to_game_set_fade::black_at(opacity)));
}

// Step 9.1 and 9.2: the blasts and meteor fronts the local player feels; the wildlife is
// disturbed by every one.
void tick_blasts(c_scene& world, const c_scene_object_character* character, c_event_logic_to_game_queue& events)
{
    const mm_vec3_f64* at = character != nullptr ? &math_mat4_f64_translation(character->transform) : nullptr;
    for (const projectile_blast_sound& blast : world.projectiles.blast_sounds)
    {
        if (at != nullptr)
        {
            const double d2 = math_vec3_f64_distance_squared(*at, blast.position);
            const double r = blast.radius;
            if (d2 <= r * r)
            {
                const double near = 0.1 * r;
                const double part = near > 0.0 ? std::clamp(std::sqrt(d2) / near, 0.0, 1.0) : 1.0;
                events.push(new c_event_logic_to_game_add_camera_shake(blast.shake_strength * float(1.0 - part), 1));
                if (blast.sound_index != projectile_blast_sound::no_sound)
                    world_event_play_sound(world.positional_audio, world.audio.bank, blast.sound_index, blast.position,
                                           float(near), float(r), 1.0f, 1.0f, blast.shake_strength);
            }
        }
        world.wildlife.add_disturbance(blast.position.x, blast.position.y, blast.position.z, blast.radius);
    }
    world.projectiles.blast_sounds.clear();

    for (meteor_impact& impact : world.meteor_impacts)
    {
        if (at != nullptr && impact.felt == 0)
        {
            const double d2 = math_vec3_f64_distance_squared(*at, impact.position);
            if (d2 < double(impact.radius) * double(impact.radius))
            {
                impact.felt = 1;
                events.push(new c_event_logic_to_game_add_camera_shake(impact.shake_strength, 1));
                // Far away the rumble, near the crack; between them both, crossfaded.
                const float far = float(std::clamp((d2 - meteor_far_start) / meteor_far_span, 0.0, 1.0));
                const float pitch = 0.8f + 0.40000004f * float(mm_rand() & 32767) / 32767.0f;
                const float size = impact.magnitude;
                if (far > 0.0f)
                    world_event_play_sound(world.positional_audio, world.audio.bank, impact.far_sound, impact.position,
                                           10.0f * size, 1000.0f * size, far, pitch, 1.0f);
                if (far < 1.0f)
                    world_event_play_sound(world.positional_audio, world.audio.bank, impact.near_sound,
                                           impact.position, 10.0f * size, 500.0f * size, 1.0f - far, pitch, 1.0f);
            }
        }
        world.wildlife.add_disturbance(impact.position.x, impact.position.y, impact.position.z, impact.radius);
    }
}

// Step 9.3: a rumbling volcano shakes the ground under the player, the nearest to its
// crater the most; an erupting one is felt from up to 10 km.
void tick_tremor(c_game_state_logic& logic, const c_scene& world, const c_scene_object_character* character)
{
    if (character == nullptr)
        return;
    const mm_vec3_f64& at = math_mat4_f64_translation(character->transform);
    for (const volcano_state& volcano : world.volcanoes.states)
    {
        const float v = volcano_tremor_at(volcano, at);
        if (v > 0.0f)
        {
            logic.continuous_shake = std::max(logic.continuous_shake, 0.5f * v * v);
            break;
        }
    }
    for (const volcano_state& volcano : world.volcanoes.states)
    {
        if (!volcano.is_eruption_triggered && !volcano.is_erupting)
            continue;
        const double distance = std::sqrt(math_vec3_f64_distance_squared(at, volcano.position));
        const float intensity = volcano.rumble_volume;
        const float felt = intensity * intensity * intensity *
                           (1.0f - float(std::clamp((distance - eruption_felt_near) / eruption_felt_span, 0.0, 1.0))) *
                           0.75f;
        if (felt > 0.0f)
        {
            logic.continuous_shake = std::max(logic.continuous_shake, felt);
            break;
        }
    }
}

} // namespace

void session_logic_tick(c_game_state_logic& logic, mm_platform_base& platform, mm_network_api& session,
                        c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events,
                        c_application_data* application, int32_t label_level, const int32_t* camera_mode,
                        bool build_frame, float screen_aspect)
{
    c_scene& world = *logic.scene;
    const bool host = network_is_server();
    if (logic.last_tick == 0)
        logic.last_tick = session.network_tick;

    {
        logic_profiler_cell cell(&platform, session_tick_column_save);
        tick_save(logic, platform, events, application);
    }

    c_scene_object_character* character = world.get_focus_character();
    const bool world_runs = logic.is_world_running();
    logic.world_ticked = world_runs ? 1 : 0;
    if (world_runs)
    {
        {
            logic_profiler_cell cell(&platform, session_tick_column_scripts);
            if (logic.world_ready != 0)
                world.playlist_scripts.tick(platform, session, logic.script_operators);
        }
        logic.join_physics_step(&platform);
        {
            logic_profiler_cell cell(&platform, session_tick_column_characters);
            events.push(
                new c_event_logic_to_game_set_currency_display(world.career.currency, world.career.research_points));
            // The bed, and no seat labels while the player sits nowhere.
            if (character != nullptr)
                session_tick_bed_step(logic, session, *character, events);
            tick_action_timers(logic, session.network_tick >= logic.last_tick ? session.network_tick - logic.last_tick
                                                                               : 0);
            // The death screen's countdown, its fade and the respawn request.
            session_tick_incapacitation(logic, platform, session, character, events);
            // A hold of 20 ticks carries or grabs.
            if (character != nullptr)
                session_tick_long_press(logic, session, *character);
            // The player's own eyes, unless the camera is outside.
            if (character != nullptr)
                session_tick_first_person(logic, *character, camera_mode);
            // Where a held explosive charge would stick.
            if (character != nullptr)
                session_tick_charge_placement(logic, *character);
        }
        {
            logic_profiler_cell cell(&platform, session_tick_column_characters);
            // Every character's held items.
            session_tick_held_items(logic, session, events);
            // A changed look dressed again.
            session_tick_character_appearance(logic, platform.file_system);
        }

        // Step 3.6: what the player looks at, and its tooltip, while the map is closed.
        if (logic.map_minimised != 0)
            logic.update_interactable_tooltip(&session, events, application, label_level, camera_mode);
        // The host ends the follows whose follower lost its leader.
        if (host)
            logic.end_lost_follows(session);
        // Step 3.7, the host's drivers of seats and sea animals (no debug views yet).
        session_tick_ai_and_animals(logic, session, 0);
        // Rain shelter and the spawn drop of every character.
        session_tick_shelter_and_drop(logic, session);
        // The land creatures' perception and survival, on every peer.
        session_tick_creatures(logic, session);
        // The view the main thread draws and the audio listens from.
        update_player_view(logic);

        world.tick(application, &platform, resources, session, logic.camera_position, float(logic.view_distance),
                   logic.last_tick, &logic.script_operators);
        tick_fade(logic, events);

        {
            logic_profiler_cell cell(&platform, session_tick_column_physics);
            const c_pseudo_data_tile* tile =
                character != nullptr ? world.tile_layout.find_tile_at(character->transform.m[12],
                                                                      character->transform.m[14])
                                     : nullptr;
            // Without a loaded tile under the player the bodies would fall through the ground.
            if (tile != nullptr && tile->is_live())
            {
                world.apply_motion_states(session.network_tick);
                const float fixed = application != nullptr ? application->persistent.physics_timestep : 0.0f;
                world.physics.apply_queued_events();
                world.start_physics_step(logic.choose_physics_substep_rate(fixed), &platform);
            }
        }
        logic.debug_scene_step = 0;
    }
    else
    {
        // Paused, the sky still answers the clock and the camera.
        session_tick_hold_sky(logic, world, world.clock.get_day_fraction());
    }

    {
        logic_profiler_cell cell(&platform, session_tick_column_audio);
        session_tick_update_audio(world, platform.file_system);
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_photo);
        session_tick_photo_environment(logic, world, world_runs, character);
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_map);
        logic.post_map_camera_transforms(events);
        if (host)
        {
            tile_cell_world cells;
            cells.worker = &world.loader_worker;
            cells.files = &platform.file_system;
            cells.resources = &resources;
            cells.physics = &world.physics;
            cells.scene = &world;
            world_tiles_update_streaming(world.tile_layout, session.peers, cells, &world.vehicles.entries, true);
        }
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_trees);
        if (character != nullptr)
        {
            const mm_vec3_f64& at = math_mat4_f64_translation(character->transform);
            const mm_vec3_f64 extent{tree_wake_half_extent, tree_wake_half_extent, tree_wake_half_extent};
            mm_vec3_f64 low;
            mm_vec3_f64 high;
            world.trees.activate_physics_in_box(math_vec3_f64_sub(low, at, extent), math_vec3_f64_add(high, at, extent),
                                                world.physics);
        }
        const mm_vec3_f64& view = math_mat4_f64_translation(logic.player_view.view_transform);
        world.tile_layout.mark_visible_around(view, float(logic.view_distance), false);
        world.trees.mark_visible(resources, view, float(logic.view_distance));
    }
    if (world_runs)
    {
        logic_profiler_cell cell(&platform, session_tick_column_explosions);
        tick_blasts(world, character, events);
        tick_tremor(logic, world, character);
        // Every character's rules and hold forces.
        session_tick_character_rules(logic, application, platform, session, events);
        // Held items that keep working, after each character's tick and hold forces.
        session_tick_working_equipment(logic, session, resources, events);
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_characters_after);
        if (character != nullptr)
        {
            // The keypad and the held blocks out of reach.
            session_tick_reach_checks(logic, session, *character, events);
            logic.use_held_ticks = logic.use_held != 0 ? logic.use_held_ticks + 1 : 0;
            if (logic.continuous_shake > 0.0f)
            {
                events.push(new c_event_logic_to_game_add_camera_shake(logic.continuous_shake, 0));
                logic.continuous_shake -= shake_decay_per_tick;
                if (logic.continuous_shake <= 0.0f)
                    logic.continuous_shake = 0.0f;
            }
        }
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_audio_after);
        const mm_vec3_f64 listener = session_tick_place_listener(logic, world, character);
        // Step 11: the reverb of the rooms around the listener.
        logic.update_reverb(listener.x, listener.y, listener.z);
    }
    {
        logic_profiler_cell cell(&platform, session_tick_column_general);
        // Step 12.1: the host's button contacts, then its mining.
        if (world_runs)
        {
            button_contact_tick(logic, session);
            logic.mineral_drilling_tick(session);
        }
        session_tick_post_hud(logic, world, world.focus_object, events);
        // Whether the view is under water, for the frame and the weather's tint.
        logic.update_view_water_state();
    }
    if (build_frame)
    {
        logic_profiler_cell cell(&platform, session_tick_column_render);
        build_render_frame(logic, screen_aspect, resources, logic.render_extra);
    }
    logic.last_tick = session.network_tick;
}
