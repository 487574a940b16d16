/*
 * Builds the playable world's state, resets it around each showing and takes it apart again.
 * Create fills the UI context with sprites first, then builds the HUD, menus, panels and map from
 * them, and sets up the session logic on the same scene. Enter and leave bracket each showing:
 * they clear input and held actions, and whatever the host must know is pushed to the network's
 * outgoing requests. Destroy_ui has to run while the resource manager still lives; the destructor
 * then frees what is left.
 */
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/performance_report.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/draw/mm_ui_atlas_description.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/services/c_application_data.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/vehicle/components/button/c_ui_button_keypad_input.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/scene/c_scene.h"


// Only stores pointers and clears the input; nothing is built until create, which leaves room to
// set `services`, `tick_resources` and `game_to_logic` in between. The arguments stay the
// caller's: the destructor deletes none of them, so they have to outlive the state.
c_game_state_simulation::c_game_state_simulation(c_resource_manager_deferred& deferred_resources,
                                                 mm_resource_manager& resources, c_scene& scene,
                                                 c_ui_element_chat_box* chat_box_in)
    : resource_manager_deferred(&deferred_resources), resource_manager(&resources), logic(&scene),
      chat_box(chat_box_in)
{
    input.clear();
}

// After destroy_ui the map and its picture are already null and their deletes do nothing; for a
// state that never went through destroy_ui they are freed here. The render batch is freed here in
// both cases. A handle whose manager is null was never requested and is skipped.
c_game_state_simulation::~c_game_state_simulation()
{
    delete map_render_data;
    map_render_data = nullptr;
    delete render_batch;
    render_batch = nullptr;
    delete map;
    map = nullptr;
    // The two handles go back through the queue that made them, which outlives the states.
    for (c_resource_handle* handle : {&tiny_font_texture, &map_icon_atlas})
        if (handle->manager != nullptr)
            handle->manager->destroy_object(*handle);
}

