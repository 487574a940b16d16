/*
 * Carries out the numbered commands raised by the game UI and the developer UI. handle_ui_command
 * picks one case per number and sends the effect down one of three paths: an event to the logic
 * queue, a request to the server through data.network, or a direct change to this state, its menus
 * or its camera. Developer commands read their arguments from selectors and edit boxes at the
 * moment the command runs. Those widgets may be absent, and the small helpers then supply 0, so
 * most cases need no checks of their own.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_radiation.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_extinguish_all_trees.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_ignite_tree.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_physics_snapshot.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_reload_particles.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_scene_step.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_set_is_scene_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_animal.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_character.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_dynamic_object.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_fish.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_vehicle.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_oil_spill.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_render_player.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_roll_with_player.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_emp.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_kraken.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_megalodon.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_meteor.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_rogue_wave.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_tornado.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_volcanic_eruption.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_whirlpool.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_toggle_cinematic_camera.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_unlock_components.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/e_simulation_ui_command.h"
#include "game/session/states/simulation_ui_command_rules.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

// How long the money shows after an unlock, in 16 ms steps.
constexpr uint32_t currency_display_steps = 180;

// The debug-draw switches' bits, in the order of their commands.
constexpr uint32_t debug_draw_bits[22] = {0x1,     0x2,     0x4,      0x8,      0x10,     0x20,    0x40,    0x100,
                                          0x80,    0x200,   0x400,    0x4000,   0x10000,  0x20000, 0x40000, 0x80000,
                                          0x100000, 0x200000, 0x8000, 0x800,    0x1000,   0x2000};

// Ties the table's length to the span of command numbers, so adding a switch without a bit fails
// to build. It checks the count only; the order must be kept by hand.
static_assert(std::size(debug_draw_bits) ==
              simulation_ui_code(e_simulation_ui_command::debug_draw_narrative) -
                  simulation_ui_code(e_simulation_ui_command::debug_draw_buoy_volume) + 1);

// For events that carry no arguments from the UI: the event goes out with the values its own
// constructor gives it.
template <class E>
void post(c_event_game_to_logic_queue& queue)
{
    queue.push(new E);
}

int32_t selected(const mm_dev_ui_item_selector* selector)
{
    return simulation_selector_value(selector);
}

// A missing box reads as 0, the same as an empty one.
float box_float(const mm_dev_ui_item_editbox* box)
{
    return box != nullptr ? simulation_parse_float(box->text) : 0.0f;
}

int32_t box_int(const mm_dev_ui_item_editbox* box)
{
    return box != nullptr ? simulation_parse_int(box->text) : 0;
}

// The time is the host's to change, so this goes out as a request and nothing changes locally
// here. The hour is on a 24-hour clock, with midnight as 0.
void push_time_of_day(c_application_data& data, uint32_t hour)
{
    auto* request = new c_client_to_server_request_set_time_of_day;
    request->minute = 0;
    request->hour = hour;
    data.network.outgoing_requests.push(request);
}

// Takes the value before the extra number, while the queue's call takes them the other way round.
// Swapping them at either end would still compile, because int and float convert to each other.
void push_give(c_event_game_to_logic_queue& queue, int32_t item_type, float value, int32_t extra)
{
    queue.push_give_equipment(item_type, extra, value);
}

// The creature kind a spawn selector names, and the amount from the animal box.
void push_creature(c_event_game_to_logic_queue& queue, const mm_dev_ui_item_selector* selector,
                   const mm_dev_ui_item_editbox* box)
{
    // A zero offset, in contrast to the grid of offsets used when all kinds are spawned together.
    queue.push_debug_spawn_creature(selected(selector), mm_vec3{0.0f, 0.0f, 0.0f}, box_float(box));
}

} // namespace

// Serves both directions of the sleep menu. The two panel flags are opposites, so exactly one of
// them is set.
void c_game_state_simulation::set_sleeping(c_application_data& data, bool sleeping)
{
    if (sleep_menu != nullptr && services.hud != nullptr)
        services.hud->set_sleep_menu_panels(ui.ctx, *sleep_menu, sleeping, !sleeping);
    // Sent even when there is no menu or HUD to update, since the request matters to the server
    // and the panels only to this screen.
    auto* request = new c_client_to_server_request_set_sleep;
    request->wants_sleep = sleeping;
    data.network.outgoing_requests.push(request);
}

// Shared ending of both keypad commands. The logic is told to forget the button even if no popup
// exists here, so it is not left holding one.
void c_game_state_simulation::close_keypad(c_event_game_to_logic_queue& game_to_logic)
{
    game_to_logic.push_clear_keypad_button();
    if (keypad_input != nullptr)
        keypad_input->cancel(ui.ctx);
}

// Raises the shake by one of two rules and keeps the result between 0 and 1. Neither rule lowers
// an intensity already in that range; the fading happens elsewhere.
void c_game_state_simulation::add_camera_shake(float amount, bool additive)
{
    c_camera_controller& c = camera_controller;
    if (additive)
    {
        // Only a shake that has practically died away gets a new seed and starts its time again.
        // Restarting one still in motion would make the camera jump.
        if (c.shake_amplitude <= 0.01f)
        {
            c.shake_seed = mm_rand();
            c.shake_time = 0.0f;
        }
        // The gain shrinks as the shake grows: at intensity 0.5 an amount of 0.5 adds 0.4 and
        // gives 0.9. At intensity 1 an amount of 0.1 would come to -0.1, and the inner max makes
        // that 0 so a weak shake cannot weaken a strong one.
        c.shake_intensity = std::min(1.0f, std::max(0.0f, c.shake_intensity +
                                                              std::max(0.0f, amount - 0.2f * c.shake_intensity)));
        return;
    }
    // Here the amount is a floor, not a gain: 0.25 leaves an intensity of 0.6 alone, and 0.8
    // raises it to 0.8. Seed and time are kept.
    c.shake_intensity = std::clamp(std::max(c.shake_intensity, amount), 0.0f, 1.0f);
}

// Runs one command to its end. Events and requests are only queued here, so their effects come
// later, while changes to menus, flags and the camera are made at once. Services and widgets are
// tested before use because any of them may be null.
void c_game_state_simulation::handle_ui_command(mm_platform& platform, c_application_data& data,
                                                c_game_state_switch& game_state_switch,
                                                c_event_game_to_logic_queue& game_to_logic, uint32_t code_number)
{
    (void)platform, (void)game_state_switch;
    using command = e_simulation_ui_command;
    c_client_to_server_request_queue& requests = data.network.outgoing_requests;
    c_game_state_menus* menus = services.menus;
    const command code = command(code_number);
    // No default: the compiler names any command left without a case. Numbers outside the
    // table fall through and do nothing.
    switch (code)
    {
    case command::debug_draw_buoy_volume:
    case command::debug_draw_buoy_forces:
    case command::debug_draw_buoy_mesh:
    case command::debug_draw_buoy_wave_patch:
    case command::debug_draw_vehicles:
    case command::debug_draw_terrain:
    case command::debug_draw_tiles:
    case command::debug_draw_normals:
    case command::debug_draw_physics:
    case command::debug_draw_characters:
    case command::debug_draw_weather:
    case command::debug_draw_rails:
    case command::debug_draw_zones:
    case command::debug_draw_map_path_nodes:
    case command::debug_draw_map_path_finding:
    case command::debug_draw_wildlife:
    case command::debug_draw_damage:
    case command::debug_draw_environment:
    case command::debug_draw_trees:
    case command::debug_draw_ocean_floor:
    case command::debug_draw_boundings:
    case command::debug_draw_narrative:
        // The distance from the first switch is the table index, so these commands must stay
        // consecutive and in table order. Offset 8 gives 0x80, not 0x100, which is why a plain
        // shift cannot replace the table. The exclusive or flips one bit and leaves the other
        // switches alone.
        debug_render_flags ^= debug_draw_bits[code_number - simulation_ui_code(command::debug_draw_buoy_volume)];
        break;
    case command::wake_up:
        set_sleeping(data, false);
        break;
    case command::go_to_sleep:
        set_sleeping(data, true);
        break;
    case command::respawn:
        requests.push(new c_client_to_server_request_respawn_player);
        break;
    case command::keypad_cancel:
        close_keypad(game_to_logic);
        break;
    case command::keypad_confirm:
        // The entry is submitted before the shared closing step, which cancels the popup and
        // clears the button. In the other order the popup would already be cancelled when its
        // value is read.
        if (keypad_input != nullptr)
            keypad_input->submit(ui.ctx, requests);
        close_keypad(game_to_logic);
        break;
    case command::keypad_use_map_position: {
        // The popup shows over the game view with the map closed: the waypoint, which the
        // button is offered for, not the map cursor, which exists only while the map is open.
        double x = 0.0;
        double z = 0.0;
        // get_map_waypoint fills x and z and returns whether there is a waypoint. Without one
        // nothing is typed, so the zeros above never reach the keypad.
        if (keypad_input != nullptr && map != nullptr && services.hud != nullptr &&
            services.hud->get_map_waypoint(*map, x, z))
            keypad_input->input_waypoint(ui.ctx, x, z);
        break;
    }
    // Both commands post the same event, so the logic cannot tell which of them was used.
    case command::spawn_rogue_wave:
    case command::spawn_gerstner_wave:
        post<c_event_game_to_logic_spawn_rogue_wave>(game_to_logic);
        break;
    case command::spawn_whirlpool:
        post<c_event_game_to_logic_spawn_whirlpool>(game_to_logic);
        break;
    // Cancelling goes to the server as a request, unlike spawning, which is an event for the
    // logic. The tornado pair is split in the same way.
    case command::cancel_rogue_wave:
        requests.push(new c_client_to_server_request_cancel_rogue_wave);
        break;
    case command::spawn_tornado:
        post<c_event_game_to_logic_spawn_tornado>(game_to_logic);
        break;
    case command::despawn_tornado:
        requests.push(new c_client_to_server_request_despawn_tornado);
        break;
    case command::spawn_meteor:
        post<c_event_game_to_logic_spawn_meteor>(game_to_logic);
        break;
    case command::spawn_volcanic_eruption:
        post<c_event_game_to_logic_spawn_volcanic_eruption>(game_to_logic);
        break;
    case command::spawn_megalodon:
        post<c_event_game_to_logic_spawn_megalodon>(game_to_logic);
        break;
    case command::spawn_kraken:
        post<c_event_game_to_logic_spawn_kraken>(game_to_logic);
        break;
    case command::clear_all_vehicles:
        requests.push(new c_client_to_server_request_clear_all_vehicles);
        break;
    case command::unlock_islands_notify:
        game_to_logic.push_unlock_islands();
        // The money is shown only when it is limited. That rule is read from the creative menu's
        // settings, so without the menu there is no display, though the islands are still
        // unlocked. The 180 steps of 16 ms last about 2.9 seconds.
        if (creative_menu != nullptr && !creative_menu->shown_settings().game_mode_settings.infinite_money &&
            map != nullptr && services.hud != nullptr)
            services.hud->show_currency_display(*map, currency_display_steps);
        break;
    case command::reveal_map:
        // The menu's one routine posts the change to the logic and the flags to the host.
        if (creative_menu != nullptr)
        {
            // A copy of the whole record is changed and posted, so the other rules keep their
            // present values. The flag is only ever set to true here, so repeating the command
            // does not cover the map again.
            game_settings settings = creative_menu->shown_settings();
            settings.game_mode_settings.clear_fow = true;
            creative_menu->post_settings(settings);
        }
        break;
    // The same unlock as above without the money display.
    case command::unlock_islands:
        game_to_logic.push_unlock_islands();
        break;
    case command::unlock_components:
        post<c_event_game_to_logic_unlock_components>(game_to_logic);
        break;
    case command::debug_spawn_vehicle: {
        auto* e = new c_event_game_to_logic_debug_spawn_vehicle;
        e->mode = selected(spawn_vehicle_source_selector);
        // The path depends on the mode read just before it: source 1 with the name "boat" gives
        // data/vehicles/boat.xml, and source 0 gives data/debris/boat.xml. A missing name box
        // counts as an empty name and leads to the autosave.
        e->text = simulation_debug_vehicle_path(
            spawn_vehicle_name_box != nullptr ? spawn_vehicle_name_box->text : mm_string(), e->mode);
        game_to_logic.push(e);
        break;
    }
    case command::debug_spawn_character: {
        auto* e = new c_event_game_to_logic_debug_spawn_character;
        // A coin toss stands unless the selector gives 1 or 2. A missing selector reads as 0 and
        // so also leaves the choice to chance.
        bool flag = (mm_rand() & 1) != 0;
        const int32_t sex = selected(spawn_character_sex_selector);
        if (sex == 1)
            flag = true;
        else if (sex == 2)
            flag = false;
        e->flag = flag ? 1 : 0;
        e->outfit = selected(spawn_character_outfit_selector);
        e->equipment = selected(spawn_character_clothing_selector);
        game_to_logic.push(e);
        break;
    }
    case command::debug_spawn_object: {
        auto* e = new c_event_game_to_logic_debug_spawn_dynamic_object;
        e->object_type = selected(spawn_object_selector);
        // Objects have a number box of their own, and its number is sent as the angle.
        e->angle = box_float(spawn_object_number_box);
        game_to_logic.push(e);
        break;
    }
    case command::debug_spawn_animal: {
        auto* e = new c_event_game_to_logic_debug_spawn_animal;
        e->animal_kind = selected(spawn_animal_selector);
        // This box is shared with the creature, dog, predator and zombie commands, so one typed
        // number serves them all. If it is empty, 0 is sent.
        e->scale = box_float(spawn_number_box);
        game_to_logic.push(e);
        break;
    }
    case command::debug_spawn_creature:
        push_creature(game_to_logic, spawn_creature_selector, spawn_number_box);
        break;
    case command::debug_spawn_dog:
        push_creature(game_to_logic, spawn_dog_selector, spawn_number_box);
        break;
    case command::debug_spawn_predator:
        push_creature(game_to_logic, spawn_predator_selector, spawn_number_box);
        break;
    case command::debug_spawn_zombie:
        push_creature(game_to_logic, spawn_zombie_selector, spawn_number_box);
        break;
    case command::debug_spawn_all_creatures:
        // Queues 103 events, for kinds 0 to 102, each with its own grid place so the creatures do
        // not appear on top of one another. The amount is fixed at 1 and the number box is not
        // read.
        for (int32_t kind = 0; kind < simulation_creature_grid_count; ++kind)
            game_to_logic.push_debug_spawn_creature(kind, simulation_creature_grid_offset(kind), 1.0f);
        break;
    case command::debug_spawn_fish:
        post<c_event_game_to_logic_debug_spawn_fish>(game_to_logic);
        break;
    case command::set_time_morning:
        push_time_of_day(data, 6);
        break;
    case command::set_time_noon:
        push_time_of_day(data, 12);
        break;
    case command::set_time_evening:
        push_time_of_day(data, 18);
        break;
    case command::set_time_midnight:
        push_time_of_day(data, 0);
        break;
    case command::toggle_cinematic_camera:
        post<c_event_game_to_logic_toggle_cinematic_camera>(game_to_logic);
        break;
    case command::toggle_creative_menu:
        if (creative_menu != nullptr)
        {
            // Flips one rule in a copy of the settings and posts it to the logic alone, not
            // through post_settings as the map command does. The menu itself reacts later, when
            // sync_game_to_logic_settings finds the changed rule in a frame.
            game_settings settings = creative_menu->shown_settings();
            settings.game_mode_settings.creative_menu = !settings.game_mode_settings.creative_menu;
            creative_menu->post_settings_to_logic(settings);
        }
        break;
    // The three strengths add to a shake in progress, so pressing light twice is stronger than
    // once: 0.25, then 0.25 + 0.25 - 0.05 = 0.45 if nothing has faded between.
    case command::camera_shake_light:
        add_camera_shake(0.25f, true);
        break;
    case command::camera_shake_medium:
        add_camera_shake(0.5f, true);
        break;
    case command::camera_shake_heavy:
        add_camera_shake(1.0f, true);
        break;
    case command::toggle_network_debug:
        show_network_ui = show_network_ui != 0 ? 0 : 1;
        break;
    // Adding and removing share one event, told apart by the sign of the step.
    case command::debug_damage_raycast_add:
        game_to_logic.push_debug_add_damage_raycast(1);
        break;
    case command::debug_damage_raycast_remove:
        game_to_logic.push_debug_add_damage_raycast(-1);
        break;
    case command::debug_ignite_tree:
        post<c_event_game_to_logic_debug_ignite_tree>(game_to_logic);
        break;
    case command::debug_extinguish_all_trees:
        post<c_event_game_to_logic_debug_extinguish_all_trees>(game_to_logic);
        break;
    case command::recorder_record:
        // Copies the toggle's state instead of flipping the flag, so the two cannot drift apart.
        // Without a toggle recording is off.
        recorder_recording = recorder_record_toggle != nullptr ? recorder_record_toggle->on : 0;
        break;
    case command::recorder_clear:
        // Clear and replay only raise a flag here; the work is left to whoever reads it.
        recorder_clear_requested = 1;
        break;
    case command::recorder_replay:
        // Replay ends any recording. The toggle is switched off as well, or it would go on showing
        // a recording that has stopped.
        recorder_replay_requested = 1;
        recorder_recording = 0;
        if (recorder_record_toggle != nullptr)
            recorder_record_toggle->set_state(false);
        break;
    case command::debug_reload_particles:
        post<c_event_game_to_logic_debug_reload_particles>(game_to_logic);
        break;
    case command::spawn_emp:
        post<c_event_game_to_logic_spawn_emp>(game_to_logic);
        break;
    case command::strike_lightning:
        requests.push(new c_client_to_server_request_strike_lightning);
        break;
    case command::dev_page_general:
    case command::dev_page_render:
    case command::dev_page_ocean:
    case command::dev_page_spawn:
        // The tab index is the distance from the general page, which is tab 0, so the page
        // commands must stay consecutive and in the order of the tabs.
        select_dev_tab(int32_t(code_number - simulation_ui_code(command::dev_page_general)));
        break;
    case command::debug_physics_snapshot:
        post<c_event_game_to_logic_debug_physics_snapshot>(game_to_logic);
        break;
    case command::debug_toggle_scene_pause: {
        // The label tells the scene's state: "||" while it runs.
        const bool running = scene_pause_button == nullptr || scene_pause_button->label.equals_c_string("||");
        auto* e = new c_event_game_to_logic_debug_set_is_scene_paused;
        e->paused = running ? 1 : 0;
        game_to_logic.push(e);
        // The label changes at once, without waiting for the logic to act on the event, so that a
        // second press sends the opposite request.
        if (scene_pause_button != nullptr)
            scene_pause_button->set_label(mm_string(running ? ">" : "||"));
        break;
    }
    case command::debug_scene_step:
        post<c_event_game_to_logic_debug_scene_step>(game_to_logic);
        break;
    // Only asks the logic to leave; photo_mode and its interface are not changed here.
    case command::exit_photo_mode:
        game_to_logic.push_set_is_photo_mode(false);
        break;
    case command::photo_mode_select_page:
        if (menus != nullptr && photo_mode_ui != nullptr)
            menus->show_photo_mode_page(ui.ctx, *photo_mode_ui, menus->get_photo_mode_value(*photo_mode_ui, mm_string()));
        break;
    case command::photo_mode_roll_with_player: {
        // The event is posted even with no photo menu, and then carries the field's own default
        // value.
        auto* e = new c_event_game_to_logic_set_is_roll_with_player;
        if (menus != nullptr && photo_mode_ui != nullptr)
            e->roll_with_player =
                menus->get_photo_mode_value(*photo_mode_ui, mm_string("Roll With Player")) != 0 ? 1 : 0;
        game_to_logic.push(e);
        camera_controller.roll = 0.0f;
        break;
    }
    case command::photo_mode_hide_player: {
        auto* e = new c_event_game_to_logic_set_is_render_player;
        // The menu asks about hiding and the event about showing, so the value is inverted on the
        // next step. With no menu, hide is 0 and the player is drawn.
        const int32_t hide = menus != nullptr && photo_mode_ui != nullptr
                                 ? menus->get_photo_mode_value(*photo_mode_ui, mm_string("Hide Player"))
                                 : 0;
        e->render_player = hide == 0 ? 1 : 0;
        game_to_logic.push(e);
        break;
    }
    case command::photo_mode_logo_position:
        if (menus != nullptr && photo_mode_ui != nullptr)
        {
            // Value 0 comes back with shown false and is still passed on, which is how an earlier
            // logo is taken away.
            const simulation_logo_place place =
                simulation_logo_placement(menus->get_photo_mode_value(*photo_mode_ui, mm_string("Logo")));
            menus->set_photo_mode_logo(ui.ctx, *photo_mode_ui, place.shown, place.anchor, place.x, place.y);
        }
        break;
    case command::photo_mode_logo_colour:
        if (menus != nullptr && photo_mode_ui != nullptr)
            menus->set_photo_mode_logo_color(
                ui.ctx, *photo_mode_ui,
                simulation_logo_color(menus->get_photo_mode_value(*photo_mode_ui, mm_string("Logo Color"))));
        break;
    case command::photo_mode_apply_border:
        if (menus != nullptr && photo_mode_ui != nullptr)
            menus->apply_photo_mode_border(ui.ctx, *photo_mode_ui, ui.width, ui.height);
        break;
    case command::photo_mode_vignette:
        if (menus != nullptr && photo_mode_ui != nullptr)
        {
            // The two detail rows follow the effect's own switch, so they show only while the
            // effect is on. Any value but 0 counts as on.
            const bool shown = menus->get_photo_mode_value(*photo_mode_ui, mm_string("Vignette")) != 0;
            menus->set_photo_mode_row_visible(ui.ctx, *photo_mode_ui, mm_string("Vignette Distance"), shown);
            menus->set_photo_mode_row_visible(ui.ctx, *photo_mode_ui, mm_string("Vignette Strength"), shown);
        }
        break;
    case command::photo_mode_film_grain:
        // Here the strength row shows for the value 1 only, a stricter test than the vignette's.
        if (menus != nullptr && photo_mode_ui != nullptr)
            menus->set_photo_mode_row_visible(
                ui.ctx, *photo_mode_ui, mm_string("Film Grain Strength"),
                menus->get_photo_mode_value(*photo_mode_ui, mm_string("Film Grain")) == 1);
        break;
    case command::clear_radiation:
        post<c_event_game_to_logic_clear_radiation>(game_to_logic);
        break;
    case command::debug_give_misc:
        // The misc float and int boxes also supply the weapon, equipment and outfit commands
        // below; only the selector differs between them.
        push_give(game_to_logic, selected(give_misc_selector), box_float(give_misc_float_box),
                  box_int(give_misc_int_box));
        break;
    case command::debug_give_mineral:
        // Minerals share one item type, so the selected mineral travels as the extra number and
        // the value is a plain 0.
        push_give(game_to_logic, 28, 0.0f, selected(give_mineral_selector));
        break;
    case command::debug_give_weapon:
        push_give(game_to_logic, selected(give_weapon_selector), box_float(give_misc_float_box),
                  box_int(give_misc_int_box));
        break;
    case command::debug_give_equipment:
        push_give(game_to_logic, selected(give_equipment_selector), box_float(give_misc_float_box),
                  box_int(give_misc_int_box));
        break;
    case command::debug_give_outfit:
        push_give(game_to_logic, selected(give_outfit_selector), box_float(give_misc_float_box),
                  box_int(give_misc_int_box));
        break;
    case command::debug_toggle_render:
        render_debug = render_debug != 0 ? 0 : 1;
        break;
    case command::debug_toggle_component_type: {
        const int32_t type = selected(debug_component_selector);
        // The sign is tested before the conversion, because a negative number turned unsigned
        // would be huge. The second test keeps the index inside the flag array. A missing selector
        // reads as 0 and so flips the first entry.
        if (type >= 0 && uint32_t(type) < component_debug_flags.size())
        {
            // Must be a reference: with a copy the flip below would be lost.
            uint8_t& flag = component_debug_flags.get(uint32_t(type));
            flag = flag != 0 ? 0 : 1;
        }
        break;
    }
    // The three commands set fixed speeds and do not build on one another, so pressing the same
    // one again changes nothing further.
    case command::set_drill_speed_1:
        game_to_logic.push_set_drill_speed(1.0f);
        break;
    case command::set_drill_speed_5:
        game_to_logic.push_set_drill_speed(5.0f);
        break;
    case command::set_drill_speed_10:
        game_to_logic.push_set_drill_speed(10.0f);
        break;
    case command::spawn_oil_spill:
        post<c_event_game_to_logic_oil_spill>(game_to_logic);
        break;
    // Does nothing on purpose, but needs its case: the switch has no default, and the compiler
    // would report the command as left out.
    case command::photo_mode_colour_mode:
        break;
    }
}
