/*
 * Builds one render frame from the game state and publishes it. Settings, flags and camera go in
 * first, then either the map or the scene with its monitor screens; colour grading, HUD markers
 * and resource requests follow in both cases. The build also moves the logic's own state on: the
 * damage overlays fade, the binoculars' blend steps and the list sizes are stored for the next
 * frame. A second call for the same frame would therefore advance the fades and the zoom twice.
 */
#include "game/session/view/build_render_frame.h"

#include "engine/foundation/system/mm_clock.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/map/map_object_position.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/view/monitor_screens.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/map/c_world_map_data.h"

#include <algorithm>
#include <cmath>

namespace
{

// The damage indicators fade by this share of what is left each frame.
constexpr float damage_indicator_fade = 0.05f;
// The binoculars' vignette closes and opens in five frames.
constexpr float zoom_blend_step = 0.2f;
// From here on the zoomed view hides the player's own body.
constexpr float zoom_hides_character = 0.95f;
// The grey-out of the view starts at this health and is full 20 below it.
constexpr float desaturation_health = 30.0f;
// Negative, so that the factor grows as health falls: 30 gives 0, 20 gives 0.5, and 10 or less
// gives 1.
constexpr float desaturation_span = -20.0f;
// The burning vignette pulses with a period of 400 ms.
constexpr float burn_pulse_half_period_ms = 200.0f;
constexpr float pi = 3.14159265358979f;

void set_render_flag(uint32_t& flags, uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

// The character holds only ids and an index, so each is resolved again on every call. Null means
// it is in no compartment, or that its vehicle, body or compartment index cannot be found.
const c_vehicle_compartment* compartment_holding(c_scene& world, const c_scene_object_character& character)
{
    if (!character.in_compartment)
        return nullptr;
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(character.compartment_vehicle_id);
    if (entry == nullptr || entry->group == nullptr)
        return nullptr;
    c_scene_vehicle_body* body = entry->group->find_body_by_id(character.compartment_body_id);
    if (body == nullptr || character.compartment_index >= body->hull.get_compartment_count())
        return nullptr;
    return body->hull.get_compartment(character.compartment_index);
}

// Steps 6 to 11: the damage indicators, vignette, desaturation, radiation grain, the
// binoculars' zoom and night vision.
void grade_view(c_game_state_logic& logic, c_render_draw_lists& lists, const c_scene_object_character* character,
                float screen_aspect)
{
    c_scene& world = *logic.scene;
    // The fade goes by calls, not by time: 1.0 becomes 0.95, then 0.9025. It stands outside the
    // photo mode test, so the overlays go on fading while photo mode is on.
    logic.hurt_flash += (0.0f - logic.hurt_flash) * damage_indicator_fade;
    logic.burn_overlay += (0.0f - logic.burn_overlay) * damage_indicator_fade;

    render_colour_grading& grade = lists.colour_grading;
    if (logic.photo_mode == 0)
    {
        grade.vignette_strength = 0.1f;
        grade.vignette_distance_threshold = 1.0f;
        grade.vignette_mode = 12;
        // This value closes the vignette only in the first-person view: 0.5 gives a strength of
        // 0.2 and a threshold of 0.5. In third person, or without a character, the base values 0.1
        // and 1.0 stay.
        const float p = logic.camera_extra.z;
        const bool own_eyes = character != nullptr && !character->third_person_view;
        const float s = own_eyes ? p * 0.2f + 0.1f : 0.1f;
        const float t = own_eyes ? 1.0f - p : 1.0f;
        // From here on each effect is joined by the smaller threshold and the larger strength, so
        // the strongest one wins and they do not add up.
        grade.vignette_distance_threshold = std::min(1.0f, t);
        grade.vignette_strength = std::max(0.1f, s);

        const float f = logic.hurt_flash;
        // A full flash of 1 gives a threshold of at most 0.9 and a strength of at least 0.4.
        grade.vignette_distance_threshold = std::min(grade.vignette_distance_threshold, 1.0f - f * 0.1f);
        grade.vignette_strength = std::max(grade.vignette_strength, f * 0.3f + 0.1f);

        const float h = logic.burn_overlay;
        grade.vignette_strength = std::max(grade.vignette_strength, h * 0.6f + 0.1f);
        // The sine is moved into the range 0 to 1, so a full burn swings the threshold between
        // 0.825 and 0.75. Its strength does not pulse.
        const float pulse = std::sin(pi * float(get_time_ms()) / burn_pulse_half_period_ms) * 0.5f + 0.5f;
        grade.vignette_distance_threshold =
            std::min(grade.vignette_distance_threshold, 1.0f - h * (pulse * 0.3f + 0.7f) * 0.25f);

        // Orange for burning, pulled toward red by the damage flash.
        int r = int(h * 255.0f), g = int(h * 200.0f), b = int(h * 0.0f), a = 255;
        // The flash moves each channel by its share of the way to red: a full burn alone gives
        // (255, 200, 0), and a flash of 0.5 without burning gives (127, 0, 0).
        r += int(float(255 - r) * f);
        g += int(float(-g) * f);
        b += int(float(-b) * f);
        a += int(float(255 - a) * f);
        grade.vignette_color = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};

        if (character != nullptr && character->owner_record != nullptr)
        {
            grade.color_mode = 1;
            grade.color_mode_factor = std::clamp(
                (character->owner_record->pseudo_health - desaturation_health) / desaturation_span, 0.0f, 1.0f);
        }
    }

    // Set in photo mode too; night vision further down replaces it.
    grade.exposure = world.exposure;

    if (character != nullptr)
    {
        const float radiation = environment_get_radiation(math_mat4_f64_translation(character->transform),
                                                          world.sources, compartment_holding(world, *character));
        // Radiation shows above 1 and is full at 11: a reading of 6 gives r = 0.5, so a grain of
        // 0.25 and a colour factor of at least 0.25. The larger factor is kept, so a stronger
        // grey-out from low health is not weakened.
        const float r = std::clamp((radiation - 1.0f) * 0.1f, 0.0f, 1.0f);
        if (r > 0.0f)
        {
            grade.color_mode = 1;
            grade.color_mode_factor = std::max(grade.color_mode_factor, r * 0.5f);
            grade.has_film_grain = 1;
            grade.grain_strength = r * 0.5f;
        }
    }

    // The step stays at 0.2 for as long as the zoom is on, even with the blend already at 1,
    // because the block below has to set the vignette again each frame. With the zoom off it runs
    // back until the blend reaches 0.
    const float step = logic.binoculars_zoom != 0            ? zoom_blend_step
                       : logic.binoculars_zoom_blend > 0.0f ? -zoom_blend_step
                                                             : 0.0f;
    if (step != 0.0f)
    {
        logic.binoculars_zoom_blend = std::clamp(logic.binoculars_zoom_blend + step, 0.0f, 1.0f);
        // Blends from whatever strength the effects above left toward 5: from 0.1, a blend of 0.2
        // gives 0.1 + 4.9 * 0.2 = 1.08.
        grade.vignette_strength += (5.0f - grade.vignette_strength) * logic.binoculars_zoom_blend;
        grade.vignette_distance_threshold = 1.5f;
        grade.vignette_mode = 1;
        grade.screen_aspect = screen_aspect;
    }

    // Comes last because it overwrites the colour factor, grain and exposure set above, whatever
    // health or radiation asked for.
    if (logic.night_vision != 0)
    {
        grade.color_mode = 1;
        grade.color_mode_factor = 1.0f;
        grade.has_film_grain = 1;
        grade.grain_strength = 0.5f;
        grade.exposure = world.exposure * logic.night_vision_level;
    }
}

// The view as the main thread's camera controller reads it.
void fill_camera_state(const c_game_state_logic& logic, c_camera_state& state)
{
    const player_view_record& view = logic.player_view;
    state.transform_current = view.view_transform;
    state.transform_previous = view.previous_view_transform;
    state.scoped_fov = view.zoom_factor;
    state.max_distance = view.orbit_clearance;
    state.seat_look_limits = view.look_limited != 0;
    state.in_vehicle = view.seated_view != 0;
    state.third_person = view.third_person_view != 0;
    state.photo_camera = logic.photo_mode != 0;
    state.free_camera = view.debug_flying != 0;
    state.orbit = view.cinematic_camera != 0;
    state.scoped_view = view.zoom_active != 0;
    state.yaw_min = view.look_yaw_min;
    state.yaw_max = view.look_yaw_max;
    state.pitch_min = view.look_pitch_min;
    state.pitch_max = view.look_pitch_max;
}

// The scripted map objects where they stand now, for the HUD's 3D markers.
void fill_hud_markers(const c_scene& world, mm_queue<hud_marker_entry>& markers)
{
    for (const map_object* object : world.map_data.map_objects)
    {
        hud_marker_entry& entry = markers.push_back(hud_marker_entry());
        entry.kind = object->marker_type;
        entry.label = object->label;
        entry.position = map_object_position(*object, world);
    }
}

} // namespace