void c_game_state_simulation::create(mm_platform& platform, mm_resource_manager& resources,
                                     c_application_data& data, c_audio_environment_manager& audio_environment,
                                     c_scene& scene, c_event_logic_to_game_queue& logic_to_game)
{
    // This thread's generator; the main thread's is seeded with the same time at the
    // first enter, since each thread draws from its own.
    random_seed = calendar_seconds();
    // The seed is kept in `random_seed` because enter, on the other thread, needs the same value
    // later.
    mm_srand(random_seed);

    mm_ui_context& ctx = ui.ctx;
    build_ui_sprite_registry(platform.file_system, ctx);

    application_data = &data;
    component_debug_flags.clear();
    // Gives each component type a zero flag at its own index, 0 to 59. Clearing the queue first
    // keeps the count at 60 instead of appending to older entries.
    for (uint32_t i = 0; i < component_type_count; ++i)
        component_debug_flags.push_back(0);
    debug_vehicles_selected = 0;
    creative_menu_open = 0;
    debug_vehicle_id = -1;
    for (uint8_t* held : {&sprint_held, &trim_held, &emote_wheel_held, &quick_chat_held, &labels_detailed_held,
                          &voice_chat_held, &zoom_held, &mouse_look_held})
        *held = 0;
    voice_chat_active = 0;
    // The member's default is 0, so the HUD counts as off until create has come this far.
    hud_enabled = 1;
    show_network_ui = 0;
    seat_overlay_active = 0;
    debug_render_flags = 0;
    photo_ui_hidden = 0;
    input_from_gamepad = 0;
    // All three: the first synchronisation sends only what changed since the session began.
    last_synced_settings[0] = data.graphics.view_distance;
    last_synced_settings[1] = uint32_t(data.graphics.tree_quality);
    last_synced_settings[2] = uint32_t(data.graphics.monitor_quality);

    // Requests a and c go to the deferred queue; the rest are pages of the UI context.
    resource_manager_deferred->create_object_texture(mm_string("graphics/fonts/tiny_0.txtr"), tiny_font_texture, 0);
    ctx.add_sprite(mm_string("logo"), ctx.add_atlas(mm_string("graphics/ui/logo_d.txtr"), 512, 512), 0, 512, 0, 512);
    resource_manager_deferred->create_object_atlas<mm_ui_atlas_description>(
        platform.file_system, mm_string("graphics/ui/map/atlas_mapicons.xml"), map_icon_atlas);
    // The same atlas goes to two holders: the request above fills `map_icon_atlas`, which the
    // destructor gives back, while this call makes it part of the UI context.
    ctx.load_atlas(platform.file_system, mm_string("graphics/ui/map/atlas_mapicons.xml"));
    // The last four numbers are two ranges, start and end: 16 to 496 across and 236 to 260 down, a
    // strip of 480 by 24 from the 512 by 512 page. The logo and the checkbox take their whole page
    // instead.
    ctx.add_sprite(mm_string("slider_bar"), ctx.add_atlas(mm_string("graphics/ui/slider/slider_bar_d.txtr"), 512, 512),
                   16, 496, 236, 260);
    ctx.load_atlas(platform.file_system, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    ctx.add_sprite(mm_string("checkbox_empty"),
                   ctx.add_atlas(mm_string("graphics/ui/checkbox_empty_d.txtr"), 128, 128), 0, 128, 0, 128);

    ui.init(resources, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);

    build_hud(ctx, scene);
    build_creative_menu(ctx, scene);

    build_dev_panels(platform, resources);

    // The map is the HUD's: made and set up through its service.
    if (services.hud != nullptr)
    {
        // Without a HUD service, or when it returns null, `map` stays null and the later steps
        // skip it. The map keeps `this` for its notification callback, so the state must stay at
        // its address for as long as the map lives.
        map = services.hud->make_map(0.1f, 0.1f, 0.2f, 0.2f);
        if (map != nullptr)
            services.hud->init_map(*map, platform, resources, *resource_manager_deferred, data, audio_environment,
                                   data.main_font, data.main_font_texture, &on_map_notification, this);
    }

    build_title_banner(ctx);

    // The logic's queue is picked at this call, so `tick_resources` has to be set before create;
    // otherwise the logic is set up with the state's own queue.
    logic.setup(platform, data.network, data, tick_resources != nullptr ? *tick_resources : *resource_manager_deferred,
                logic_to_game);

    // Copies the scene's current weather overrides into the controls, so the menu opens on the
    // values in force. It needs the menu built above.
    if (creative_menu != nullptr)
        creative_menu->set_initial_values(scene.weather.override_fog_factor, scene.weather.override_rain_factor, ctx,
                                          scene.weather.override_wind_factor, scene.weather.override_wind_dir);

    if (services.hud != nullptr && map != nullptr)
        services.hud->build_research_buttons(*map, scene.components);

    if (services.hud != nullptr)
        sleep_menu = services.hud->make_sleep_menu(ctx, ui, 0.0f, 0.05f, 1.7f, 0.16f, 7);
    // Starts black with alpha 0, so it is in place but invisible. Unlike the two menus it is not
    // hidden, and raising its alpha is enough to darken the view.
    fade_overlay = static_cast<mm_ui_element_graphic*>(
        ui.add_leaf_child(ctx, new mm_ui_element_graphic(0.0f, 0.0f, 1000.0f, 1000.0f, 4, mm_color8{0, 0, 0, 0})));
    if (services.hud != nullptr)
        incapacitated_menu = services.hud->make_incapacitated_menu(ctx, ui, 0.0f, 0.05f, 0.84f, 0.28f, 4);
    // Either entry is null when there is no HUD service, hence the check.
    for (mm_ui_element* menu : {sleep_menu, incapacitated_menu})
        if (menu != nullptr)
            menu->set_visible(false);
}

// Static, since the map takes a plain function pointer, which cannot carry an object. `user` must
// be the pointer given to init_map, as the cast back is unchecked.
void c_game_state_simulation::on_map_notification(void* user, int32_t kind)
{
    static_cast<c_game_state_simulation*>(user)->on_notification_style(kind);
}

void c_game_state_simulation::destroy_ui(mm_platform& platform, c_application_data& data)
{
    (void)data;
    user_directory_delete(platform.file_system, mm_string("working"));
    ui.release_resources();
    // The developer panels give their text meshes back while the resource manager still
    // holds them: the state is deleted only after the manager has freed everything.
    dev_ui.children.clear();
    // The map's UI gives its meshes back the same way, and so do the map's labels and the
    // monitors' replay.
    delete map;
    map = nullptr;
    delete map_render_data;
    map_render_data = nullptr;
    // The flag tells whether a frame ever made the replay's resources. Clearing it afterwards
    // keeps a second call from releasing them twice.
    if (screen_renderer_made != 0 && resource_manager != nullptr)
        screen_renderer.release(*resource_manager);
    screen_renderer_made = 0;
    if (resource_manager != nullptr)
    {
        // Both scratch buffers are made on the first frame, so a state that was never drawn has
        // null here.
        if (textured_vertices != nullptr)
            resource_manager->release_buffer(textured_vertices);
        if (plain_vertices != nullptr)
            resource_manager->release_buffer(plain_vertices);
        textured_material.release_program(*resource_manager);
        plain_material.release_program(*resource_manager);
    }
    textured_vertices = nullptr;
    plain_vertices = nullptr;
}

// Runs at every showing, not just the first, so anything placed here must bear repeating. What may
// happen once only, such as the seeding, needs a flag of its own.
void c_game_state_simulation::enter(mm_platform& platform, c_application_data& data,
                                    c_game_state_switch& game_state_switch)
{
    if (main_thread_seeded == 0)
    {
        // Create ran on the loading worker, so its seeding did not reach this thread. Seeding once
        // means that coming back from another state continues the random sequence instead of
        // replaying it.
        mm_srand(random_seed);
        main_thread_seeded = 1;
    }

    // Input queued under the previous state must not act on the world. The held flags go too: a
    // sprint key released while another state was showing sends no release here, and sprint would
    // stay on.
    platform.clear_input_events();
    input = c_input_state{};
    for (uint8_t* held : {&sprint_held, &trim_held, &emote_wheel_held, &quick_chat_held, &labels_detailed_held,
                          &voice_chat_held, &zoom_held, &mouse_look_held})
        *held = 0;
    voice_chat_active = 0;
    photo_ui_hidden = 0;
    input_from_gamepad = 0;

    // Has to come before the editor check below, which reads it to decide whether to save.
    logic.no_save_on_entry = data.persistent.autosave_disabled ? 1 : 0;

    c_scene& scene = *logic.scene;
    scene.components.apply_unlocks_and_rebuild(scene.career);

    // Back from an editor: the world is saved and the host tells this peer the time.
    const int32_t previous = game_state_switch.current;
    // While enter runs, `current` still names the state being left, which is how the return from
    // an editor is recognised.
    if (previous == game_state_index_vehicle_editor || previous == game_state_index_character_editor ||
        previous == game_state_index_mission_editor)
    {
        // With autosave disabled the save is skipped, but the time request below is still sent.
        if (logic.no_save_on_entry == 0)
            logic.save_requested = 1;
        data.network.outgoing_requests.push(new c_client_to_server_request_update_time_of_day);
    }

    // A benchmark session measures itself while this state shows.
    if (data.custom_game.benchmark != 0)
        write_performance_report(*this, platform, data);
}

// Undoes what the player was in the middle of, since no release event will reach this state once
// another one is showing. The seat, the held blocks and the pending interaction are each let go on
// their own, and each may be absent.
void c_game_state_simulation::leave(mm_platform& platform, c_application_data& data,
                                    c_game_state_switch& game_state_switch)
{
    (void)platform, (void)data, (void)game_state_switch;
    c_scene& scene = *logic.scene;

    if (c_scene_object_character* character = scene.get_focus_character())
        if (character->seat != nullptr)
            character_leave_seat(scene.physics, *character);

    // Held blocks let go; an interactable held down is let go on the host as its release
    // would have done.
    for (c_scene_vehicle_component_base** held : {&logic.held_button, &logic.held_button_alt})
    {
        // A held component that is not dynamic has no input to clear; its pointer is dropped all
        // the same, so that no stale component is kept while the world changes elsewhere.
        if (*held != nullptr)
            if (c_scene_vehicle_component_dynamic_base* dynamic = (*held)->as_dynamic())
                dynamic->clear_input();
        *held = nullptr;
    }
    // Start and release come in pairs on the host. If a press on object 42 is pending, this sends
    // 42 with `is_start` false; clearing the flag afterwards keeps a second leave from sending
    // another release.
    if (logic.pending_interactable != 0)
    {
        auto* request = new c_client_to_server_request_use_interactable;
        request->object_id = logic.pending_interactable_id;
        request->is_start = false;
        data.network.outgoing_requests.push(request);
        logic.pending_interactable = 0;
    }
    logic.interact_held = 0;
    logic.interact_alt_held = 0;
    logic.use_held = 0;

    if (keypad_input != nullptr)
        keypad_input->hide(ui.ctx);

    if (component_tooltip != nullptr && component_tooltip->shown)
        component_tooltip->hide(false);

    for (c_ui_element_circle* cursor : {cursor_highlight_ring, cursor_highlight_dot})
        if (cursor != nullptr)
            cursor->set_visible(false);

    // The benchmark's report is complete.
    if (data.custom_game.benchmark != 0)
        finish_performance_report(*this, data);
}

void c_game_state_simulation::build_title_banner(mm_ui_context& ctx)
{
    // The y value is the top edge and the height runs downwards: from -0.05 by 0.15 to -0.2. That
    // covers both text bands, -0.1 to -0.15 and -0.15 to -0.2, with 0.05 to spare above. Move a
    // band and this box has to follow.
    title_background = static_cast<c_ui_element_rectangle*>(ui.add_leaf_child(
        ctx, new c_ui_element_rectangle(0.0f, -0.05f, 1.5f, 0.15f, 1, mm_color8{22, 22, 20, 235})));
    // The status line is centred in the band from -0.1 to -0.15, the path in the one below,
    // so that neither is drawn over the other.
    title_text = static_cast<mm_ui_element_text*>(ui.add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, -0.1f, 1.5f, 0.05f, 1, mm_color8{230, 230, 230, 255}, mm_string(), 4,
                                    0.0005f, 0.8f)));
    subtitle_text = static_cast<mm_ui_element_text*>(ui.add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, -0.15f, 1.5f, 0.05f, 1, mm_color8{230, 230, 230, 255}, mm_string(), 4,
                                    0.00035f, 0.7f)));
    // The casts are needed because a braced list in a range loop must have a single element type.
    // No null check here: all three were made just above.
    for (mm_ui_element* banner : {static_cast<mm_ui_element*>(title_background), static_cast<mm_ui_element*>(title_text),
                                  static_cast<mm_ui_element*>(subtitle_text)})
        banner->set_visible(false);
}
