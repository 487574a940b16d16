#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_voice_capture.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_resource_target.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/game/c_application_state_game.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/app/game/save_copy_task.h"
#include "game/app/game/session_input_bindings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_simulation_paused.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_notification.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_spawning.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/ui/c_ui_element_chat_box.h"
#include "game/session/ui/c_ui_element_save_game_dialog.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_main_panel.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/ui/hud/c_ui_element_rogue_mode_end_screen.h"
#include "game/world/saving/c_game_save_thread_task.h"
#include "game/world/scene/c_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "engine/foundation/math/mm_mat4_f64.h"

// The in-game panels through the running game's services.
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_incapacitated_timer.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_death_screen.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_is_in_bed.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/ui/hud/c_ui_element_incapacitated_menu.h"
#include "game/ui/hud/c_ui_element_sleep_menu.h"
#include "game/ui/overlays/c_ui_driving_controls.h"
#include "game/ui/overlays/c_ui_photo_mode.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "support/document_text.h"

#include "support/gl/gl_context.h"
#include "support/host_flag.h"
#include "support/posted_audio_volumes.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The frame's clock: each frame moves it one logic step on, so a tick on the main thread
// runs exactly one server update; each read moves it a millisecond, so the logic thread's
// wait for its next iteration ends.
std::atomic<uint32_t> session_frame_now{500000};
uint32_t session_frame_clock()
{
    return session_frame_now.fetch_add(1) + 1;
}

// A map the frame asks about: open, asking for a picture, taking the input; it notes toggles.
class session_frame_map final : public c_mission_map_base
{
public:
    void notify(const mm_string&, const mm_string&, int32_t) override {}
    void notify_reward(const mm_queue<mission_reward_record>&) override {}
    bool is_open() const override { return open; }
    void toggle(c_application_data&, c_event_game_to_logic_queue&) override
    {
        open = !open;
        ++toggles;
    }
    void close(c_application_data&, c_event_game_to_logic_queue&) override { open = false; }
    bool wants_synchronous_render() const override { return synchronous; }
    bool blocks_input() const override { return panel; }

    bool open = false;
    bool synchronous = false;
    bool panel = false;
    int toggles = 0;
};

// The load screen's choice, as the menus service would give it.
class session_frame_menus final : public c_game_state_menus
{
public:
    c_ui_element_file_thumbnail* get_pause_menu_selected_save(c_ui_element_composite_ext&) override
    {
        return selected;
    }
    void refresh_pause_menu_load_view(mm_ui_context&, c_ui_element_composite_ext&) override { ++refreshes; }
    c_ui_element_file_thumbnail* selected = nullptr;
    uint32_t refreshes = 0;
};

// A GPU request that only notes that it ran.
class session_frame_noted_request final : public c_resource_manager_deferred::event
{
public:
    session_frame_noted_request(std::vector<int>& ran_in, int id_in) : event(nullptr), ran(ran_in), id(id_in) {}
    void execute(mm_resource_manager&, c_resource_manager_deferred&) override { ran.push_back(id); }

private:
    std::vector<int>& ran;
    int id;
};

std::string read_whole_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under `a` has an equal file under `b`, and the other way round.
bool folders_equal(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::vector<std::string> names_a;
    std::vector<std::string> names_b;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(a))
        if (entry.is_regular_file())
            names_a.push_back(std::filesystem::relative(entry.path(), a).string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(b))
        if (entry.is_regular_file())
            names_b.push_back(std::filesystem::relative(entry.path(), b).string());
    std::sort(names_a.begin(), names_a.end());
    std::sort(names_b.begin(), names_b.end());
    if (names_a != names_b || names_a.empty())
        return false;
    for (const std::string& name : names_a)
        if (read_whole_file(a / name) != read_whole_file(b / name))
            return false;
    return true;
}

// A new single-player game on the generated world, loaded on a worker as the application
// does, in a temporary user folder, with the simulation shown. Loading is most of a test's
// time, so the tests of this file share one game; the frame creates the GPU resources load
// queued, so it runs on the process's GL context.
struct session_frame_game
{
    host_flag host{true};
    session_open_flag open{false};
    test_temp_folder user_folder;
    test_scoped_env user_dir{"TIDEHOLLOW_USER_DIR", user_folder.path()};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    bool loaded = false;
    bool ready = false;
    session_frame_map* map = nullptr;
    c_game_state* character_editor = nullptr;
    c_game_state* spawning = nullptr;
    // What the tests change and each test starts from again, as the load left it.
    c_game_state* shown = nullptr;
    int32_t spawning_phase = 0;
    mm_string resume_save_name;
    mm_string custom_save_name;
    uint32_t save_name_length = 0;
    float ui_scale = 0.0f;
    // The window as the load left it; the world-lighting test draws into the test's 64 x 64.
    int32_t window_size[2] = {};
    uint32_t framebuffer_size[2] = {};
    float aspect = 1.0f;
};

class session_frame : public gl_test
{
protected:
    static void SetUpTestSuite()
    {
        game = new session_frame_game;
        ASSERT_EQ(gl_test_context_error(), "");
        mm_platform& platform = game->platform;
        c_application_data& data = game->data;
        c_application_state_game& state = game->state;
        localisation_register_builtin_texts(platform.file_system);
        localisation_reset_to_builtin(platform.file_system);
        ASSERT_TRUE(steam_api_init());
        data.font_resource_manager = &state.resource_manager;
        data.build_fonts(platform);
        steam_test_reset_voice();
        game_settings_get().reset(false);
        data.custom_game.world_seed = 1214;
        data.network.start_network();
        data.network.start_server();
        data.network.start_local();
        state.scene->workshop_wait_limit_ms = 500;
        state.clock = session_frame_clock;
        state.activate(platform, data);
        std::thread worker([&] { state.load(platform, data); });
        worker.join();
        game->loaded = true;
        state.switch_game_state(platform, data);
        state.game_states.shared.requested = game_state_index_simulation;
        state.switch_game_state(platform, data);
        ASSERT_NE(state.pause_menu, nullptr);
        ASSERT_TRUE(state.logic_thread_running);
        {
            // The logic thread already runs and reads these slots when the host's events arrive.
            mm_ticket_lock_guard hold(&state.thread.logic_lock);
            // A new player is sent to the wardrobe and the spawning screen by the welcome: here
            // the world view stays.
            game->character_editor = state.game_states.states.get(game_state_index_character_editor);
            state.game_states.states.get(game_state_index_character_editor) = nullptr;
            game->spawning = state.game_states.states.get(game_state_index_spawning);
            state.game_states.states.get(game_state_index_spawning) = nullptr;
            game->map = new session_frame_map;
            // The HUD's map screen gives way to the test's map.
            delete state.simulation->map;
            state.simulation->map = game->map;
        }
        game->resume_save_name = data.persistent.resume_save_name;
        game->custom_save_name = data.custom_game.save_name;
        game->save_name_length = state.pause_menu->save_dialog->name_field->content->max_length;
        game->ui_scale = platform.ui_scale;
        game->window_size[0] = platform.window_width;
        game->window_size[1] = platform.window_height;
        game->framebuffer_size[0] = platform.framebuffer_width;
        game->framebuffer_size[1] = platform.framebuffer_height;
        game->aspect = platform.aspect;
        game->shown = state.game_states.active_state;
        game->spawning_phase = static_cast<c_game_state_spawning*>(state.spawning)->phase;
        // Each test starts the thread again.
        state.stop_logic_thread();
        game->ready = true;
    }
    static void TearDownTestSuite()
    {
        mm_platform& platform = game->platform;
        c_application_data& data = game->data;
        c_application_state_game& state = game->state;
        if (game->loaded)
        {
            if (state.logic_thread_running)
                state.stop_logic_thread();
            state.game_states.states.get(game_state_index_character_editor) = game->character_editor;
            state.game_states.states.get(game_state_index_spawning) = game->spawning;
            std::thread worker([&] { state.unload(platform, data); });
            worker.join();
            state.after_unload();
        }
        data.network.disconnect();
        data.network.shutdown();
        game_settings_get().reset(false);
        steam_test_reset_voice();
        steam_api_shutdown();
        delete game;
        game = nullptr;
    }

