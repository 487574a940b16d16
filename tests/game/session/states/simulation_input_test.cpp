/*
 * Feeds key, mouse, wheel and pad input straight into a simulation state and checks what it
 * changes. The fixture's small wrappers call the state's handlers with one shared set of platform,
 * settings, cursor, pad and event queue. Results are read either from the state itself (camera,
 * held flags, UI visibility) or from the queue through drain_posted, which empties it, so a check
 * covers just the events since the last drain. Bindings and the session-open flag live outside the
 * fixture, so they are put back before and after each test.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_vehicle_render_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_toggle_flying.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/ui/c_ui_network_player_list.h"
#include "game/session/view/c_render_frame.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The same two numbers come back as the last figure of a posted "key" text: "key 26 0" is a
// release.
constexpr uint32_t key_released = 0;
constexpr uint32_t key_pressed = 1;
// F5 to F10: keys no action has by default.
constexpr uint32_t first_free_key = key_f1 + 4;

// The logic's events as short texts, in the order posted: "key 24 1", "flying 0", "mode 1",
// "reset", "pause" or "kind N".
std::vector<std::string> drain_posted(c_event_game_to_logic_queue& queue)
{
    // An event that no branch names still becomes "kind N", so an unexpected one breaks a
    // comparison instead of going unnoticed.
    std::vector<std::string> out;
    c_event_game_to_logic* event = nullptr;
    while (queue.try_pop(event))
    {
        if (auto* key = dynamic_cast<c_event_game_to_logic_key_action*>(event))
            out.push_back("key " + std::to_string(key->action) + " " + std::to_string(key->state));
        else if (auto* flying = dynamic_cast<c_event_game_to_logic_debug_toggle_flying*>(event))
            out.push_back("flying " + std::to_string(flying->flying));
        else if (auto* mode = dynamic_cast<c_event_game_to_logic_debug_set_vehicle_render_mode*>(event))
            out.push_back("mode " + std::to_string(mode->mode));
        else if (event->get_type() == 10)
            out.push_back("reset");
        else if (event->get_type() == 11)
            out.push_back("pause");
        else
            out.push_back("kind " + std::to_string(event->get_type()));
    }
    delete event;
    return out;
}

// A simulation state with the HUD pieces its input reaches (the emote wheel, the debug
// banner, the player list) on a UI root with the build's font, the default bindings, and a
// single-player session. No window: nothing is drawn.
class simulation_input : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Bindings and the session flag outlast a single state, so each test starts from the
        // default keys and a closed, single-player session.
        input_get_bindings().reset_to_defaults();
        network_set_session_is_open(false);
        state = std::make_unique<c_game_state_simulation>(deferred, manager, scene);
        mm_ui& ui = state->ui;
        ui.ctx.resources = &manager;
        ui.ctx.font.reset(new mm_font);
        ui.ctx.font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
        // A failure here skips the test body, though TearDown still runs. The banner test needs
        // real glyphs, as it measures the width of its text.
        ASSERT_FALSE(ui.ctx.font.get()->glyphs.empty()) << "the build's small font is missing";
        // The state's own pointers are set to the leaves added to its UI root, so its input code
        // and the tests look at the same elements.
        state->emote_wheel = static_cast<c_ui_emote_wheel*>(ui.add_leaf_child(ui.ctx, new c_ui_emote_wheel()));
        state->banner_background = static_cast<c_ui_element_rectangle*>(ui.add_leaf_child(
            ui.ctx, new c_ui_element_rectangle(0.0f, -0.05f, 1.0f, 0.075f, 1, mm_color8{22, 22, 20, 235})));
        state->banner_text = static_cast<c_ui_element_text*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_text(0.0f, -0.05f, 1.0f, 0.075f, 1, mm_string(), 4,
                                                            mm_color8{255, 255, 255, 255}, 0.0005f, 0.8f, false)));
        state->network_player_list =
            static_cast<c_ui_network_player_list*>(ui.add_leaf_child(ui.ctx, new c_ui_network_player_list()));
        // All four start hidden, so an element seen later was shown by input or by the test
        // itself. The casts give the braced list the single element type it needs.
        for (mm_ui_element* hidden : {static_cast<mm_ui_element*>(state->emote_wheel),
                                      static_cast<mm_ui_element*>(state->banner_background),
                                      static_cast<mm_ui_element*>(state->banner_text),
                                      static_cast<mm_ui_element*>(state->network_player_list)})
            hidden->set_visible(false);
        data.persistent.flags = 0;
        // By the formula in the look test this sensitivity gives a factor of 1, so with no invert
        // flags and no zoom a mouse move turns the camera by the same number of radians.
        data.persistent.mouse_sensitivity = 0.1f;
        data.persistent.mouse_aspect = 1.0f;
    }
    void TearDown() override
    {
        // The context passed here is part of the state, so the UI must be released before the
        // state is reset.
        state->ui.release(state->ui.ctx);
        state.reset();
        // The returned texts are not needed; the call empties the queue of what the test left in
        // it.
        drain_posted(g2l);
        input_get_bindings().reset_to_defaults();
        network_set_session_is_open(false);
    }

    // Takes a plain number so that tests can write sums such as key_f1 + 1 for F2; the cast to the
    // key type happens here.
    void key(uint32_t code, uint32_t action)
    {
        state->on_key(platform, data, game_state_switch, g2l, e_key_code(code), action);
    }
    void mouse_move(float dx, float dy, int32_t wheel = 0)
    {
        state->on_mouse_move(platform, data, game_state_switch, g2l, cursor, dx, dy, wheel);
    }
    void mouse_button(uint32_t button, uint32_t action)
    {
        state->on_mouse_button(platform, data, game_state_switch, g2l, cursor, button, action);
    }
    // The press comes from whichever pad pad.id names at that moment, so tests set the id before
    // calling.
    void pad_button(uint32_t button, uint32_t action)
    {
        state->on_key_binding(platform, data, game_state_switch, g2l, pad, button, action);
    }
    // Binds an action to a key of its own, keyboard only.
    static void bind_key(uint32_t action, uint32_t code)
    {
        // A reference, so the live binding itself changes and stays changed until the next bind or
        // reset. The action's pad binding is left as it was.
        c_input_action& a = input_get_bindings().actions[action];
        a.key = code;
        a.mouse_button = input_mouse_button_none;
    }
    // The no-clip rule as the batch the state draws carries it.
    void set_no_clip_rule(bool on)
    {
        // No frame is drawn here to supply a batch, so the first call makes one and later calls
        // change the same one.
        if (state->render_batch == nullptr)
            state->render_batch = new c_render_frame;
        state->render_batch->settings.game_mode_settings.no_clip = on;
    }

    mm_file_system files;
    mm_resource_manager manager;
    c_resource_manager_deferred deferred;
    c_scene scene;
    mm_platform platform;
    c_application_data data;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue g2l;
    mm_platform_cursor cursor;
    mm_platform_pad pad;
    std::unique_ptr<c_game_state_simulation> state;
};

} // namespace

TEST_F(simulation_input, mouse_look_turns_by_the_sensitivity_and_the_invert_flags)
{
    // Bit 1 of the flags inverts yaw and bit 2 inverts pitch. With flags 3, a move of (0.01, 0.02)
    // turns by (-0.01, -0.02).
    struct look_case
    {
        uint32_t flags;
        float dx, dy;
        float yaw, pitch;
    };
    // s = 0.1 × 8 + 0.2 = 1, so a move of 0.01 turns 0.01 rad.
    const look_case cases[] = {
        {0, 0.01f, 0.02f, 0.01f, 0.02f},
        {1, 0.01f, 0.02f, -0.01f, 0.02f},
        {2, 0.01f, 0.02f, 0.01f, -0.02f},
        {3, 0.01f, 0.02f, -0.01f, -0.02f},
    };
    for (const look_case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // Turns add up from move to move, so each case starts from zero.
        state->camera_controller.yaw = state->camera_controller.pitch = 0.0f;
        data.persistent.flags = c.flags;
        mouse_move(c.dx, c.dy);
        EXPECT_NEAR(state->camera_controller.yaw, c.yaw, 1e-6f);
        EXPECT_NEAR(state->camera_controller.pitch, c.pitch, 1e-6f);
    }
    // The zoom slows the look by the zoom reached over 0.4.
    state->camera_controller.yaw = 0.0f;
    // The last case left both invert flags set, which would turn the expected yaw negative.
    data.persistent.flags = 0;
    state->camera_controller.zoom = true;
    // 0.2 over 0.4 is half speed, so the move of 0.01 turns 0.005.
    state->camera_controller.current_zoom = 0.2f;
    mouse_move(0.01f, 0.0f);
    EXPECT_NEAR(state->camera_controller.yaw, 0.005f, 1e-6f);
}

TEST_F(simulation_input, the_pad_look_stick_has_a_dead_zone_and_turns_at_look_speed)
{
    state->input_from_gamepad = 1;
    state->camera_controller.look_speed = 0.5f;
    // The view stick is axis 2 of pad 0 by default.
    pad.id = 0;
    // A push of 0.3 is still inside the dead zone, so the yaw must stay exactly zero.
    pad.axes[2] = 0.3f;
    state->on_gamepad(platform, data, game_state_switch, g2l, pad);
    EXPECT_EQ(state->camera_controller.yaw, 0.0f);

    pad.axes[2] = 1.0f;
    state->on_gamepad(platform, data, game_state_switch, g2l, pad);
    // A full push turns 0.03 × 0.5 × 60 = 0.9 in one call.
    EXPECT_NEAR(state->camera_controller.yaw, 0.03f * 0.5f * 60.0f, 1e-5f);

    // Another pad's stick, and keyboard and mouse in use, turn nothing.
    pad.id = 1;
    // The stick is still fully pushed, and each of these two calls fails just one condition: first
    // the pad's id, then the gamepad being in use. Had either turned the camera, the yaw would
    // have moved off 0.9.
    state->on_gamepad(platform, data, game_state_switch, g2l, pad);
    pad.id = 0;
    state->input_from_gamepad = 0;
    state->on_gamepad(platform, data, game_state_switch, g2l, pad);
    EXPECT_NEAR(state->camera_controller.yaw, 0.9f, 1e-5f);
}

TEST_F(simulation_input, the_wheel_cycles_equipment_or_zooms_within_its_range)
{
    mouse_move(0.0f, 0.0f, -1);
    mouse_move(0.0f, 0.0f, 1);
    mouse_move(0.0f, 0.0f, 0);
    // A step down posts action 24, a step up action 25, and a wheel of 0 posts nothing, so three
    // moves give two events.
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"key 24 1", "key 25 1"}));

    c_camera_controller& camera = state->camera_controller;
    // With zoom available and its mode on, the wheel moves the camera distance instead of posting
    // equipment keys.
    camera.zoom_available = 1;
    camera.zoom_mode = 1;
    mouse_move(0.0f, 0.0f, -3);
    EXPECT_FLOAT_EQ(camera.distance_vehicle, 16.0f);
    // Positive steps bring the camera closer. Moves of 100 either way overshoot on purpose, to
    // show the distance held between 6 and 80.
    mouse_move(0.0f, 0.0f, 100);
    EXPECT_FLOAT_EQ(camera.distance_vehicle, 6.0f);
    mouse_move(0.0f, 0.0f, -100);
    EXPECT_FLOAT_EQ(camera.distance_vehicle, 80.0f);

    // Fine zoom takes the wheel over from the distance, and here positive steps raise the value,
    // held between 0.005 and 0.6.
    camera.fine_zoom_mode = 1;
    mouse_move(0.0f, 0.0f, 2);
    EXPECT_FLOAT_EQ(camera.free_speed, 0.3f);
    mouse_move(0.0f, 0.0f, 100);
    EXPECT_FLOAT_EQ(camera.free_speed, 0.6f);
    mouse_move(0.0f, 0.0f, -100);
    EXPECT_FLOAT_EQ(camera.free_speed, 0.005f);
    // The middle button puts the fine zoom back.
    mouse_button(2, key_pressed);
    EXPECT_FLOAT_EQ(camera.free_speed, 0.25f);
    // The queue was last emptied before zoom was turned on, so this covers every zoom step and the
    // middle button.
    EXPECT_TRUE(drain_posted(g2l).empty());
}

TEST_F(simulation_input, f2_twice_posts_modes_one_then_zero_and_hides_the_banner_again)
{
    key(key_f1 + 1, key_pressed);
    EXPECT_TRUE(state->banner_text->visible);
    EXPECT_TRUE(state->banner_background->visible);
    EXPECT_STREQ(state->banner_text->text.c_str(), "<1>(F2) <0>Debug Vehicle Physics");
    EXPECT_GT(state->banner_text->layout.measured_width, 0.0f);
    // The background was created 1.0 wide; showing the banner fits it to the measured text plus
    // 0.05 and keeps its height.
    EXPECT_FLOAT_EQ(state->banner_background->width, state->banner_text->layout.measured_width + 0.05f);
    EXPECT_FLOAT_EQ(state->banner_background->height, 0.075f);
    key(key_f1 + 1, key_released);
    key(key_f1 + 1, key_pressed);
    EXPECT_FALSE(state->banner_text->visible);
    EXPECT_FALSE(state->banner_background->visible);
    // Two presses and one release give two events, so the release neither posts nor toggles.
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"mode 1", "mode 0"}));
}

TEST_F(simulation_input, the_emote_wheel_arms_after_enough_travel_and_picks_a_sector)
{
    c_ui_emote_wheel& wheel = *state->emote_wheel;
    wheel.set_visible(true);
    wheel.selected = -1;
    // Four moves of 0.012 add up to 0.048, just short of the 0.05 that arms the wheel.
    for (int i = 0; i < 4; ++i)
        mouse_move(0.012f, 0.0f);
    EXPECT_EQ(wheel.has_selection, 0);
    EXPECT_EQ(wheel.selected, -1);
    // While the wheel is visible the mouse moves go to it, so the camera does not turn.
    EXPECT_EQ(state->camera_controller.yaw, 0.0f);

    // Past 0.05 the wheel arms; straight up (0, 1) lies in the middle sector.
    mouse_move(0.0f, 0.02f);
    EXPECT_EQ(wheel.has_selection, 1);
    // Sectors run from 0 to 8, so 4 is the middle one. The earlier moves went sideways, yet the
    // choice follows this last upward move.
    EXPECT_EQ(wheel.selected, 4);
    // A tremble below 0.01 keeps the choice.
    mouse_move(-0.005f, 0.0f);
    EXPECT_EQ(wheel.selected, 4);
    // Nearly a full circle in steps of 0.1 rad. Each move has length 1, far above the tremble
    // limit, so each one picks afresh and must stay within 0 to 8.
    for (float angle = 0.0f; angle < 6.28f; angle += 0.1f)
    {
        mouse_move(std::sin(angle), std::cos(angle));
        EXPECT_GE(wheel.selected, 0);
        EXPECT_LE(wheel.selected, 8);
    }
}

TEST_F(simulation_input, world_input_stops_in_bed_and_returns_in_photo_mode_with_mouse_look)
{
    EXPECT_TRUE(state->is_world_input_enabled());
    state->in_bed = 1;
    EXPECT_FALSE(state->is_world_input_enabled());
    // Photo mode alone does not bring input back in bed; mouse button 1 must also be held, and
    // letting it go stops input again.
    state->photo_mode = 1;
    EXPECT_FALSE(state->is_world_input_enabled());
    mouse_button(1, key_pressed);
    EXPECT_TRUE(state->is_world_input_enabled());
    mouse_button(1, key_released);
    EXPECT_FALSE(state->is_world_input_enabled());

    // Both are cleared first, so that each blocker in the loop is the sole reason for input to
    // stop.
    state->in_bed = 0;
    state->photo_mode = 0;
    for (uint8_t* blocker : {&state->world_input_blocked, &state->creative_menu_open})
    {
        *blocker = 1;
        EXPECT_FALSE(state->is_world_input_enabled());
        *blocker = 0;
    }
    // Without world input the mouse turns nothing.
    state->world_input_blocked = 1;
    // With the fixture's sensitivity this move would turn the camera by 0.5 rad if it got through.
    mouse_move(0.5f, 0.5f);
    EXPECT_EQ(state->camera_controller.yaw, 0.0f);
}

TEST_F(simulation_input, the_player_list_shows_only_in_multiplayer_and_still_on_the_death_screen)
{
    // Tab is the list's default key.
    const uint32_t list_key = input_get_bindings().actions[106].key;
    // The session is still closed here, so the press must leave the list hidden.
    key(list_key, key_pressed);
    EXPECT_FALSE(state->network_player_list->visible);

    network_set_session_is_open(true);
    // Set before the press, so one press shows both that an open session allows the list and that
    // the death screen does not stop it.
    state->death_screen = 1;
    key(list_key, key_pressed);
    EXPECT_TRUE(state->network_player_list->visible);
    key(list_key, key_released);
    EXPECT_FALSE(state->network_player_list->visible);

    // Nothing else works on the death screen.
    const uint32_t sprint = input_get_bindings().actions[17].key;
    // The keys are read from the default bindings, so the test does not depend on which keys those
    // are.
    const uint32_t map = input_get_bindings().actions[111].key;
    key(sprint, key_pressed);
    key(map, key_pressed);
    // Sprint would show in its held flag and a posted action in the queue, so both are checked.
    EXPECT_EQ(state->sprint_held, 0);
    EXPECT_TRUE(drain_posted(g2l).empty());
}

TEST_F(simulation_input, held_flags_follow_press_and_release_and_a_release_lands_after_a_ui_press)
{
    // The two arrays pair up by index: action 17 drives sprint_held, and action 109, the last,
    // drives voice_chat_held.
    const uint32_t held_actions[6] = {17, 40, 107, 108, 114, 109};
    uint8_t* const flags[6] = {&state->sprint_held,          &state->trim_held,
                               &state->emote_wheel_held,     &state->quick_chat_held,
                               &state->labels_detailed_held, &state->voice_chat_held};
    for (uint32_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(held_actions[i]);
        // The actions get F5 to F10 in turn. No action uses these by default, so a press reaches
        // just the one under test.
        bind_key(held_actions[i], first_free_key + i);
        key(first_free_key + i, key_pressed);
        EXPECT_EQ(*flags[i], 1);
        key(first_free_key + i, key_released);
        EXPECT_EQ(*flags[i], 0);
    }

    // A focused field takes the press; the release, once it let go, still reaches the
    // world: the held flag clears and the seat's release is posted.
    struct key_taker : mm_ui_element
    {
        key_taker() : mm_ui_element(0.0f, 0.0f, 0.1f, 0.1f, 0) {}
        bool on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t) override
        {
            // Returning true says the key was taken, which keeps the press from reaching the
            // world.
            return true;
        }
    };
    mm_ui_element* field = state->ui.add_leaf_child(state->ui.ctx, new key_taker());
    const uint32_t seat = input_get_bindings().actions[26].key;
    // Sprint moves onto the seat's key, so that one release has to reach both actions.
    bind_key(17, seat);
    // Set by hand, because the field is about to take the press that would have set it.
    state->sprint_held = 1;
    state->ui.ctx.captured = field;
    key(seat, key_pressed);
    EXPECT_TRUE(drain_posted(g2l).empty());
    // Lets go between press and release, so the two halves of one keystroke go to different
    // places.
    state->ui.ctx.captured = nullptr;
    key(seat, key_released);
    EXPECT_EQ(state->sprint_held, 0);
    // A release is posted although its press never was. Sprint posts nothing of its own; it just
    // clears its flag.
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"key 26 0"}));
}

TEST_F(simulation_input, no_clip_without_the_rule_only_ends_a_flight)
{
    const uint32_t noclip = key_f1 + 10;
    bind_key(115, noclip);
    set_no_clip_rule(false);
    // Starts in flight with the rule off, so the first press may only end it.
    state->camera_controller.flying = 1;
    key(noclip, key_pressed);
    key(noclip, key_released);
    key(noclip, key_pressed);
    // The second press finds the flight already over and the rule still off, so it posts nothing:
    // two presses, one event.
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"flying 0"}));
    EXPECT_EQ(state->camera_controller.flying, 0);

    set_no_clip_rule(true);
    // With the rule on, each press flips the flight, from 0 to 1 and back, even with no release in
    // between.
    key(noclip, key_pressed);
    key(noclip, key_pressed);
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"flying 1", "flying 0"}));
}

TEST_F(simulation_input, the_photo_reset_follows_its_binding_to_key_mouse_and_pad)
{
    state->photo_mode = 1;
    c_input_action& reset = input_get_bindings().actions[105];

    reset.key = (key_f1 + 11);
    key((key_f1 + 11), key_pressed);
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"reset"}));

    // Unbinding the key matters for the next check: F12 is pressed again after mouse button 4, and
    // the single "reset" must come from the mouse.
    reset.key = input_key_none;
    reset.mouse_button = 4;
    mouse_button(4, key_pressed);
    key((key_f1 + 11), key_pressed);
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"reset"}));

    reset.mouse_button = input_mouse_button_none;
    // Pad button 9 counts just from pad 0. Of the three inputs below, mouse button 4 is no longer
    // bound and the last press comes from pad 1, so one "reset" is posted.
    reset.pad_index = 0;
    reset.gamepad_button = 9;
    pad.id = 0;
    pad_button(9, key_pressed);
    mouse_button(4, key_pressed);
    pad.id = 1;
    pad_button(9, key_pressed);
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"reset"}));

    // Outside photo mode the binding does nothing.
    state->photo_mode = 0;
    // Back to the bound pad, so that photo mode being off is the one thing that can stop the
    // press.
    pad.id = 0;
    pad_button(9, key_pressed);
    EXPECT_TRUE(drain_posted(g2l).empty());
}

TEST_F(simulation_input, an_input_bound_to_both_interactions_posts_only_the_left_one)
{
    const uint32_t both = key_insert;
    // Both interactions share one key. Action 19 gets its press and its release, while 20 posts
    // neither.
    bind_key(19, both);
    bind_key(20, both);
    key(both, key_pressed);
    key(both, key_released);
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"key 19 1", "key 19 0"}));

    // Equipment keys are held back in photo mode and behind the seat overlay.
    const uint32_t drop = key_delete;
    bind_key(23, drop);
    // The overlay is up for the first press and down for the second, so the one event below
    // belongs to the second.
    state->seat_overlay_active = 1;
    key(drop, key_pressed);
    state->seat_overlay_active = 0;
    key(drop, key_pressed);
    key(drop, key_released);
    // Three calls leave one event: the press behind the overlay is dropped, not kept for later,
    // and the release of this action posts nothing.
    EXPECT_EQ(drain_posted(g2l), (std::vector<std::string>{"key 23 1"}));
}
