#include "engine/audio/mm_sound_buffer.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_rich_presence.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/session_spawn_position.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/services/product_info.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/session/states/c_game_state_character_editor.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_network_debug.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/world/scene/c_scene.h"

#include <cinttypes>
#include <cstdio>

namespace
{
constexpr uint32_t anchor_centre = 4;

void load_sound(mm_file_system& files, c_audio_sound& sound, const char* file)
{
    sound.file_name = mm_string(file);
    sound.buffer = audio_load_sound_buffer(files, mm_file_path(mm_file_root_rom, sound.file_name));
}

}

void c_application_state_game::update_server_data(c_application_data& data, uint64_t now_ns)
{
    const uint32_t players = counted_players.load(std::memory_order_relaxed);
    if (network_session_is_open() && network_is_server() && server_data_timing.due(now_ns, players))
    {
        publish_server_data(data);
        server_data_timing.published(now_ns, players);
    }
}

void c_application_state_game::publish_server_data(c_application_data& data)
{
    // Only a host describes a server: a client's description would list it among the
    // friends' games as a server of its own.
    if (!network_is_server())
    {
        steam_set_rich_presence("server_data", "");
        return;
    }
    const mm_network_api& session = data.network;
    const uint32_t players = counted_players.load(std::memory_order_relaxed);
    char text[64];
    std::snprintf(text, sizeof(text), "%u %u %u %u", players, session.player_limit,
                  session.password.empty() ? 0u : 1u, uint32_t(data.custom_game.world_seed));
    steam_set_rich_presence("server_data", text);
    // The server list shows a hosted game with the tags it reads: version, content, tick rate.
    uint32_t tick_rate = 0;
    {
        mm_ticket_lock_guard guard(&tick_rate_lock);
        tick_rate = tick_rate_setting;
    }
    steam_server_listing listing;
    listing.name = steam_get_persona_name().c_str();
    listing.game_tags = std::string(product_version) + "-" + std::to_string(world_content_flags_get()) + "-" +
                        std::to_string(tick_rate);
    listing.players = int32_t(players);
    listing.max_players = int32_t(session.player_limit);
    listing.password = !session.password.empty();
    steam_set_server_listing(listing);
}

void c_application_state_game::publish_rich_presence(c_application_data& data)
{
    if (!network_session_is_open())
    {
        steam_clear_rich_presence();
        return;
    }
    // Before the first tick, while no logic thread runs.
    counted_players.store(data.network.count_counted_peers(), std::memory_order_relaxed);
    char connect[48];
    std::snprintf(connect, sizeof(connect), "+connect %" PRIu64, data.network.server_steam_id);
    steam_set_rich_presence("connect", connect);
    publish_server_data(data);
}