    // Each test starts from the loaded game with its thread running: what the tests change
    // is put back first, with the thread stopped.
    void SetUp() override
    {
        gl_test::SetUp();
        ASSERT_TRUE(game->ready);
        map->open = false;
        map->synchronous = false;
        map->panel = false;
        map->toggles = 0;
        close_pause_menu_at_once();
        type_save_name("");
        state.pause_menu->save_dialog->name_field->content->max_length = game->save_name_length;
        state.pause_menu->menus = nullptr;
        state.pause_menu->load_view = nullptr;
        state.pending_chat.clear();
        state.voice_packets.clear();
        state.load_requested = false;
        state.game_states.shared.requested = game_state_index_simulation;
        state.game_states.active_state = game->shown;
        static_cast<c_game_state_spawning*>(state.spawning)->phase = game->spawning_phase;
        state.simulation->photo_mode = 0;
        state.simulation->creative_menu_open = 0;
        state.simulation->voice_chat_held = 0;
        state.simulation->first_person_view = 0;
        state.simulation->first_person_look = 0;
        if (state.simulation->multiplayer_waiting != nullptr)
            state.simulation->multiplayer_waiting->shown = 0;
        state.scene->career.rogue_mode_save = mm_string();
        state.scene->editor_removals.object_ids.clear();
        game_settings_get().difficulty_settings.rogue_mode = false;
        state.shown_settings.difficulty_settings.rogue_mode = false;
        data.requested_state_kind = application_state_none;
        data.leave_game = false;
        data.custom_game.benchmark = 0;
        data.persistent.resume_save_name = game->resume_save_name;
        data.custom_game.save_name = game->custom_save_name;
        platform.ui_scale = game->ui_scale;
        platform.window_width = game->window_size[0];
        platform.window_height = game->window_size[1];
        platform.framebuffer_width = game->framebuffer_size[0];
        platform.framebuffer_height = game->framebuffer_size[1];
        platform.aspect = game->aspect;
        steam_test_reset_voice();
        std::filesystem::remove_all(user_path("saves"));
        state.use_logic_thread = true;
        state.start_logic_thread();
    }
    void TearDown() override
    {
        if (game->ready)
        {
            wait_for_saves();
            if (state.logic_thread_running)
                state.stop_logic_thread();
        }
        gl_test::TearDown();
    }

    void frame()
    {
        session_frame_now += 17;
        state.update(platform, data);
    }
    // The thread stopped for good: every frame ticks the world here.
    void tick_on_this_thread()
    {
        state.use_logic_thread = false;
        state.stop_logic_thread();
    }
    // The pause menu closed and faded out, so that no test draws the last one's backdrop.
    void close_pause_menu_at_once()
    {
        state.show_pause_screen(data, pause_menu_view_closed);
        state.ui.clock_ms = session_frame_clock;
        for (int i = 0; i < 40; ++i)
        {
            session_frame_now += 17;
            state.ui.update(platform);
        }
        state.ui.commands.clear();
        state.ui.clock_ms = get_time_ms;
    }
    // UI steps of the session on the frame's clock (the test's own UI clock).
    void ui_steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            session_frame_now += 17;
            state.update_ui(platform, data);
        }
    }
    // A window of the given size; the root and the menu take it in the next UI step.
    void window(int32_t width, int32_t height)
    {
        platform.window_width = width;
        platform.window_height = height;
        platform.framebuffer_width = uint32_t(width);
        platform.framebuffer_height = uint32_t(height);
        platform.aspect = float(width) / float(height);
    }
    void press(e_key_code key) { state.on_key(platform, data, key, 1); }
    void release(e_key_code key) { state.on_key(platform, data, key, 0); }
    void command(uint32_t code) { state.handle_ui_command(platform, data, code); }
    void type_save_name(const char* text)
    {
        state.pause_menu->save_dialog->name_field->content->set_text(state.ui.ctx, mm_string(text));
    }
    // The posts of the game-to-logic queue of one kind since the last call, others dropped.
    template <class event_t>
    std::vector<uint8_t> posts(uint8_t event_t::* field)
    {
        std::vector<uint8_t> values;
        c_event_game_to_logic* event = nullptr;
        while (state.game_to_logic.try_pop(event))
            if (event->get_type() == event_t::event_kind)
                values.push_back(static_cast<event_t*>(event)->*field);
        delete event;
        return values;
    }
    // The notifications titled "SAVE FAILED" waiting for the main thread, others dropped.
    int failed_save_notifications()
    {
        int count = 0;
        c_event_logic_to_game* event = nullptr;
        while (state.logic_to_game.try_pop(event))
            if (event->get_type() == c_event_logic_to_game_notification::event_kind &&
                static_cast<c_event_logic_to_game_notification*>(event)->title == mm_string("SAVE FAILED"))
                ++count;
        delete event;
        return count;
    }
    std::filesystem::path user_path(const char* relative) const
    {
        return std::filesystem::path(user_folder.path()) / relative;
    }
    // Frames until the world's clock has moved on.
    void until_the_world_moves()
    {
        const uint32_t before = state.scene->clock.total_ticks;
        for (int i = 0; i < 200 && state.scene->clock.total_ticks == before; ++i)
            frame();
        ASSERT_NE(state.scene->clock.total_ticks, before);
    }
    void wait_for_saves()
    {
        if (state.simulation->logic.save_task != nullptr)
            state.simulation->logic.save_task->wait_until_idle();
        if (state.save_copy != nullptr)
            state.save_copy->wait_until_idle();
    }

    static session_frame_game* game;
    mm_platform& platform = game->platform;
    c_application_data& data = game->data;
    c_application_state_game& state = game->state;
    session_frame_map*& map = game->map;
    const test_temp_folder& user_folder = game->user_folder;
};

session_frame_game* session_frame::game = nullptr;

TEST_F(session_frame, the_map_stops_the_thread_and_each_frame_ticks_the_world_once)
{
    map->open = true;
    frame();
    EXPECT_FALSE(state.logic_thread_running);
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t before = data.network.network_tick;
        frame();
        EXPECT_EQ(data.network.network_tick, before + 1);
        EXPECT_FALSE(state.logic_thread_running);
    }
    map->open = false;
    frame();
    EXPECT_TRUE(state.logic_thread_running);

    // A render while the map wants a picture drawn stops the thread for that render only.
    map->synchronous = true;
    state.render(platform, data);
    EXPECT_TRUE(state.logic_thread_running);
    EXPECT_TRUE(state.thread.running);
    // With the map open the thread stays stopped through a synchronous render.
    map->open = true;
    frame();
    state.render(platform, data);
    EXPECT_FALSE(state.logic_thread_running);
}

// The GPU work the logic asked for travels with the batch it published last; stopping the
// thread runs it then, before another state shows, not when the world is next drawn.
TEST_F(session_frame, stopping_the_thread_runs_the_gpu_work_of_the_last_published_batch)
{
    ASSERT_TRUE(state.logic_thread_running);
    std::vector<int> ran;
    {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        auto* batch = new c_render_frame;
        batch->resource_requests.push_back(new session_frame_noted_request(ran, 7));
        publish_render_frame(state.simulation->logic, batch);
    }
    state.stop_logic_thread();
    EXPECT_EQ(ran, std::vector<int>{7});
}

// The same when the world ticks on this thread: leaving it runs the last batch's work, which
// would otherwise wait while an editor runs the queues beside it.
TEST_F(session_frame, leaving_a_world_ticked_on_this_thread_runs_the_gpu_work_of_its_last_batch)
{
    tick_on_this_thread();
    std::vector<int> ran;
    auto* batch = new c_render_frame;
    batch->resource_requests.push_back(new session_frame_noted_request(ran, 9));
    publish_render_frame(state.simulation->logic, batch);
    state.game_states.shared.requested = game_state_index_mission_editor;
    state.switch_game_state(platform, data);
    EXPECT_EQ(ran, std::vector<int>{9});

    const bool kept_autosave_disabled = data.persistent.autosave_disabled;
    data.persistent.autosave_disabled = true;
    state.game_states.shared.requested = game_state_index_simulation;
    state.switch_game_state(platform, data);
    data.persistent.autosave_disabled = kept_autosave_disabled;
    EXPECT_EQ(state.game_states.active_state, state.simulation);
}

