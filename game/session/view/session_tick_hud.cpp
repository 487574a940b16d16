/*
 * Gathers the tick's HUD values from the world, the player's record and the live character, and
 * pushes them as events for the game side. Nothing is read back from the queue. Weather is sampled
 * at the listener position stored in the positional audio, so the listener must be placed
 * beforehand for the values to match this tick. Parts that need a character cope with its absence
 * one by one, while weather, wave and clock are posted regardless.
 */
#include "game/session/view/session_tick_hud.h"

#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Outfit kinds whose helmet covers the face: diving equipment and scuba gear.
constexpr uint32_t outfit_kind_diving = 1;
constexpr uint32_t outfit_kind_scuba = 3;

constexpr int32_t hand_right = 1;
constexpr int32_t hand_left = 0;

void post_weather(c_scene& world, c_event_logic_to_game_queue& events)
{
    const mm_vec3_f64 listener{world.positional_audio.listener_position[0], world.positional_audio.listener_position[1],
                               world.positional_audio.listener_position[2]};
    c_weather_sample sample;
    world.weather.sample_at_position(sample, listener, true);
    const game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    weather_ui_data data;
    data.wave_phase = int32_t(world.ocean.rogue_wave_state);
    data.wave_kind = int32_t(world.ocean.rogue_wave_type);
    data.wave_progress = world.ocean.rogue_wave_magnitude;
    data.wave_hold_ticks = int32_t(world.ocean.rogue_wave_lifetime_left);
    data.time_of_day = world.clock.get_day_fraction();
    // The mode's override replaces the sample outright: sampled fog 0.2 with an override factor of
    // 0.7 posts 0.7. Wind direction has a switch of its own, so it can still come from the sample
    // while the strength is overridden.
    data.weather_fog = mode.override_weather ? world.weather.override_fog_factor : sample.fog;
    data.weather_rain = mode.override_weather ? world.weather.override_rain_factor : sample.rain;
    data.weather_wind = mode.override_weather ? world.weather.override_wind_factor : sample.wind_factor;
    data.weather_not_overridden = mode.override_weather ? 0 : 1;
    data.wind_direction = mode.override_wind ? world.weather.override_wind_dir : sample.wind_direction;
    data.storm_active = world.weather.has_active_tornado() ? 1 : 0;
    events.push_set_weather_ui(data);

    // This event carries the wave's target magnitude, whereas the weather data above carries its
    // current one.
    events.push_update_wave_data_ui(int32_t(world.ocean.rogue_wave_state), int32_t(world.ocean.rogue_wave_type),
                                    int32_t(world.ocean.rogue_wave_lifetime_left),
                                    world.ocean.rogue_wave_target_magnitude);

    world_date_time calendar;
    world.clock.get_date_time(calendar);
    events.push_set_time_and_date(world.clock.get_day_fraction(), calendar);
}

// Posts one hand's prompt. The position is recomputed from the gripped voxel on each call, so the
// prompt follows a moving body; an empty hand sends only the hidden state, since there is no point
// to send.
void post_grip(int32_t hand, const c_scene_vehicle_component_handle* handle, c_event_logic_to_game_queue& events)
{
    if (handle != nullptr)
    {
        const mm_vec3_s32& voxel = handle->voxel_position;
        const mm_vec3_f64 at =
            body_voxel_world_point(handle->body, {double(voxel.x), double(voxel.y), double(voxel.z)});
        events.push_set_handle_text(hand, at.x, at.y, at.z);
    }
    events.push_set_handle_visible(hand, handle != nullptr);
}

} // namespace

void session_tick_post_hud(const c_game_state_logic& logic, c_scene& world, const dynamic_object_data* record,
                           c_event_logic_to_game_queue& events)
{
    const c_scene_object_character* character = applier_live_character(record);

    // The outfit comes from the record, which can exist without a live character. The mask needs
    // both: outfit 3 with no character still posts false.
    const uint32_t outfit = record != nullptr ? record->inventory_data.slots[c_character_inventory::outfit_slot].item : 0;
    events.push_set_is_face_mask_visible(character != nullptr &&
                                         (outfit == outfit_kind_diving || outfit == outfit_kind_scuba));

    post_weather(world, events);

    // Photo mode hides both prompts whatever the hands hold. Outside it, a missing character sends
    // no prompt event at all.
    if (logic.photo_mode != 0)
    {
        events.push_set_handle_visible(hand_right, false);
        events.push_set_handle_visible(hand_left, false);
    }
    else if (character != nullptr)
    {
        post_grip(hand_right, character->right_handle, events);
        post_grip(hand_left, character->left_handle, events);
    }

    // The seat the player sits in shows its trims; walking shows none.
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Standing and having no character take the same branch, which posts four zeros along with the
    // hidden state.
    if (character != nullptr && character->seat != nullptr)
        events.push_set_trim_ui(true, character->seat->trims);
    else
        events.push_set_trim_ui(false, none);
}