void c_application_state_game::load(mm_platform& platform, c_application_data& data)
{
    mm_file_system& files = platform.file_system;
    load_seed = calendar_seconds();
    mm_srand(load_seed);

    thread.state = this;
    thread.platform = &platform;
    thread.data = &data;
    for (uint8_t& flag : session_flags)
        flag = 0;
    render_ui = true;
    data.in_game = true;
    data.infinite_money = game_settings_get_game_mode_settings().infinite_money;
    data.in_vehicle_editor = false;
    data.session_open = network_session_is_open();

    publish_rich_presence(data);
    persona_name = steam_get_persona_name();

    scene_start_settings settings;
    settings.world_seed = int32_t(data.custom_game.world_seed);
    settings.wildlife = data.persistent.wildlife;
    settings.master_volume = data.persistent.volume_master;
    scene->start_settings = settings;
    scene->load_resources(platform, resource_events_a, settings);

    ui.ctx.add_sprite(mm_string("slider_bar"), ui.ctx.add_atlas(mm_string("graphics/ui/slider/slider_bar_d.txtr"), 512, 512),
                      16, 496, 236, 260);
    ui.ctx.load_atlas(files, mm_string("graphics/ui/boxes/atlas_box_icon.xml"));
    ui.ctx.load_atlas(files, mm_string("graphics/ui/map/atlas_mapicons.xml"));
    build_ui_sprite_registry(files, ui.ctx);
    ui.init(resource_manager, &platform.audio, data.main_font, data.main_font_texture, data.fixed_width_font,
            data.fixed_width_font_texture);

    // The pause menu over every game state, with the codes of its buttons; the simulation
    // shows its chat box. Its settings view comes with the menus service.
    shown_settings = game_settings_get();
    // The menus service makes the pause menu's settings view, so it is in place first.
    game_states.services.menus = &game_states.menus_service;
    // The pause menu's load view lists the saves of the user folder. The window's size is
    // not read on this thread: the menu takes it in the first frame's UI step.
    game_states.menus_service.file_system = &files;
    pause_menu = static_cast<c_ui_pause_menu_interface*>(ui.add_leaf_child(
        ui.ctx, new c_ui_pause_menu_interface(ui.width, ui.height, pause_menu_codes{}, game_states.services.menus)));
    if (pause_menu->settings_view != nullptr)
        game_states.services.menus->load_pause_menu_settings(platform, ui.ctx, *pause_menu->settings_view, data,
                                                             platform.input.pads);
    c_ui_element_chat_box* chat_box = pause_menu->main_panel != nullptr ? pause_menu->main_panel->chat_box : nullptr;

    // In kind order; the editors come with their subsystems.
    auto* simulation_state = new c_game_state_simulation(resource_events_b, resource_manager, *scene, chat_box);
    simulation_state->calendar_seconds = calendar_seconds;
    simulation_state->tick_resources = &resource_events_a;
    simulation = simulation_state;
    game_states.services.renderer = &game_states.renderer_service;
    // The HUD and the in-game menus make the simulation's panels.
    game_states.services.hud = &game_states.hud_service;
    game_states.services.menus = &game_states.menus_service;
    simulation_state->services = game_states.services;
    simulation_state->logic.renderer = game_states.services.renderer;
    simulation_state->logic.render_extra = &game_states.shared.shared_resources;
    simulation_state->game_to_logic = &game_to_logic;
    // The map screen tells the logic of its opening and closing through the game's queue.
    game_states.hud_service.game_to_logic = &game_to_logic;
    vehicle_editor = new c_game_state_vehicle_editor(resource_events_a, resource_manager, *scene,
                                                     data.persistent.editor_preferences);
    game_states.vehicle_editor_services = std::make_unique<vehicle_editor_microcontroller_services>(
        *vehicle_editor, resource_events_a, resource_manager, data);
    character_editor = new c_game_state_character_editor(resource_events_a, resource_manager, *scene);
    spawning = new c_game_state_spawning(resource_events_b, resource_manager, *scene, simulation_state);
    // The spawning screen's indicator and the wardrobe's panel come from the services.
    static_cast<c_game_state_spawning*>(spawning)->services = game_states.services;
    static_cast<c_game_state_character_editor*>(character_editor)->services = game_states.services;
    mission_editor = new c_game_state_mission_editor(resource_events_b, resource_manager, *scene);
    for (c_game_state* state : {static_cast<c_game_state*>(simulation_state),
                                static_cast<c_game_state*>(vehicle_editor), character_editor,
                                spawning, static_cast<c_game_state*>(mission_editor)})
        game_states.states.push_back(state);
    // The simulation's create sets the session logic up.
    game_states.create_states(platform, resource_events_a, resource_manager, data, scene->audio_environment, *scene,
                              logic_to_game);

    // The rogue-mode end screen over the session, its quit button sending code 11; the panel
    // that covers a multiplayer game while it waits, which the simulation fills from the
    // logic's refresh.
    if (game_states.services.hud != nullptr)
        rogue_end_screen = game_states.services.hud->make_rogue_end_screen(ui.ctx, ui, 11);
    simulation_state->multiplayer_waiting = static_cast<c_ui_pause_menu_multiplayer_waiting*>(
        ui.add_leaf_child(ui.ctx, new c_ui_pause_menu_multiplayer_waiting()));
    refresh_pause_menu_buttons();
    offer_loaded_save_name(data.custom_game.save_name);
    apply_stored_volumes(data);

    game_states.shared.requested = game_state_index_spawning;
    spawn_position = session_spawn_position(scene->tile_layout, game_settings_get_game_mode_settings().base_island);

    load_sound(files, door_open_sound_a, door_open_sound_a_file);
    load_sound(files, door_open_sound_b, door_open_sound_b_file);

    network_debug = static_cast<c_ui_network_debug*>(
        ui.add_leaf_child(ui.ctx, new c_ui_network_debug(0.0f, 0.0f, 2.0f, 1.0f, anchor_centre)));
    network_debug->set_visible(false);
    const mm_string version = mm_string(product_version).concat_c_string(product_version_label_suffix);
    version_label = ui.add_leaf_child(ui.ctx, ui_make_version_label(ui.ctx, version));
    simulation->version_label = version_label;
    renderer_create_materials(renderer, platform, data, resource_manager, data.graphics);
    game_states.renderer_service.attach(&renderer, &game_states.shared.shared_resources);

    resource_events_a.execute_all(resource_manager);
}

void c_application_state_game::offer_loaded_save_name(const mm_string& loaded)
{
    if (loaded.empty() || loaded == mm_string("autosave") || pause_menu == nullptr ||
        pause_menu->save_dialog == nullptr || pause_menu->save_dialog->name_field == nullptr ||
        pause_menu->save_dialog->name_field->content == nullptr)
        return;
    pause_menu->save_dialog->name_field->content->set_text(ui.ctx, loaded);
}

void c_application_state_game::unload(mm_platform& platform, c_application_data& data)
{
    if (logic_thread_running)
        stop_logic_thread();

    scene->audio_environment.stop_all(platform.file_system);
    scene->positional_audio.stop_all();

    // The GPU work of the world's last render batch runs before the world's resources go.
    if (simulation != nullptr)
        simulation->adopt_render_batch();

    c_game_state_switch& context = game_states.shared;
    if (game_states.active_state != nullptr)
        game_states.active_state->leave(platform, data, context);
    for (c_game_state* state : game_states.states)
        if (state != nullptr)
            state->destroy_ui(platform, data);

    // Nothing draws through the renderer once its resources go.
    game_states.renderer_service.attach(nullptr, nullptr);
    game_states.shared.shared_resources.release(resource_events_a);
    scene->release_resources(resource_events_a);
    ui.release_resources();
    pause_menu = nullptr;
    network_debug = nullptr;
    version_label = nullptr;
    rogue_end_screen = nullptr;
    if (simulation != nullptr)
    {
        simulation->version_label = nullptr;
        simulation->multiplayer_waiting = nullptr;
    }

    steam_clear_rich_presence();
    data.network.disconnect();

    if (load_requested)
    {
        // A save loaded from the pause menu: the next session starts as a single-player host.
        network_set_is_server(true);
        network_set_session_is_open(false);
        data.network.start_server();
        data.network.start_local();
    }
}