// The vehicle whose bodies the tick observer rebuilds, and the ticks it has rebuilt them.
uint32_t session_frame_rebuilt_vehicle = 0;
uint32_t session_frame_rebuilds = 0;

// After each tick, on the thread that ticks: every chunk of the vehicle's bodies rebuilt,
// by turns through the tick's own queue (as a fire's damage does) and through the session
// logic's (as an impact found by the physics read-back does). Each rebuild gives back the
// geometries of the one before.
void session_frame_rebuild_chunks(c_application_state_game& game, c_application_data&)
{
    c_scene_vehicle_group* vehicle = game.scene->vehicles.get_vehicle(session_frame_rebuilt_vehicle);
    if (vehicle == nullptr || game.simulation == nullptr || game.simulation->logic.resource_manager == nullptr)
        return;
    c_resource_manager_deferred& queue =
        ++session_frame_rebuilds % 2 == 0 ? game.resource_events_a : *game.simulation->logic.resource_manager;
    for (c_scene_vehicle_body* body : vehicle->bodies)
    {
        mm_vec3_s32 min;
        mm_vec3_s32 max;
        if (!body->voxel_map.get_bounds(min, max))
            continue;
        mm_queue<body_mesh_chunk_ref> chunks;
        body->collect_chunks_in_box(chunks, min, max);
        body->rebuild_chunks(queue, chunks);
    }
}

// The crash of leaving an editor: the thread, started again, rebuilds a body's chunks and
// publishes the geometries' creation in a batch the window has not taken yet, while the next
// rebuild gives them back through another queue, which the frame runs first. Each visit lets
// the thread tick a few times before the window's next frame. Under the sanitizers a
// geometry made after its release is a use after free; drawing it is one too.
TEST_F(session_frame, a_body_rebuilt_every_tick_survives_visits_to_the_editors)
{
    const bool kept_autosave_disabled = data.persistent.autosave_disabled;
    data.persistent.autosave_disabled = true;
    uint32_t vehicle_id = 0;
    {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        // Beside the place the session spawns players at.
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = state.spawn_position;
        math_mat4_f64_translation(at).x += 5.0;
        math_mat4_f64_translation(at).y += 2.0;
        c_vehicle_spawn_record* spawn = state.scene->vehicle_spawns.add_from_file(
            platform.file_system, mm_string("data/preset_vehicles_advanced/field_buggy.xml"), mm_file_root_rom, at);
        ASSERT_NE(spawn, nullptr);
        vehicle_id = spawn->id;
    }
    const auto spawned = [&] {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        const c_vehicle_local_container_entry* entry = state.scene->vehicles.find_entry(vehicle_id);
        return entry != nullptr && entry->is_spawned();
    };
    for (int i = 0; i < 2000 && !spawned(); ++i)
    {
        frame();
        state.render(platform, data);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(spawned());
    {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        session_frame_rebuilt_vehicle = vehicle_id;
        session_frame_rebuilds = 0;
        state.tick_observer = session_frame_rebuild_chunks;
    }

    for (int visit = 0; visit < 6; ++visit)
    {
        state.game_states.shared.requested = game_state_index_mission_editor;
        for (int i = 0; i < 3; ++i)
        {
            frame();
            state.render(platform, data);
        }
        ASSERT_FALSE(state.logic_thread_running);
        state.game_states.shared.requested = game_state_index_simulation;
        for (int i = 0; i < 6; ++i)
        {
            frame();
            ASSERT_TRUE(state.logic_thread_running);
            // A few ticks, each rebuilding the chunks, before the window takes a batch.
            const uint32_t ticked = state.thread.iterations.load();
            for (int wait = 0; wait < 2000 && state.thread.iterations.load() < ticked + 3; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.render(platform, data);
        }
    }
    EXPECT_GT(session_frame_rebuilds, 30u);

    {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        state.tick_observer = nullptr;
        if (c_vehicle_spawn_record* spawn = state.scene->vehicle_spawns.find(vehicle_id))
            spawn->mark_despawn();
    }
    const auto gone = [&] {
        mm_ticket_lock_guard hold(&state.thread.logic_lock);
        return state.scene->vehicles.find_entry(vehicle_id) == nullptr;
    };
    for (int i = 0; i < 2000 && !gone(); ++i)
    {
        frame();
        state.render(platform, data);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(gone());
    data.persistent.autosave_disabled = kept_autosave_disabled;
}

TEST_F(session_frame, a_frame_drains_the_logic_events_takes_voice_over_256_bytes_and_leaves_when_asked)
{
    tick_on_this_thread();
    // Every event is freed once (the address sanitizer checks).
    for (int i = 0; i < 5; ++i)
        state.logic_to_game.push_notification(mm_string("t"), mm_string("x"), 1);
    frame();
    EXPECT_EQ(state.logic_to_game.size(), 0u);

    state.simulation->voice_chat_held = 1;
    const std::vector<uint8_t> voice(257, 7);
    steam_test_queue_voice(voice.data(), 256);
    frame();
    EXPECT_TRUE(steam_is_voice_recording());
    EXPECT_TRUE(steam_is_in_game_voice_speaking());
    EXPECT_EQ(state.voice_packets.size(), 0u) << "256 bytes wait for more";
    steam_test_queue_voice(voice.data(), 1);
    frame();
    ASSERT_EQ(state.voice_packets.size(), 1u);
    EXPECT_EQ(state.voice_packets.get(0).compressed.size, 257u);
    state.simulation->voice_chat_held = 0;
    frame();
    EXPECT_FALSE(steam_is_voice_recording());

    data.leave_game = true;
    frame();
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    data.leave_game = false;
}

// The panel that covers a waiting multiplayer game is made at load over the session; the
// logic's refresh shows it (no photo mode then) and hides it again.
TEST_F(session_frame, the_logics_refresh_shows_and_hides_the_waiting_panel_made_at_load)
{
    tick_on_this_thread();
    c_ui_pause_menu_multiplayer_waiting* panel = state.simulation->multiplayer_waiting;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent, &state.ui);
    EXPECT_TRUE(state.photo_mode_available());

    multiplayer_ui_data waiting;
    waiting.shown = 1;
    waiting.text = mm_string("Waiting for the host");
    waiting.show_quit_button = 1;
    state.logic_to_game.push_refresh_multiplayer_ui(waiting);
    frame();
    EXPECT_EQ(panel->shown, 1);
    EXPECT_TRUE(panel->status_text->text == waiting.text);
    EXPECT_FALSE(state.photo_mode_available());

    state.logic_to_game.push_refresh_multiplayer_ui(multiplayer_ui_data{});
    frame();
    EXPECT_EQ(panel->shown, 0);
    EXPECT_TRUE(state.photo_mode_available());
}

TEST_F(session_frame, escape_closes_what_is_on_top_and_otherwise_the_pause_menu)
{
    // The running logic thread would take the posts the test reads.
    tick_on_this_thread();
    posts(&c_event_game_to_logic_set_is_simulation_paused::paused);
    map->open = true;
    press(key_escape);
    EXPECT_FALSE(map->open);
    EXPECT_EQ(map->toggles, 1);
    EXPECT_EQ(state.pause_screen(), 0);

    state.simulation->photo_mode = 1;
    press(key_escape);
    EXPECT_EQ(posts(&c_event_game_to_logic_set_is_photo_mode::on), std::vector<uint8_t>{0});
    EXPECT_EQ(state.pause_screen(), 0);
    state.simulation->photo_mode = 0;

    state.simulation->creative_menu_open = 1;
    press(key_escape);
    EXPECT_EQ(state.simulation->creative_menu_open, 0);
    EXPECT_EQ(state.pause_screen(), 0);

    press(key_escape);
    EXPECT_EQ(state.pause_screen(), 1);
    EXPECT_EQ(posts(&c_event_game_to_logic_set_is_simulation_paused::paused), std::vector<uint8_t>{1});
    press(key_escape);
    EXPECT_EQ(state.pause_screen(), 0);
    EXPECT_EQ(posts(&c_event_game_to_logic_set_is_simulation_paused::paused), std::vector<uint8_t>{0});
    {
        // Other players keep playing while one looks at the menu.
        session_open_flag session(true);
        press(key_escape);
        EXPECT_EQ(state.pause_screen(), 1);
        EXPECT_TRUE(posts(&c_event_game_to_logic_set_is_simulation_paused::paused).empty());
        press(key_escape);
    }

    // A dialog of the settings page keeps the menu under it: escape and the photo-mode key
    // leave both; once the dialog is closed escape goes back to the pause menu as Back does,
    // and from there closes it.
    c_game_state_menus& menus = *state.game_states.services.menus;
    state.pause_menu->menus = &menus;
    c_ui_element_composite_ext& settings = *state.pause_menu->settings_view;
    state.show_pause_screen(data, pause_menu_view_settings);
    menus.ask_reset_pause_menu_settings(state.ui.ctx, settings);
    ASSERT_TRUE(menus.pause_menu_settings_dialog_open(settings));
    press(key_escape);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_settings));
    const e_key_code photo_key = e_key_code(session_binding(session_binding_photo_mode).key);
    ASSERT_TRUE(state.photo_mode_available());
    press(photo_key);
    release(photo_key);
    EXPECT_TRUE(posts(&c_event_game_to_logic_set_is_photo_mode::on).empty());
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_settings));
    menus.close_pause_menu_settings_dialog(state.ui.ctx, settings);
    press(key_escape);
    frame();
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_main));
    press(key_escape);
    EXPECT_EQ(state.pause_screen(), 0);
    state.pause_menu->menus = nullptr;

    // Typing a chat line: escape closes the entry, the chat stays up for its countdown.
    state.show_pause_screen(data, pause_menu_view_chat);
    ASSERT_NE(state.ui.ctx.captured, nullptr);
    state.pause_menu->chat_countdown = 5;
    press(key_escape);
    EXPECT_EQ(state.pause_screen(), 0);
    EXPECT_EQ(state.pause_menu->chat_countdown, c_ui_pause_menu_interface::chat_countdown_steps);
    EXPECT_EQ(state.ui.ctx.captured, nullptr);

    // Enter sends the line before the entry closes and empties the box.
    state.show_pause_screen(data, pause_menu_view_chat);
    state.pause_menu->main_panel->chat_box->input->content->set_text(state.ui.ctx, mm_string("ahoy"));
    press(key_enter);
    EXPECT_EQ(state.pause_screen(), 0);
    ASSERT_EQ(state.pending_chat.size(), 1u);
    EXPECT_TRUE(state.pending_chat.get(0).text == mm_string("ahoy"));

    data.custom_game.benchmark = 1;
    press(key_escape);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    data.custom_game.benchmark = 0;
}

