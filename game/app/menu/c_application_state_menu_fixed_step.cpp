/*
 * Advances the menu by one fixed step and feeds it gamepad input. update_fixed runs the network
 * first, then volumes and settings, the fade, the scene and camera, and only then the interface,
 * whose commands it hands on at once. The fade and the camera swing keep their own step counters,
 * so their speed follows the number of steps and not the clock. The gamepad handlers pass axes and
 * buttons to the interface and tell pacing about input, while interface_moving tells it whether
 * the menu changes without any.
 */
#include "game/app/menu/c_application_state_menu.h"

#include "engine/audio/audio_volumes_apply.h"
#include "engine/audio/c_audio_music.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "game/services/input/c_input_bindings.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

#include <cmath>

namespace
{

// The two ends of the fade. The alpha also drives the logo, which therefore appears and vanishes
// together with the black.
constexpr mm_color8 fade_black{0, 0, 0, 255};
constexpr mm_color8 fade_clear{0, 0, 0, 0};
constexpr uint32_t music_mood_theme = 1;

// The slider's handle is being dragged.
bool slider_dragged(const mm_ui_context& ctx, const c_ui_element_named_slider* named)
{
    if (named == nullptr || named->slider == nullptr)
        return false;
    const c_ui_element_drag_button* handle = named->slider->handle;
    // Both are required: the handle is pressed and it is the element that holds the capture.
    return handle != nullptr && handle->is_pressed != 0 && ctx.captured == handle;
}

} // namespace

// Runs one step. The order matters: replies are handled after the client update that may bring
// them, and commands after the interface update that may queue them.
void c_application_state_menu::update_fixed(mm_platform& platform, c_application_data& data)
{
    data.http_manager.update(platform.task_worker);
    data.network.update_client();
    handle_join_replies(data);
    data.network.flush_local_peer();
    data.network.flush_peers();

    float volumes[5];
    // True only while a handle is dragged, so a change is heard and stored during the drag,
    // without waiting for Apply.
    if (read_volume_sliders(volumes))
        apply_volumes(platform, data, volumes);
    // The settings view: entered with its tabs read again, its buttons after its tab's
    // edits, the axis meters while it shows.
    if (settings_view != nullptr && interface != nullptr)
    {
        const bool showing = interface->current_view == c_ui_main_menu_interface::view_settings;
        settings_view->set_shown(ui.ctx, data, showing);
        settings_view->update_buttons(ui.ctx, data);
        if (showing)
            settings_view->update_axis_meters(ui.ctx, platform.input.pads);
    }

    // Comes before the commands, so a game started in this step shows its first fade colour in the
    // next one.
    step_fade(data);
    // Gets the fixed camera_position, not the swinging place that swing_camera writes into the
    // transform.
    scene.step(platform, resource_events, camera_position, float(data.graphics.view_distance));
    swing_camera();
    ui.update(platform);
    handle_ui_commands(platform, data, ui.commands);
    show_join_status(data);

    scene.ambient_particles.build_frame(resource_events, camera.up, camera.right);
    if (scene.audio.music != nullptr && scene.audio.audio != nullptr)
    {
        c_audio_music& music = *scene.audio.music;
        music.inputs.requested_mood = music_mood_theme;
        music.update(*scene.audio.audio, platform.file_system);
    }
    poll_workshop(platform, data);
    renderer_create_render_targets(renderer, platform, resource_manager, data.persistent.flags, data.graphics);
    handle_pending_join(data);
    // Asked last, so that a view opened or a fade begun in this step already counts.
    pacing.note_step(interface_moving(platform));
}

// Tells whether the menu may change with no input from the player: during a fade, while text is
// being entered, or in a view that updates by itself.
bool c_application_state_menu::interface_moving(const mm_platform& platform) const
{
    if (fade_phase != fade_shown || ui.ctx.text_entry_active != 0)
        return true;
    if (interface == nullptr)
        return false;
    // The views that show what the network brings as it comes, and the loading view.
    switch (interface->current_view)
    {
    case c_ui_main_menu_interface::view_joining:
    case c_ui_main_menu_interface::view_multiplayer:
    case c_ui_main_menu_interface::view_loading:
    case c_ui_main_menu_interface::view_addons:
        return true;
    // Without a pad present the meters have nothing to follow, and the view counts as still.
    case c_ui_main_menu_interface::view_settings:
        // Its meters follow the pads' axes.
        for (const mm_platform_pad& pad : platform.input.pads)
            if (pad.present != 0)
                return true;
        return false;
    default:
        return false;
    }
}