void build_render_frame(c_game_state_logic& logic, float screen_aspect, c_resource_manager_deferred& requests,
                        void* extra)
{
    c_scene& world = *logic.scene;
    auto* frame = new c_render_frame;
    c_render_draw_lists& lists = frame->draw_lists;
    // Reserves by the counts that the previous build stored at its end, so the lists seldom need
    // to grow while they are filled.
    lists.reserve(logic.draw_list_sizes);
    frame->map_data.camera = logic.map_camera;
    frame->settings = game_settings_get();
    frame->settings_serial = logic.applied_settings_serial;

    c_scene_object_character* character = world.get_focus_character();
    uint32_t& flags = lists.render_flags;
    // In photo mode the player shows only when asked for. The blend read here is the one left by
    // the previous build, as `grade_view` steps it later; in steps of 0.2 only the full zoom
    // passes 0.95 and hides the body.
    set_render_flag(flags, render_frame_flag_local_character,
                    character != nullptr && (logic.photo_mode == 0 || logic.photo_render_player != 0) &&
                        logic.binoculars_zoom_blend < zoom_hides_character);
    flags |= render_frame_flag_world_view | render_frame_flag_world_light;
    set_render_flag(flags, render_frame_flag_debug_vehicles, logic.debug_vehicle_render_mode == 1);
    set_render_flag(flags, render_frame_flag_night_vision, logic.night_vision != 0);

    mm_queue<uint32_t> vehicle_ids;
    world.vehicles.get_vehicle_ids(vehicle_ids);
    // The view and the camera state are copied before the previous transform is overwritten below,
    // so the frame keeps both the current and the previous one.
    lists.view = logic.player_view;
    fill_camera_state(logic, frame->camera_state);
    frame->tick = logic.last_tick;

    if (logic.map_minimised == 0)
    {
        frame->map_view = 1;
        c_map_render_list& icons = frame->map_data.icons;
        const mm_vec4& rect = logic.map_view_rect;
        icons.view_rect[0] = rect.x;
        icons.view_rect[1] = rect.y;
        icons.view_rect[2] = rect.z;
        icons.view_rect[3] = rect.w;
        const mm_vec3_f64& centre = math_mat4_f64_translation(logic.map_camera.transform);
        icons.view_centre[0] = centre.x;
        // The map lies in x and z, so the second coordinate is the camera's z and its height is
        // left out.
        icons.view_centre[1] = centre.z;
        logic.map_icons.draw_map(world, world.map_tiles, icons);
    }
    else
    {
        frame->map_view = 0;
        // Photo mode counts as a pause for the scene even while the simulation runs.
        const bool paused = logic.simulation_paused != 0 || logic.photo_mode != 0;
        // Without a renderer no scene is submitted, but the water levels, the previous transform
        // and the monitor screens are still dealt with.
        if (logic.renderer != nullptr)
        {
            render_view_water water;
            water.underwater = logic.view_underwater;
            water.below_surface = logic.view_below_surface;
            water.in_compartment = logic.view_in_compartment;
            water.compartment_index = logic.view_compartment_index;
            logic.renderer->submit_scene(requests, world, logic.camera_rotation, logic.camera_position,
                                         logic.player_view, float(logic.view_distance), water, lists, paused, extra);
        }
        lists.water_level_previous = logic.view_water_level_previous;
        lists.water_level = logic.view_water_level;
        // Must follow the scene's submission, which still needs the old pair of transforms. With
        // the map open this is not reached, and the previous transform stays as it was.
        logic.player_view.previous_view_transform = logic.player_view.view_transform;
        build_camera_feed_and_monitor_screens(logic, *frame, vehicle_ids, requests, extra);
    }

    grade_view(logic, lists, character, screen_aspect);
    fill_hud_markers(world, frame->hud_markers);

    // Taken after the scene and the monitor screens, which both receive `requests`, so that what
    // they asked for travels with this same frame.
    requests.take_events(frame->resource_requests);
    lists.get_counts(logic.draw_list_sizes);
    // The frame is handed over last, once its lists, flags and requests are filled; nothing here
    // deletes it or writes to it afterwards.
    publish_render_frame(logic, frame);
}