TEST_F(session_frame, the_custom_menu_is_offered_and_opened_only_by_rules_that_give_it)
{
    tick_on_this_thread();
    c_ui_element_point_button* custom = state.pause_menu->main_panel->tool_buttons[5];
    const bool kept = game_settings_get_game_mode_settings().creative_menu;
    // A Career game's rules, then a Custom game's.
    for (const bool given : {false, true})
    {
        game_settings_get_game_mode_settings().creative_menu = given;
        state.shown_settings.game_mode_settings.creative_menu = given;
        // Opened without pausing the world, which the tests after this one need running.
        state.show_pause_screen(data, pause_menu_view_main);
        // Through the menu's fade-in, which shows every button it passes an alpha to.
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(custom->visible, given) << given;
        // A click that reaches the command all the same opens nothing the rules do not give.
        command(9);
        EXPECT_EQ(state.pause_screen(), 0);
        EXPECT_EQ(state.simulation->creative_menu_open != 0, given) << given;
        state.simulation->creative_menu_open = 0;
    }
    game_settings_get_game_mode_settings().creative_menu = kept;
    state.shown_settings.game_mode_settings.creative_menu = kept;
    frame();
}

TEST_F(session_frame, the_pointer_is_captured_only_while_the_player_steers_the_view)
{
    // In the world with nothing over it; the rogue-mode end screen the load made stays hidden.
    ASSERT_NE(state.rogue_end_screen, nullptr);
    EXPECT_TRUE(state.wants_pointer_captured(platform));

    const auto released_while = [&](const char* what, const std::function<void()>& set,
                                    const std::function<void()>& unset) {
        set();
        EXPECT_FALSE(state.wants_pointer_captured(platform)) << what;
        unset();
        EXPECT_TRUE(state.wants_pointer_captured(platform)) << what;
    };
    released_while("the window lost the focus", [&] { platform.window_focused = false; },
                   [&] { platform.window_focused = true; });
    for (const int32_t screen : {int32_t(pause_menu_view_main), int32_t(pause_menu_view_settings),
                                 int32_t(pause_menu_view_chat), int32_t(pause_menu_view_save)})
        released_while(("pause screen " + std::to_string(screen)).c_str(),
                       [&] { state.show_pause_screen(data, screen); },
                       [&] { state.show_pause_screen(data, pause_menu_view_closed); });
    released_while("the map", [&] { map->open = true; }, [&] { map->open = false; });
    released_while("the creative menu", [&] { state.simulation->creative_menu_open = 1; },
                   [&] { state.simulation->creative_menu_open = 0; });
    released_while("the waiting panel", [&] { state.simulation->multiplayer_waiting->shown = 1; },
                   [&] { state.simulation->multiplayer_waiting->shown = 0; });
    released_while("the end of a rogue-mode run",
                   [&] {
                       state.shown_settings.difficulty_settings.rogue_mode = true;
                       state.simulation->rogue_mode_ended = 1;
                   },
                   [&] {
                       state.simulation->rogue_mode_ended = 0;
                       state.shown_settings.difficulty_settings.rogue_mode = false;
                   });
}

TEST_F(session_frame, the_chat_key_opens_the_entry_and_what_is_typed_reaches_no_binding)
{
    tick_on_this_thread();
    c_input_state& input = state.simulation->input;
    input = c_input_state{};
    const auto key_actions = [&] {
        int count = 0;
        c_event_game_to_logic* event = nullptr;
        while (state.game_to_logic.try_pop(event))
            count += event->get_type() == c_event_game_to_logic_key_action::event_kind ? 1 : 0;
        delete event;
        return count;
    };
    key_actions();
    const auto type = [&](const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
        {
            const e_key_code key = *c == ' ' ? key_space : e_key_code(key_a + (*c - 'a'));
            press(key);
            state.on_char(platform, data, uint32_t(*c));
            release(key);
        }
    };

    // The chat key (Enter by default) opens the entry at the next frame.
    ASSERT_EQ(input_get_bindings().actions[108].key, uint32_t(key_enter));
    press(key_enter);
    frame();
    release(key_enter);
    ASSERT_EQ(state.pause_screen(), int32_t(pause_menu_view_chat));
    c_ui_element_editbox& box = *state.pause_menu->main_panel->chat_box->input;
    EXPECT_EQ(state.ui.ctx.captured, box.content);

    // "m" opens the map and "w" walks, but not while typed.
    type("hello mw");
    EXPECT_TRUE(box.get_text() == mm_string("hello mw"));
    EXPECT_EQ(map->toggles, 0);
    EXPECT_EQ(key_actions(), 0);
    EXPECT_EQ(input.action_bits.low, 0u);

    // Enter sends the line and closes the entry; the next Enter opens it again.
    press(key_enter);
    release(key_enter);
    EXPECT_EQ(state.pause_screen(), 0);
    ASSERT_EQ(state.pending_chat.size(), 1u);
    EXPECT_TRUE(state.pending_chat.get(0).text == mm_string("hello mw"));
    press(key_enter);
    frame();
    release(key_enter);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_chat));
    EXPECT_TRUE(box.get_text().empty());
    press(key_escape);
    EXPECT_EQ(state.pause_screen(), 0);
}