// The colour at fade_step of fade_length between two colours. From 255 to 0, at step 25 of 50, the
// difference is -6375 / 50 = -127.5, cut to -127, which gives 128.
mm_color8 c_application_state_menu::fade_colour(mm_color8 from, mm_color8 to) const
{
    // Per byte, the division in single precision and the result truncated.
    const float length = float(fade_length == 0 ? 1 : fade_length);
    const auto channel = [this, length](uint8_t a, uint8_t b) {
        const int32_t difference = int32_t(b) - int32_t(a);
        return uint8_t(int32_t(a) + int32_t(float(difference * int32_t(fade_step)) / length));
    };
    return mm_color8{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// Advances the fade by one step. The colour is taken before the counter goes up, so the first step
// shows the starting colour exactly.
void c_application_state_menu::step_fade(c_application_data& data)
{
    if (fade_phase == fade_in)
    {
        if (fade_step < fade_length)
        {
            const mm_color8 colour = fade_colour(fade_black, fade_clear);
            fade_overlay->set_color(ui.ctx, colour);
            logo->set_alpha(ui.ctx, colour.a);
            ++fade_step;
            return;
        }
        // The last step drawn is one short of the end, so the clear colour is set outright. Hiding
        // the overlay then takes it out of the shown interface.
        fade_overlay->set_color(ui.ctx, fade_clear);
        logo->set_alpha(ui.ctx, 0);
        fade_phase = fade_shown;
        fade_overlay->set_visible(false);
    }
    else if (fade_phase == fade_out)
    {
        if (fade_step < fade_length)
        {
            fade_overlay->set_visible(true);
            const mm_color8 colour = fade_colour(fade_clear, fade_black);
            fade_overlay->set_color(ui.ctx, colour);
            logo->set_alpha(ui.ctx, colour.a);
            ++fade_step;
            return;
        }
        // The phase stays fade_out, so commands remain blocked and the request is repeated on each
        // further step until the menu is left.
        data.request_state(application_state_game);
    }
}

// Fills volumes in the order master, sounds, environment, music, voice, which apply_volumes relies
// on. The result says only whether a slider is being dragged; the values are filled in either way,
// with 0 for a missing slider.
bool c_application_state_menu::read_volume_sliders(float volumes[5]) const
{
    const c_ui_main_menu_settings_view::audio_tab* tab = settings_view != nullptr ? settings_view->audio : nullptr;
    if (tab == nullptr)
    {
        for (uint32_t i = 0; i < 5; ++i)
            volumes[i] = 0.0f;
        return false;
    }
    // The slider's own value is the formula: (max - min) x position + min, snapped, kept in
    // range; as a volume, divided by 100.
    const c_ui_element_named_slider* sliders[5] = {tab->master, tab->sounds, tab->environment, tab->music,
                                                   tab->voice};
    for (uint32_t i = 0; i < 5; ++i)
        volumes[i] = sliders[i] != nullptr ? c_ui_main_menu_settings_view::audio_tab::volume_of(*sliders[i]) : 0.0f;
    return slider_dragged(ui.ctx, tab->master) || slider_dragged(ui.ctx, tab->music) ||
           slider_dragged(ui.ctx, tab->voice) || slider_dragged(ui.ctx, tab->sounds) ||
           slider_dragged(ui.ctx, tab->environment);
}

void c_application_state_menu::apply_volumes(mm_platform& platform, c_application_data& data, const float volumes[5])
{
    c_persistent_data& stored = data.persistent;
    stored.volume_master = volumes[0];
    stored.volume_sounds = volumes[1];
    stored.volume_environment = volumes[2];
    stored.volume_music = volumes[3];
    stored.volume_voice = volumes[4];
    // The voice volume belongs to the voice chat.
    audio_volumes_apply(audio_volumes{volumes[0], volumes[1], volumes[2], volumes[3]}, scene.audio,
                        scene.positional_audio, scene.audio_environment, &platform.file_system);
    // Interface sounds follow two sliders: master 0.5 and sounds 0.5 give 0.25.
    ui.set_sound_volume(volumes[0] * volumes[1]);
}

void c_application_state_menu::apply_audio_tab_volumes(mm_platform& platform, c_application_data& data)
{
    // Only the audio tab's own Apply or Reset changes its sliders without a drag.
    if (settings_view == nullptr || settings_view->active_tab != c_ui_main_menu_settings_view::tab_audio)
        return;
    float volumes[5];
    // The result is ignored on purpose of the call: the sliders have changed without a drag, so
    // their values count regardless.
    read_volume_sliders(volumes);
    apply_volumes(platform, data, volumes);
}

// Swings the camera around its target. Each step starts again from the two fixed points, so
// rounding errors do not add up; at step 0 the camera stands exactly at camera_position.
void c_application_state_menu::swing_camera()
{
    const mm_vec3_f64 d{camera_target.x - camera_position.x, camera_target.y - camera_position.y,
                        camera_target.z - camera_position.z};
    const float t = float(orbit_step);
    // Yaw reaches 0.4 radians to either side in a cycle of about 3770 steps; the distance varies
    // from 0.8 to 1.2 times the original in about 5027. The unequal cycles keep the path from
    // repeating soon.
    const float yaw = std::sin(t / 600.0f) * 0.4f;
    const float zoom = std::sin(t / 800.0f) * 0.2f + 1.0f;
    ++orbit_step;

    // About the vertical axis.
    const double c = std::cos(double(yaw));
    const double s = std::sin(double(yaw));
    // Turns the vector from camera to target about y, leaving its height and length alone.
    const mm_vec3_f64 turned{c * d.x + s * d.z, d.y, -s * d.x + c * d.z};

    mm_vec3 direction{float(turned.x), float(turned.y), float(turned.z)};
    math_vec3_normalize(direction);
    // Only the direction is normalised. The position below needs turned at full length, as that
    // carries the distance to the target.
    math_mat4_f64_set_rotation_from_z_to_dir(camera.transform, direction);
    math_mat4_f64_translation(camera.transform) =
        mm_vec3_f64{camera_target.x - turned.x * double(zoom), camera_target.y - turned.y * double(zoom),
                    camera_target.z - turned.z * double(zoom)};
}

void c_application_state_menu::on_gamepad_update(mm_platform& platform, c_application_data&,
                                                 const mm_platform_pad& pad)
{
    if (pad.active == 0)
        return;
    const c_input_bindings& bindings = input_get_bindings();
    // Set once an axis of this pad is bound to navigation. It tells a centred stick, which must be
    // passed on as 0, from a pad that has no part in it.
    bool counted = false;
    const auto axis_value = [&](const char* name) {
        const c_input_action* action = bindings.find_by_name(mm_string(name));
        // An action that is missing, bound to another pad or outside the axis range reads as 0 and
        // does not count.
        if (action == nullptr || action->pad_index != pad.id || action->axis < 0 ||
            action->axis >= int32_t(platform_pad_axis_count) || action->axis >= 8)
            return 0.0f;
        counted = true;
        const float value = pad.axes[action->axis];
        return action->invert ? -value : value;
    };
    const float x = axis_value("action_axis_ui_navigate_x");
    const float y = axis_value("action_axis_ui_navigate_y");
    if (!counted)
        return;
    // Every frame while a pad is active: only a stick off its centre is input.
    if (std::fabs(x) > 0.1f || std::fabs(y) > 0.1f)
        pacing.note_input();
    ui.on_gamepad_axis(platform, mm_vec2{x, y});
}

// Translates a button into interface actions, one bit each in the order of the array: back, at
// index 1, is flag 2. A button bound to several actions sets several bits.
void c_application_state_menu::on_gamepad_button(mm_platform& platform, c_application_data&,
                                                 const mm_platform_pad& pad, uint32_t button, uint32_t pressed)
{
    if (pad.active == 0)
        return;
    const c_input_bindings& bindings = input_get_bindings();
    const char* const actions[5] = {"action_ui_select", "action_ui_back", "action_ui_context", "action_ui_tab_left",
                                    "action_ui_tab_right"};
    uint32_t flags = 0;
    bool is_back = false;
    for (uint32_t bit = 0; bit < 5; ++bit)
    {
        const c_input_action* action = bindings.find_by_name(mm_string(actions[bit]));
        if (action != nullptr && action->pad_index == pad.id && action->gamepad_button == button)
        {
            flags |= 1u << bit;
            is_back = is_back || bit == 1;
        }
    }
    pacing.note_input();
    const bool taken = ui.on_gamepad_button(platform, flags, uint32_t(pad.id), button, pressed);
    // Back becomes command 30 only on a press that the interface did not take, with no select held
    // and no modal element open; otherwise one press could act twice.
    if (!taken && is_back && pressed != 0 && ui.select_held == 0 && ui.ctx.modal == nullptr)
        ui.commands.push_back(30);
}