TEST_F(session_frame, bound_inputs_set_the_held_actions)
{
    // The test sets and reads the input's fields itself, without the lock the logic thread
    // reads them under.
    tick_on_this_thread();
    c_input_state& input = state.simulation->input;
    input = c_input_state{};
    input.buttons_changed = 0;
    press(e_key_code(key_a + ('w' - 'a')));
    EXPECT_TRUE(math_bits128_test(input.action_bits, 0));
    EXPECT_EQ(input.buttons_changed, 1);

    // Releasing a key whose bit is clear changes nothing.
    input.buttons_changed = 0;
    release(e_key_code(key_a + ('s' - 'a')));
    EXPECT_EQ(input.buttons_changed, 0);
    release(e_key_code(key_a + ('w' - 'a')));
    EXPECT_FALSE(math_bits128_test(input.action_bits, 0));

    c_input_action& hotkey_48 = input_get_bindings().actions[input_hotkey_first + 47];
    const uint32_t kept_key = hotkey_48.key;
    hotkey_48.key = key_scroll_lock;
    press(key_scroll_lock);
    EXPECT_TRUE(math_bits128_test(input.action_bits, 62));
    hotkey_48.key = kept_key;

    // With a menu open nothing is held.
    state.show_pause_screen(data, pause_menu_view_main);
    press(e_key_code(key_a + ('d' - 'a')));
    EXPECT_EQ(input.action_bits.low, 0u);
    EXPECT_EQ(input.action_bits.high, 0u);
    state.show_pause_screen(data, pause_menu_view_closed);

    // The movement stick past its dead zone, along its direction.
    mm_platform_pad pad;
    pad.present = 1;
    pad.id = 0;
    const struct
    {
        float magnitude;
        float length;
    } sticks[] = {{0.3f, 0.0f}, {0.65f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& stick : sticks)
    {
        pad.axes[0] = stick.magnitude * 0.6f;
        pad.axes[1] = stick.magnitude * 0.8f;
        state.on_gamepad_update(platform, data, pad);
        EXPECT_NEAR(input.move.x, stick.length * 0.6f, 1e-5f) << stick.magnitude;
        EXPECT_NEAR(input.move.y, stick.length * 0.8f, 1e-5f) << stick.magnitude;
    }

    // An axis on the view stick drives nothing while the view looks around.
    c_input_action& axis_1 = input_get_bindings().actions[input_get_bindings().find_by_name(mm_string("action_axis_1")) -
                                                          input_get_bindings().actions];
    const int32_t kept_axis = axis_1.axis;
    axis_1.axis = 2;
    pad.axes[2] = 0.75f;
    input.axis_values[0] = 0.0f;
    state.simulation->first_person_view = 1;
    state.simulation->first_person_look = 1;
    state.on_gamepad_update(platform, data, pad);
    EXPECT_EQ(input.axis_values[0], 0.0f);
    state.simulation->first_person_look = 0;
    input.axes_changed_mask = 0;
    state.on_gamepad_update(platform, data, pad);
    EXPECT_EQ(input.axis_values[0], 0.75f);
    EXPECT_EQ(input.axes_changed_mask & 1u, 1u);
    axis_1.axis = kept_axis;
}

TEST_F(session_frame, saves_under_a_name_and_copies)
{
    tick_on_this_thread();
    type_save_name("Base#1  ");
    command(3);
    wait_for_saves();
    EXPECT_TRUE(std::filesystem::is_directory(user_path("saves/Base1")));
    EXPECT_TRUE(data.persistent.resume_save_name == mm_string("Base1"));
    frame();

    command(14);
    wait_for_saves();
    EXPECT_TRUE(folders_equal(user_path("saves/autosave"), user_path("saves/Base1  ")));
    EXPECT_TRUE(data.persistent.resume_save_name == mm_string("Base1  "));
    EXPECT_EQ(failed_save_notifications(), 0);

    // A destination that cannot be made (its name is longer than a folder name may be):
    // the copy fails and says so once, and the save it was made from still counts.
    const std::string long_name(300, 'x');
    state.pause_menu->save_dialog->name_field->content->max_length = 400;
    type_save_name(long_name.c_str());
    command(14);
    wait_for_saves();
    session_frame_now += 17;
    game_logic_tick(state, platform, data, data.network);
    EXPECT_EQ(failed_save_notifications(), 1);
    EXPECT_TRUE(data.persistent.resume_save_name == mm_string(long_name.c_str()));
}

TEST_F(session_frame, the_loaded_save_name_is_offered_in_the_save_box_unless_it_is_the_autosave)
{
    for (const auto& [loaded, offered] : std::vector<std::pair<const char*, const char*>>{
             {"Harbour run", "Harbour run"}, {"autosave", ""}, {"", ""}})
    {
        SCOPED_TRACE(loaded);
        type_save_name("");
        state.offer_loaded_save_name(mm_string(loaded));
        EXPECT_STREQ(state.pause_menu->save_dialog->name_field->content->text.c_str(), offered);
    }
}

TEST_F(session_frame, quitting_right_after_a_save_under_a_name_asks_nothing_but_after_an_autosave_it_asks)
{
    tick_on_this_thread();
    until_the_world_moves();
    // An autosave is no save the player named.
    state.simulation->logic.start_game_save(platform, true, mm_string());
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_unsaved_progress));

    // A save under a name, still being written when the player quits.
    type_save_name("right after");
    command(3);
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    data.requested_state_kind = application_state_none;
    wait_for_saves();
    EXPECT_TRUE(std::filesystem::is_directory(user_path("saves/right after")));
}

TEST_F(session_frame, in_a_game_open_to_others_a_save_covers_the_visit_to_the_pause_menu_it_was_made_in)
{
    tick_on_this_thread();
    session_open_flag open(true);
    state.show_pause_screen(data, pause_menu_view_main);
    type_save_name("hosted");
    command(3);
    wait_for_saves();
    // The world runs on under the menu for the others.
    until_the_world_moves();
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    data.requested_state_kind = application_state_none;

    // Back in the game and into the menu again, the save no longer covers what happened.
    state.show_pause_screen(data, pause_menu_view_closed);
    state.show_pause_screen(data, pause_menu_view_main);
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_unsaved_progress));
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
}

TEST_F(session_frame, a_save_that_fails_is_reported_once_and_not_copied)
{
    tick_on_this_thread();
    std::filesystem::remove_all(user_path("saves"));
    std::ofstream(user_path("saves")) << "in the way";
    type_save_name("copy");
    command(14);
    wait_for_saves();
    session_frame_now += 17;
    game_logic_tick(state, platform, data, data.network);
    EXPECT_EQ(failed_save_notifications(), 1);
    EXPECT_FALSE(std::filesystem::is_directory(user_path("saves/copy")));
}

TEST_F(session_frame, the_pause_menu_commands)
{
    tick_on_this_thread();
    game_settings_get().difficulty_settings.rogue_mode = true;
    state.shown_settings.difficulty_settings.rogue_mode = true;
    // Rogue mode without a save name asks for one.
    state.show_pause_screen(data, pause_menu_view_main);
    command(2);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_save));
    EXPECT_EQ(state.pause_menu->save_dialog->confirm_code, 3);
    // With one it saves at once.
    state.scene->career.rogue_mode_save = mm_string("run1");
    command(2);
    wait_for_saves();
    EXPECT_TRUE(std::filesystem::is_directory(user_path("saves/run1")));
    EXPECT_TRUE(data.persistent.resume_save_name == mm_string("run1"));
    game_settings_get().difficulty_settings.rogue_mode = false;
    state.shown_settings.difficulty_settings.rogue_mode = false;

    // Right after that save nothing would be lost: quitting asks nothing.
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_quit));
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    data.requested_state_kind = application_state_none;
    // Once the world has moved on, the question comes.
    until_the_world_moves();
    state.show_pause_screen(data, pause_menu_view_quit);
    command(11);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_unsaved_progress));
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_none));
    {
        host_flag client(false);
        state.show_pause_screen(data, pause_menu_view_quit);
        command(11);
        EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_menu));
    }
    data.requested_state_kind = application_state_none;

    command(25);
    EXPECT_EQ(state.game_states.shared.requested.load(), int32_t(game_state_index_mission_editor));
    state.game_states.shared.requested = game_state_index_simulation;
    state.scene->editor_removals.object_ids.push_back(12);
    command(25);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_return_to_editor));
    command(26);
    EXPECT_FALSE(state.scene->editor_removals.any_pending());
    state.game_states.shared.requested = game_state_index_simulation;

    c_ui_element_editbox* chat = state.pause_menu->main_panel->chat_box->input;
    chat->content->set_text(state.ui.ctx, mm_string("   "));
    command(21);
    EXPECT_EQ(state.pending_chat.size(), 0u);
    EXPECT_TRUE(chat->get_text() == mm_string("   "));

    // Loading a save from the menu: the next session starts from it as a local server.
    session_frame_menus menus;
    c_ui_element_composite_ext load_view(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{});
    c_ui_element_file_thumbnail save(0.0f, 0.0f, 0.3f, 0.3f, 4, &platform.file_system, mm_string("Base1"), 0,
                                     mm_string("Base1"), mm_string(), 0, 0, 4);
    save.name = mm_string("Base1");
    menus.selected = &save;
    state.pause_menu->menus = &menus;
    state.pause_menu->load_view = &load_view;
    command(7);
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_game));
    EXPECT_TRUE(data.custom_game.save_name == mm_string("Base1"));
    EXPECT_TRUE(state.load_requested);

    // Deleting the selected save lists the saves again, without it.
    std::filesystem::create_directories(user_path("saves/Base1"));
    state.show_pause_screen(data, pause_menu_view_delete_save);
    command(5);
    EXPECT_FALSE(std::filesystem::exists(user_path("saves/Base1")));
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_load));
    EXPECT_EQ(menus.refreshes, 1u);
    state.pause_menu->menus = nullptr;
    state.pause_menu->load_view = nullptr;
    state.load_requested = false;
}

// The pause menu's "Mission editor" switches to game state 4 with its empty addon on the
// overview; Escape lets go of what the editor held, and a request of 0 shows the world again.
TEST_F(session_frame, the_mission_editor_opens_from_the_pause_menu_and_a_request_of_0_returns_to_the_world)
{
    c_game_state_mission_editor* editor = state.mission_editor;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(state.game_states.states.get(game_state_index_mission_editor), editor);
    state.show_pause_screen(data, pause_menu_view_main);
    command(25);
    frame();
    EXPECT_EQ(state.game_states.shared.current.load(), int32_t(game_state_index_mission_editor));
    EXPECT_EQ(state.game_states.active_state, editor);
    EXPECT_FALSE(state.logic_thread_running);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_closed));
    ASSERT_NE(editor->ui_root, nullptr);
    EXPECT_EQ(editor->ui_root->page, int32_t(mission_editor_page_playlist));
    EXPECT_TRUE(editor->playlist.locations.empty());
    EXPECT_TRUE(editor->playlist.name == mm_string("Unnamed Addon"));
    EXPECT_TRUE(editor->ui_root->playlist_view->properties->playlist == &editor->playlist);
    EXPECT_TRUE(editor->ui_root->playlist_view->properties->heading->text_element->text ==
                mm_string("UNNAMED ADDON"));
    state.render(platform, data);

    editor->left_button_held = editor->orbit_held = editor->pan_held = true;
    editor->shift_held = editor->ctrl_held = true;
    state.on_back_pressed(data);
    for (bool held : {editor->left_button_held, editor->orbit_held, editor->pan_held, editor->shift_held,
                      editor->ctrl_held})
        EXPECT_FALSE(held);
    // Over the editor too it opens the pause menu, and a second press closes it and lets the
    // world run again.
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_main));
    state.on_back_pressed(data);
    EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_closed));

    // Back from an editor the world saves itself, unless autosaving is off: here it is, so
    // that no save runs on into the next test.
    const bool kept_autosave_disabled = data.persistent.autosave_disabled;
    data.persistent.autosave_disabled = true;
    state.game_states.shared.requested = game_state_index_simulation;
    frame();
    data.persistent.autosave_disabled = kept_autosave_disabled;
    EXPECT_EQ(state.game_states.shared.current.load(), int32_t(game_state_index_simulation));
    EXPECT_EQ(state.game_states.active_state, state.simulation);
    EXPECT_TRUE(state.logic_thread_running);
    EXPECT_EQ(state.simulation->logic.save_requested, 0);
}

TEST_F(session_frame, the_ui_step_scales_the_menu_and_enables_its_buttons)
{
    tick_on_this_thread();
    platform.ui_scale = 0.5f;
    frame();
    EXPECT_EQ(state.pause_menu->scale_values[0], 2.0f);
    EXPECT_EQ(state.pause_menu->scale_values[1], 4.0f);
    platform.ui_scale = 1.5f;
    frame();
    EXPECT_EQ(state.pause_menu->scale_values[0], 3.0f);
    EXPECT_EQ(state.pause_menu->scale_values[1], 2.0f);

    // The world's seed under the menu's links, following the world (a client learns it late).
    const c_ui_element_text& seed = *state.pause_menu->main_panel->world_seed_label;
    EXPECT_STREQ(seed.text.c_str(), "World Seed: 1214");
    state.scene->start_settings.world_seed = -2;
    state.update_ui(platform, data);
    EXPECT_STREQ(seed.text.c_str(), "World Seed: 4294967294");
    state.scene->start_settings.world_seed = 1214;
    state.update_ui(platform, data);
    EXPECT_STREQ(seed.text.c_str(), "World Seed: 1214");

    c_ui_element_point_button** buttons = state.pause_menu->main_panel->tool_buttons;
    EXPECT_EQ(buttons[1]->enabled, 1);
    EXPECT_EQ(buttons[2]->enabled, 1);
    {
        host_flag client(false);
        state.update_ui(platform, data);
        EXPECT_EQ(buttons[1]->enabled, 0) << "a client never saves";
    }
    {
        session_open_flag session(true);
        state.update_ui(platform, data);
        EXPECT_EQ(buttons[2]->enabled, 0) << "an open session loads nothing";
    }

    // Rogue mode without a save: the host's menu returns to the save screen every frame.
    state.shown_settings.difficulty_settings.rogue_mode = true;
    for (int i = 0; i < 2; ++i)
    {
        state.show_pause_screen(data, pause_menu_view_closed);
        state.update_ui(platform, data);
        EXPECT_EQ(state.pause_screen(), int32_t(pause_menu_view_save));
        EXPECT_TRUE(state.pause_menu->save_dialog->title->text == mm_string("SET ROGUE MODE SAVE"));
        EXPECT_EQ(state.pause_menu->save_dialog->cancel_button->enabled, 0);
    }
    state.scene->career.rogue_mode_save = mm_string("run1");
    state.show_pause_screen(data, pause_menu_view_closed);
    state.update_ui(platform, data);
    EXPECT_EQ(state.pause_screen(), 0);

    // The run ends: the end screen shows, its quit button sending code 11; hidden again at once.
    ASSERT_NE(state.rogue_end_screen, nullptr);
    auto& end = static_cast<c_ui_element_rogue_mode_end_screen&>(*state.rogue_end_screen);
    EXPECT_EQ(end.quit_event_id, 11);
    EXPECT_EQ(end.shown, 0);
    state.simulation->rogue_mode_ended = 1;
    state.update_ui(platform, data);
    EXPECT_EQ(end.shown, 1);
    state.simulation->rogue_mode_ended = 0;
    state.update_ui(platform, data);
    EXPECT_EQ(end.shown, 0);
    state.shown_settings.difficulty_settings.rogue_mode = false;
}

// One pixel of the window, as the frame left it.
std::array<float, 3> session_frame_pixel(int x, int y)
{
    std::array<float, 3> p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
    return p;
}

float session_frame_brightness(const std::array<float, 3>& p)
{
    return p[0] + p[1] + p[2];
}

// The mean colour of a block of the window, for a sea whose waves vary from pixel to pixel.
std::array<float, 3> session_frame_block(int x, int y, int width, int height)
{
    std::vector<float> pixels(size_t(width * height * 3));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_FLOAT, pixels.data());
    std::array<float, 3> mean{};
    for (size_t i = 0; i < pixels.size(); ++i)
        mean[i % 3] += pixels[i] / float(width * height);
    return mean;
}

// The pause menu is made on the loading worker, before the root knows the window: the UI step
// lays it out at the window's size, and again after a resize.
TEST_F(session_frame, the_pause_menu_covers_the_window_from_the_first_step_and_after_a_resize)
{
    state.ui.clock_ms = session_frame_clock;
    state.show_pause_screen(data, pause_menu_view_main);
    const auto expect_spans_root = [&](float width, float height) {
        ui_steps(1);
        EXPECT_FLOAT_EQ(state.ui.width, width);
        EXPECT_FLOAT_EQ(state.ui.height, height);
        c_ui_pause_menu_interface& menu = *state.pause_menu;
        EXPECT_FLOAT_EQ(menu.width, width);
        EXPECT_FLOAT_EQ(menu.height, height);
        EXPECT_FLOAT_EQ(menu.main_panel->width, width);
        EXPECT_FLOAT_EQ(menu.main_panel->height, height);
        EXPECT_GE(menu.background->rectangle->width, width);
        EXPECT_GE(menu.background->rectangle->height, height);
    };
    window(1280, 720);
    expect_spans_root(2.0f * 1280.0f / 720.0f, 2.0f);
    window(720, 1280);
    expect_spans_root(2.0f, 2.0f * 1280.0f / 720.0f);

    // Drawn over white in the test's window, the backdrop dims all of it (a frame first
    // makes what the UI draws with).
    window(64, 64);
    frame();
    ui_steps(30);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    state.ui.render(platform);
    EXPECT_LT(session_frame_brightness(session_frame_block(0, 0, 64, 64)), 1.0f);
}

TEST_F(session_frame, volumes_dragged_applied_or_reset_reach_the_logic_and_the_uis_sound_volume)
{
    // Stopped, the thread leaves the posts in the queue.
    state.stop_logic_thread();
    const float kept[2] = {data.persistent.volume_master, data.persistent.volume_sounds};
    // The menu, made while loading, takes the window's size in the UI step and fades in.
    window(1280, 720);
    state.ui.clock_ms = session_frame_clock;
    state.show_pause_screen(data, pause_menu_view_main);
    state.pause_menu->set_audio_volumes(state.ui.ctx, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f);
    ui_steps(40);
    ASSERT_FLOAT_EQ(state.pause_menu->width, state.ui.width);
    ASSERT_FLOAT_EQ(state.pause_menu->height, state.ui.height);
    drain_posted_audio_volumes(state.game_to_logic);

    // The master slider's handle dragged to 50 with the pointer and held there for a step.
    c_ui_element_slider& master = *state.pause_menu->main_panel->volume_sliders[0];
    const float room = master.width - master.handle->width;
    const mm_vec2 from = ui_element_middle(*master.handle);
    const float dx = ui_slider_handle_x(0.0f, 100.0f, 50.0f, room) - master.handle->x;
    const mm_platform_cursor pressed = ui_cursor_over(platform, state.ui, from);
    const mm_platform_cursor held = ui_cursor_over(platform, state.ui, mm_vec2{from.x + dx, from.y});
    state.on_mouse_move(platform, data, pressed, 0.0f, 0.0f, 0);
    state.on_mouse_button(platform, data, pressed, 0, 1);
    state.on_mouse_move(platform, data, held, dx / platform.aspect, 0.0f, 0);
    ASSERT_FLOAT_EQ(master.get_value(), 50.0f);
    ui_steps(1);
    state.on_mouse_button(platform, data, held, 0, 0);
    EXPECT_EQ(drain_posted_audio_volumes(state.game_to_logic),
              (std::vector<std::vector<float>>{{0.5f, 0.8f, 1.0f, 1.0f, 1.0f}}));
    EXPECT_FLOAT_EQ(state.ui.opacity, 0.4f);
    EXPECT_FLOAT_EQ(master.opacity, 0.4f);
    ui_steps(1);
    EXPECT_EQ(drain_posted_audio_volumes(state.game_to_logic).size(), 0u) << "posted only while held";

    // Apply posts the stored volumes, as the load did.
    data.persistent.volume_master = 0.6f;
    data.persistent.volume_sounds = 0.5f;
    command(17);
    EXPECT_EQ(drain_posted_audio_volumes(state.game_to_logic),
              (std::vector<std::vector<float>>{{0.6f, 0.5f, 1.0f, 1.0f, 1.0f}}));
    EXPECT_FLOAT_EQ(state.ui.opacity, 0.3f);

    // The settings page's audio Reset is heard at once.
    auto& settings = static_cast<c_ui_main_menu_settings_view&>(*state.pause_menu->settings_view);
    settings.show_tab(c_ui_main_menu_settings_view::tab_audio);
    state.pause_menu->menus = state.game_states.services.menus;
    command(18);
    state.pause_menu->menus = nullptr;
    settings.show_tab(c_ui_main_menu_settings_view::tab_graphics);
    EXPECT_EQ(drain_posted_audio_volumes(state.game_to_logic),
              (std::vector<std::vector<float>>{{1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}));
    EXPECT_FLOAT_EQ(state.ui.opacity, 1.0f);
    EXPECT_FLOAT_EQ(master.get_value(), 100.0f);

    data.persistent.volume_master = kept[0];
    data.persistent.volume_sounds = kept[1];
    command(17);
    drain_posted_audio_volumes(state.game_to_logic);
}

TEST_F(session_frame, on_the_host_keys_wait_while_the_spawning_screen_places_the_player)
{
    tick_on_this_thread();
    c_input_state& input = state.simulation->input;
    auto& screen = *static_cast<c_game_state_spawning*>(state.spawning);
    const e_key_code forward = e_key_code(key_a + ('w' - 'a'));
    state.game_states.active_state = state.spawning;
    screen.phase = c_game_state_spawning::phase_world_ready;
    press(key_escape);
    press(forward);
    EXPECT_EQ(state.pause_screen(), 0);
    EXPECT_FALSE(math_bits128_test(input.action_bits, 0));
    {
        // A client's keys go through: the placing is the host's.
        host_flag client(false);
        press(forward);
        EXPECT_TRUE(math_bits128_test(input.action_bits, 0));
        release(forward);
    }
    // Once the player is placed the host's keys count again.
    screen.phase = c_game_state_spawning::phase_done;
    press(forward);
    EXPECT_TRUE(math_bits128_test(input.action_bits, 0));
    release(forward);
}

// --- The in-game panels through the simulation and the services the running game gave it.

// Clicks the middle of an element of the simulation's HUD root through that root, and hands
// the codes it queued to the simulation as its frame does.
void click_in_hud(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                  const mm_ui_element& e)
{
    c_game_state_simulation& sim = *state.simulation;
    const mm_platform_cursor cursor = ui_cursor_over(platform, sim.ui, ui_element_middle(e));
    sim.ui.on_cursor_move(platform, cursor, 0.0f, 0.0f, 0);
    sim.ui.on_mouse_button(platform, cursor, 0, 1);
    sim.ui.on_mouse_button(platform, cursor, 0, 0);
    mm_queue<uint32_t> codes;
    for (uint32_t code : sim.ui.commands)
        codes.push_back(code);
    sim.ui.commands.clear();
    for (uint32_t code : codes)
        sim.handle_ui_command(platform, data, state.game_states.shared, state.game_to_logic, code);
}

// The sleep requests waiting to be sent, taken from the queue and read back from its bytes
// as the host reads them.
std::vector<bool> sent_sleep_requests(c_application_data& data)
{
    c_client_to_server_request_queue taken;
    data.network.outgoing_requests.take_all(taken.requests);
    const std::vector<uint8_t> bytes = stream_written([&](mm_stream& stream) { taken.serialise(stream); });
    c_client_to_server_request_queue read;
    stream_reading in(bytes);
    read.serialise(in.stream);
    EXPECT_FALSE(in.stream.failed);
    std::vector<bool> sleeps;
    for (const c_client_to_server_request* r : read.requests)
        if (r->kind == c_client_to_server_request_set_sleep::request_kind)
            sleeps.push_back(static_cast<const c_client_to_server_request_set_sleep*>(r)->wants_sleep);
    return sleeps;
}

TEST_F(session_frame, the_bed_shows_the_sleep_menu_whose_buttons_ask_the_host)
{
    state.stop_logic_thread();
    c_game_state_simulation& sim = *state.simulation;
    sent_sleep_requests(data);
    ASSERT_NE(sim.sleep_menu, nullptr);
    auto& menu = static_cast<c_ui_element_sleep_menu&>(*sim.sleep_menu);

    c_event_logic_to_game_set_is_in_bed in_bed(true);
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, in_bed);
    EXPECT_TRUE(menu.visible);
    sim.ui.update(platform);
    click_in_hud(state, platform, data, *menu.wake_button);
    EXPECT_TRUE(sent_sleep_requests(data).empty()) << "Wake starts disabled";

    click_in_hud(state, platform, data, *menu.sleep_button);
    EXPECT_EQ(sent_sleep_requests(data), std::vector<bool>{true});
    sim.ui.update(platform);
    click_in_hud(state, platform, data, *menu.wake_button);
    EXPECT_EQ(sent_sleep_requests(data), std::vector<bool>{false});

    c_event_logic_to_game_set_is_in_bed up(false);
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, up);
    EXPECT_FALSE(menu.visible);
}

TEST_F(session_frame, logic_events_and_photo_codes_drive_the_panels_the_services_made)
{
    state.stop_logic_thread();
    c_game_state_simulation& sim = *state.simulation;

    ASSERT_NE(sim.incapacitated_menu, nullptr);
    auto& incapacitated = static_cast<c_ui_element_incapacitated_menu&>(*sim.incapacitated_menu);
    c_event_logic_to_game_set_is_death_screen down(true);
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, down);
    c_event_logic_to_game_set_incapacitated_timer urgent(1, 7);
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, urgent);
    EXPECT_STREQ(incapacitated.status_text->text.c_str(), "Incapacitated: 7s");
    EXPECT_EQ(math_color8_to_u32(incapacitated.status_text->color), 0xFF0000DCu);
    c_event_logic_to_game_set_is_death_screen revived(false);
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, revived);

    ASSERT_NE(sim.driving_controls, nullptr);
    auto& controls = static_cast<c_ui_driving_controls&>(*sim.driving_controls);
    c_event_logic_to_game_update_pilot_seat_labels labels(true, mm_string("Helm"), mm_string("[w]/[s] throttle"));
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, labels);
    EXPECT_STREQ(controls.title->text.c_str(), "HELM");
    EXPECT_EQ(sim.seat_controls_visible, 1);
    c_event_logic_to_game_update_pilot_seat_labels off(false, mm_string(), mm_string());
    sim.handle_logic_event(platform, data, nullptr, state.game_to_logic, off);
    EXPECT_EQ(sim.seat_controls_visible, 0);

    // Logo 6 is the bottom-right corner; colour 3 the accent.
    ASSERT_NE(sim.photo_mode_ui, nullptr);
    auto& photo = static_cast<c_ui_photo_mode&>(*sim.photo_mode_ui);
    photo.logo->picker->set_value(6, true);
    photo.logo_color->picker->set_value(3, true);
    sim.handle_ui_command(platform, data, state.game_states.shared, state.game_to_logic, 89);
    sim.handle_ui_command(platform, data, state.game_states.shared, state.game_to_logic, 90);
    EXPECT_EQ(photo.logo_image->anchor, 8u);
    EXPECT_FLOAT_EQ(photo.logo_image->x, -0.05f);
    EXPECT_FLOAT_EQ(photo.logo_image->y, 0.05f);
    EXPECT_EQ(math_color8_to_u32(photo.logo_image->color), 0xFF5678C0u);
    photo.logo->picker->set_value(0, true);
    photo.logo_color->picker->set_value(0, true);
    sim.handle_ui_command(platform, data, state.game_states.shared, state.game_to_logic, 89);
    sim.handle_ui_command(platform, data, state.game_states.shared, state.game_to_logic, 90);

    // The tooltip's chip table is the HUD's, an item of the tooltip's list.
    ASSERT_NE(sim.component_data_table, nullptr);
    EXPECT_EQ(sim.component_data_table->parent, sim.component_tooltip_list);
}

// The nearest and the farthest depth the scene target holds over a block of pixels.
std::array<float, 2> session_frame_depth_range(const mm_resource_target& scene, int x, int y, int width, int height)
{
    std::vector<float> depths(size_t(width * height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.gl_framebuffer);
    glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const auto [nearest, farthest] = std::minmax_element(depths.begin(), depths.end());
    return {*nearest, *farthest};
}

// The session opens behind a fade from black that the world's ticks lift in two seconds: a
// picture read a few frames in is nearly black whatever the hour. Past it the world is lit as
// the menu's island is at noon (away from the screens: sky top right, sea below the horizon),
// through the host's time-of-day request, and the night is dark.
TEST_F(session_frame, past_the_opening_fade_the_world_is_lit_by_its_time_of_day)
{
    tick_on_this_thread();
    constexpr int size = 64;
    platform.window_width = platform.window_height = size;
    platform.framebuffer_width = platform.framebuffer_height = size;
    platform.aspect = 1.0f;
    const auto set_time = [&](float day_fraction) {
        auto* request = new c_client_to_server_request_set_time_of_day_percent;
        request->day_fraction = day_fraction;
        data.network.outgoing_requests.push(request);
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_NEAR(state.scene->clock.get_day_fraction(), day_fraction, 0.01f);
    };
    // The sea is the block under the horizon (the middle row), the sky the corner above it.
    const auto draw = [&](std::array<float, 3>& sky, std::array<float, 3>& sea) {
        for (int i = 0; i < 2; ++i)
        {
            frame();
            state.render(platform, data);
        }
        sky = session_frame_pixel(size - 4, size - 4);
        sea = session_frame_block(4, 4, size - 8, size / 4);
    };
    // The new player has no character: the free camera stands 40 m over the sea.
    c_game_state_logic& logic = state.simulation->logic;
    logic.player_view.debug_flying = 1;
    frame();
    state.render(platform, data);
    state.simulation->camera_controller.free_offset = {0.0, 40.0, 0.0};
    set_time(0.5f);

    std::array<float, 3> sky{};
    std::array<float, 3> sea{};
    logic.start_fade(state.logic_to_game, 1.0f, 0.0f, 120);
    draw(sky, sea);
    ASSERT_TRUE(state.simulation->fade_overlay->visible);
    EXPECT_LT(session_frame_brightness(sky), 0.15f) << "behind the fade";

    for (int i = 0; i < 120; ++i)
        frame();
    draw(sky, sea);
    EXPECT_FALSE(state.simulation->fade_overlay->visible) << "the fade has run out";
    EXPECT_GT(sky[2], sky[0]) << "a blue sky";
    EXPECT_GT(sea[2], sea[0]) << "a blue-green sea";
    EXPECT_GT(sea[1], sea[0]);
    for (const std::array<float, 3>& p : {sky, sea})
    {
        EXPECT_GT(session_frame_brightness(p), 0.4f) << p[0] << " " << p[1] << " " << p[2];
        EXPECT_LT(session_frame_brightness(p), 2.7f) << p[0] << " " << p[1] << " " << p[2];
    }
    // The sea is drawn (its surface is in the depth, the sky is not) and is darker than the
    // sky at the horizon it would show were it missing or mirroring the sky everywhere.
    const mm_resource_target& scene = *state.renderer.main_targets.scene_color;
    EXPECT_LT(session_frame_depth_range(scene, 4, 4, size - 8, size / 4)[1], 1.0f) << "the sea's surface";
    EXPECT_EQ(session_frame_depth_range(scene, size - 4, size - 4, 1, 1)[0], 1.0f) << "the sky";
    const std::array<float, 3> horizon = session_frame_block(4, size / 2 + 2, size - 8, 2);
    EXPECT_LT(session_frame_brightness(sea), session_frame_brightness(horizon) * 0.7f)
        << "sea " << sea[0] << " " << sea[1] << " " << sea[2] << ", horizon " << horizon[0] << " " << horizon[1]
        << " " << horizon[2];

    set_time(0.0f);
    std::array<float, 3> night_sky{};
    std::array<float, 3> night_sea{};
    draw(night_sky, night_sea);
    EXPECT_LT(session_frame_brightness(night_sky), session_frame_brightness(sky) * 0.25f);
    EXPECT_LT(session_frame_brightness(night_sea), session_frame_brightness(sea) * 0.25f);

    set_time(0.5f);
    logic.player_view.debug_flying = 0;
    state.simulation->camera_controller.free_offset = {};
}
}
