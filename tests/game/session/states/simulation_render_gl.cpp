#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/transport/c_network_player.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_target.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "game/services/c_application_data.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/view/c_monitor_screen.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_tutorial_popup_interface.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/session/view/project_to_screen_clamped.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/render_fixture.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{

// The sleeps the state asked for, in milliseconds.
std::vector<uint32_t> frame_asked_sleeps;
void frame_record_sleep(uint32_t milliseconds)
{
    frame_asked_sleeps.push_back(milliseconds);
}

// A deferred request that notes when it runs.
class frame_noted_request final : public c_resource_manager_deferred::event
{
public:
    frame_noted_request(std::vector<int>& log_in, int id_in) : event(nullptr), log(log_in), id(id_in) {}
    void execute(mm_resource_manager&, c_resource_manager_deferred&) override { log.push_back(id); }

private:
    std::vector<int>& log;
    int id;
};

// The renderer's calls the pass makes, recorded.
class frame_recording_renderer final : public c_game_state_renderer
{
public:
    void submit_scene(c_resource_manager_deferred&, c_scene&, const mm_mat3&, const mm_vec3_f64&,
                      const player_view_record&, float, const render_view_water&, c_render_draw_lists&, bool,
                      void*) override
    {
    }
    void render_world(mm_platform&, c_world_render_record& record) override
    {
        ++worlds;
        factor = record.interpolation_factor;
    }
    void render_static_noise(mm_platform&, const world_render_feed&, float amount, const uint32_t (&offsets)[4],
                             float phase) override
    {
        noise_amounts.push_back(amount);
        for (uint32_t offset : offsets)
            EXPECT_LT(offset, 128u);
        noise_phase = phase;
    }

    void set_debug_selection(uint32_t debug_mode, int32_t render_mode, int32_t stencil_mode) override
    {
        selection = {int64_t(debug_mode), render_mode, stencil_mode};
    }
    void set_render_debug(bool on) override { render_debug = on ? 1 : 0; }

    int worlds = 0;
    int render_debug = -1;
    float factor = -1.0f;
    std::array<int64_t, 3> selection{-1, -1, -1};
    std::vector<float> noise_amounts;
    float noise_phase = -1.0f;
};

// A simulation state drawing into the test's window: its HUD root and developer overlay set
// up with the build's font and shaders, no HUD or menus service, sleeps recorded.
class simulation_render : public render_fixture
{
protected:
    void SetUp() override
    {
        render_fixture::SetUp();
        platform.framebuffer_width = platform.framebuffer_height = 64;
        platform.window_width = platform.window_height = 64;
        platform.aspect = 1.0f;
        state = std::make_unique<c_game_state_simulation>(deferred, manager, scene);
        font.reset(new mm_font);
        mm_resource_texture* font_texture = nullptr;
        if (game_hud)
        {
            // The game's own font and sprites, as create sets the HUD root up.
            build_ui_sprite_registry(files, state->ui.ctx);
            font.get()->load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/reg.xml"));
            font_texture = manager.get_texture({mm_file_path(mm_file_root_rom, "graphics/fonts/reg_0.txtr"), 0, 0, 0});
        }
        else
        {
            font.get()->load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
            font_texture = manager.get_texture({mm_file_path(mm_file_root_system, "small_0.txtr"), 0, 0, 0});
        }
        state->ui.init(manager, nullptr, font, font_texture, {}, nullptr);
        if (game_hud)
            state->build_hud(state->ui.ctx, scene);
        state->dev_ui.init(platform, manager);
        manager.create_pending(files);
        state->sleep_ms = frame_record_sleep;
        frame_asked_sleeps.clear();
    }
    void TearDown() override
    {
        state->ui.release_resources();
        state.reset();
        c_event_game_to_logic* event = nullptr;
        while (g2l.try_pop(event))
        {
        }
        delete event;
        render_fixture::TearDown();
    }

    // Hands a batch over as the logic thread does.
    void publish(c_render_frame* frame)
    {
        mm_ticket_lock_guard guard(&state->logic.frame_lock);
        delete state->logic.published_frame;
        state->logic.published_frame = frame;
    }
    // A batch taken `age_ns` ago with ticks `interval_ns` apart.
    static c_render_frame* batch(uint64_t age_ns, uint64_t interval_ns)
    {
        auto* frame = new c_render_frame;
        frame->frame_time = get_time_ns() - age_ns;
        frame->frame_delta = interval_ns;
        return frame;
    }
    void render(c_game_state_renderer* renderer = nullptr)
    {
        state->render(platform, data, game_state_switch, renderer, g2l);
    }

    // Set by a derived fixture before SetUp: the game's font, sprites and HUD.
    bool game_hud = false;
    mm_platform platform;
    mm_shared_data<mm_font> font;
    c_resource_manager_deferred deferred;
    c_scene scene;
    c_application_data data;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue g2l;
    std::unique_ptr<c_game_state_simulation> state;
};

} // namespace

TEST_F(simulation_render, the_frame_rests_10_ms_without_a_batch_or_with_an_idle_one)
{
    render();
    EXPECT_EQ(frame_asked_sleeps, std::vector<uint32_t>{10});

    publish(batch(0, 16000000));
    render();
    EXPECT_EQ(frame_asked_sleeps.size(), 1u);
    // The batch drawn stays current until a newer one comes.
    render();
    EXPECT_EQ(frame_asked_sleeps.size(), 1u);

    c_render_frame* idle = batch(0, 16000000);
    idle->idle = 1;
    publish(idle);
    render();
    EXPECT_EQ(frame_asked_sleeps, (std::vector<uint32_t>{10, 10}));
}

// The frame is timed in section 4 around it and in 5 to 8 for its stages, each opened once
// and closed again, and in no other section; without a batch only section 4 runs.
TEST_F(simulation_render, a_frame_times_itself_in_section_4_and_its_stages_in_5_to_8)
{
    mm_profiler_table& table = platform.profiler;
    profiler_sections_reset(table, 10);
    const auto counts = [&] {
        std::vector<uint32_t> samples;
        for (uint32_t i = 0; i < 10; ++i)
            samples.push_back(table.sections.get(i).sample_count);
        profiler_sections_clear_samples(table);
        return samples;
    };
    render();
    EXPECT_EQ(counts(), (std::vector<uint32_t>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    publish(batch(0, 16000000));
    render();
    EXPECT_EQ(counts(), (std::vector<uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(table.stack_depth, 0u);
}

TEST_F(simulation_render, the_blend_factor_is_half_without_interpolation_and_clamped_with_it)
{
    frame_recording_renderer renderer;
    state->interpolate_frames = 0;
    publish(batch(0, 16000000));
    render(&renderer);
    EXPECT_EQ(renderer.factor, 0.5f);

    state->interpolate_frames = 1;
    struct factor_case
    {
        int64_t age_ns;
        uint64_t interval_ns;
        float low, high;
    };
    const factor_case cases[] = {
        {40000000, 16000000, 1.0f, 1.0f},
        {-40000000, 16000000, 0.0f, 0.0f},
        // An interval of 0 counts as 1 ns.
        {1000, 0, 1.0f, 1.0f},
        {0, 60000000000ull, 0.0f, 0.01f},
    };
    for (const factor_case& c : cases)
    {
        SCOPED_TRACE(c.age_ns);
        publish(batch(uint64_t(c.age_ns), c.interval_ns));
        render(&renderer);
        EXPECT_GE(renderer.factor, c.low);
        EXPECT_LE(renderer.factor, c.high);
        EXPECT_EQ(state->world_render.tick_interval_ns, std::max<uint64_t>(c.interval_ns, 1));
    }

    // The physics view with bit 7 shows the latest tick.
    state->debug_physics_view = 1;
    state->debug_render_flags = 1u << 7;
    publish(batch(0, 60000000000ull));
    render(&renderer);
    EXPECT_EQ(renderer.factor, 1.0f);

    // The map screen covers the world: no world drawn.
    const int before = renderer.worlds;
    c_render_frame* map = batch(0, 16000000);
    map->map_view = 1;
    publish(map);
    render(&renderer);
    EXPECT_EQ(renderer.worlds, before);
}

TEST_F(simulation_render, adopting_runs_the_requests_in_order_takes_the_camera_and_drops_the_old_batch)
{
    std::vector<int> log;
    c_render_frame* first = batch(0, 16000000);
    first->resource_requests.push_back(new frame_noted_request(log, 1));
    first->resource_requests.push_back(new frame_noted_request(log, 2));
    first->camera_state.third_person = true;
    publish(first);
    state->adopt_render_batch();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(state->render_batch, first);
    EXPECT_TRUE(first->resource_requests.empty());
    EXPECT_TRUE(state->camera_controller.third_person);

    // Nothing pending: nothing changes.
    state->adopt_render_batch();
    EXPECT_EQ(state->render_batch, first);

    // The next batch replaces the first, which is deleted (the sanitizer sees a leak otherwise).
    c_render_frame* second = batch(0, 16000000);
    second->resource_requests.push_back(new frame_noted_request(log, 3));
    publish(second);
    state->adopt_render_batch();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state->render_batch, second);
    EXPECT_FALSE(state->camera_controller.third_person);
    EXPECT_EQ(state->logic.published_frame, nullptr);
}

TEST_F(simulation_render, a_weak_static_feed_gets_noise_by_its_signal_and_a_full_one_none)
{
    frame_recording_renderer renderer;
    c_resource_handle screen;
    deferred.create_object_geometry(screen);
    struct feed_case
    {
        float signal;
        uint8_t is_static;
        std::vector<float> amounts;
    };
    const feed_case cases[] = {
        {1.0f, 1, {}},
        {0.5f, 1, {0.5f}},
        {0.5f, 0, {}},
    };
    for (const feed_case& c : cases)
    {
        SCOPED_TRACE(c.signal);
        renderer.noise_amounts.clear();
        c_render_frame* frame = batch(0, 16000000);
        frame->tick = 125;
        frame->feed_draw_lists = std::make_unique<c_render_draw_lists>();
        frame->feed_draw_lists->output_target = screen;
        auto* monitor = new c_monitor_screen;
        monitor->shows_feed = 1;
        monitor->camera_power = c.signal;
        monitor->video_flag = c.is_static;
        frame->monitor_screens.push_back(monitor);
        publish(frame);
        render(&renderer);
        EXPECT_EQ(renderer.noise_amounts, c.amounts);
    }
    EXPECT_FLOAT_EQ(renderer.noise_phase, 5.0f / 120.0f);
    deferred.destroy_object(screen);
    mm_queue<c_resource_manager_deferred::event*> requests;
    deferred.take_events(requests);
    for (c_resource_manager_deferred::event* request : requests)
    {
        request->execute(manager, deferred);
        delete request;
    }
}

TEST_F(simulation_render, the_physics_view_draws_the_world_under_the_logic_lock)
{
    mm_ticket_lock logic_lock;
    state->set_logic_lock(&logic_lock);
    state->debug_physics_view = 1;
    state->debug_render_flags = 1u << 7;

    // While another thread holds the lock the frame waits for it, and gives it back after.
    std::atomic<bool> held{false};
    std::thread logic_thread([&] {
        mm_ticket_lock_guard guard(&logic_lock);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    });
    while (!held)
        std::this_thread::yield();
    publish(batch(0, 16000000));
    const uint64_t start = get_time_ns();
    render();
    const uint64_t waited_ms = (get_time_ns() - start) / 1000000;
    logic_thread.join();
    EXPECT_GE(waited_ms, 40u);
    EXPECT_EQ(logic_lock.tickets_out(), 0);
}

namespace
{

// A map screen that is only open or closed.
class frame_plain_map final : public c_mission_map_base
{
public:
    void notify(const mm_string&, const mm_string&, int32_t) override {}
    void notify_reward(const mm_queue<mission_reward_record>&) override {}
};

// The HUD's map calls the pass makes, recorded; the map is open unless a test closes it.
class frame_recording_hud final : public c_game_state_hud
{
public:
    void render_map(c_map_render_data&, c_map_render_data*) override {}
    bool is_map_open(c_mission_map_base&) override { return open; }
    void render_map_screen(c_mission_map_base&, mm_platform&, c_map_render_data&, c_map_render_data*) override
    {
        // What the clear left behind, at the middle of the window.
        glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, backdrop.data());
        ++screens;
    }
    void render_map_ui(c_mission_map_base&, mm_platform&) override { ++uis; }

    bool open = true;
    int screens = 0;
    int uis = 0;
    std::array<uint8_t, 4> backdrop{};
};

} // namespace

TEST_F(simulation_render, the_open_map_replaces_the_world_and_keeps_its_ui)
{
    frame_recording_renderer renderer;
    frame_recording_hud hud;
    state->services.hud = &hud;
    state->map = new frame_plain_map;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 64, 64);

    c_render_frame* covered = batch(0, 16000000);
    covered->map_view = 1;
    publish(covered);
    render(&renderer);
    EXPECT_EQ(renderer.worlds, 0);
    EXPECT_EQ(hud.screens, 1);
    EXPECT_EQ(hud.uis, 1);
    EXPECT_EQ(hud.backdrop, (std::array<uint8_t, 4>{40, 100, 110, 255}));

    // The map view's own draw clears to its packed colour, red in the low byte.
    state->render_map_view(platform, math_color8_to_u32(mm_color8{10, 20, 30, 255}), *state->map);
    EXPECT_EQ(hud.screens, 2);
    EXPECT_EQ(hud.backdrop, (std::array<uint8_t, 4>{10, 20, 30, 255}));

    // In photo mode the map draws nothing.
    state->photo_mode = 1;
    publish(batch(0, 16000000));
    render(&renderer);
    EXPECT_EQ(hud.uis, 1);

    // Closed, the chart gives way to the world, and the map's UI, which holds the HUD and the
    // waypoint marker, still draws over it.
    state->photo_mode = 0;
    hud.open = false;
    const int screens = hud.screens;
    const int worlds = renderer.worlds;
    publish(batch(0, 16000000));
    render(&renderer);
    EXPECT_EQ(renderer.worlds, worlds + 1);
    EXPECT_EQ(hud.uis, 2);
    EXPECT_EQ(hud.screens, screens);
    state->services.hud = nullptr;
}

namespace
{

// The monitors' map calls, with the pixel size and the record each got.
class monitor_recording_hud final : public c_game_state_hud
{
public:
    void render_map(c_map_render_data& data, c_map_render_data* geometry) override
    {
        sizes.push_back({data.icons.target_width, data.icons.target_height, data.icons.target_aspect});
        records.push_back(geometry);
    }
    std::vector<std::array<float, 3>> sizes;
    std::vector<c_map_render_data*> records;
};

// A screen `width` x `height` pixels, y down, as the logic builds it.
c_monitor_screen* monitor_screen(c_resource_object_target& target, uint32_t width, uint32_t height)
{
    auto* screen = new c_monitor_screen;
    screen->screen_target.object = &target;
    mm_camera_orthographic& camera = screen->camera;
    camera.set_extents(0.0f, float(width), float(height), 0.0f);
    camera.near_plane = 1.0f;
    camera.far_plane = 1000.0f;
    math_mat4_f64_translation(camera.transform) = {-0.5, -0.5, -1.0};
    camera.update(1.0f);
    return screen;
}

} // namespace

// Each monitor's screen is replayed into its own target in the frame it comes with: a map
// batch clears to the script's ocean and hands the HUD the screen's pixel size and the
// world's map record, and what the script drew after it lies on top; a screen with nothing
// drawn is cleared to transparent (the world's frame shows the camera's picture through it,
// and last frame's drawing is gone), and the window is bound again.
TEST_F(simulation_render, monitor_screens_replay_into_their_targets_with_the_map_through_the_hud)
{
    frame_recording_renderer renderer;
    monitor_recording_hud hud;
    state->services.hud = &hud;
    state->map_render_data = new c_map_render_data;
    c_resource_object_target drawn;
    c_resource_object_target idle;
    drawn.target = manager.create_target(16, 8, 4, 3, "drawn screen");
    idle.target = manager.create_target(16, 8, 4, 3, "idle screen");
    manager.create_pending(files);
    for (mm_resource_target* target : {drawn.target, idle.target})
        target->bind_and_clear(mm_color8{9, 9, 9, 255}, true);

    c_render_frame* frame = batch(0, 16000000);
    c_monitor_screen* screen = monitor_screen(drawn, 16, 8);
    screen->draw_list.begin_batch(screen_draw_batch_map).color = mm_color8{0, 0, 255, 255};
    // The left half of the screen, white, after the map.
    screen->draw_list.add_rect_filled(0.0f, 8.0f, 0.0f, 8.0f, mm_color8{255, 255, 255, 255});
    frame->monitor_screens.push_back_owned(screen);
    frame->monitor_screens.push_back_owned(monitor_screen(idle, 16, 8));
    publish(frame);
    render(&renderer);

    ASSERT_EQ(hud.sizes.size(), 1u) << "one map batch";
    EXPECT_EQ(hud.sizes[0], (std::array<float, 3>{16.0f, 8.0f, 2.0f}));
    EXPECT_EQ(hud.records[0], state->map_render_data);
    const auto at = [&](const mm_resource_target& target, int x, int y) {
        std::array<uint8_t, 4> p{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.gl_framebuffer);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    EXPECT_EQ(at(*drawn.target, 12, 4), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "the map's ocean";
    EXPECT_EQ(at(*drawn.target, 3, 4), (std::array<uint8_t, 4>{255, 255, 255, 255})) << "drawn over the map";
    EXPECT_EQ(at(*idle.target, 8, 4), (std::array<uint8_t, 4>{0, 0, 0, 0})) << "nothing drawn, nothing left";
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    state->services.hud = nullptr;
}

// Half-transparent drawing keeps its alpha in the screen, whose colour is premultiplied by
// it (the world's frame lays the screen over the camera's picture by that alpha): a stroke on
// the cleared screen, a second one across it, a clear and a map's ocean.
TEST_F(simulation_render, half_transparent_monitor_drawing_keeps_its_alpha)
{
    frame_recording_renderer renderer;
    monitor_recording_hud hud;
    state->services.hud = &hud;
    state->map_render_data = new c_map_render_data;
    c_resource_object_target strokes, cleared, ocean;
    strokes.target = manager.create_target(16, 8, 4, 3, "strokes");
    cleared.target = manager.create_target(16, 8, 4, 3, "half clear");
    ocean.target = manager.create_target(16, 8, 4, 3, "half ocean");
    manager.create_pending(files);

    c_render_frame* frame = batch(0, 16000000);
    c_monitor_screen* drawn = monitor_screen(strokes, 16, 8);
    drawn->draw_list.add_rect_filled(0.0f, 8.0f, 0.0f, 8.0f, mm_color8{0, 255, 0, 128});
    drawn->draw_list.add_rect_filled(4.0f, 12.0f, 0.0f, 8.0f, mm_color8{255, 255, 255, 128});
    frame->monitor_screens.push_back_owned(drawn);
    c_monitor_screen* clear = monitor_screen(cleared, 16, 8);
    clear->draw_list.begin_batch(screen_draw_batch_clear).color = mm_color8{255, 0, 0, 128};
    frame->monitor_screens.push_back_owned(clear);
    c_monitor_screen* map = monitor_screen(ocean, 16, 8);
    map->draw_list.begin_batch(screen_draw_batch_map).color = mm_color8{0, 0, 255, 128};
    frame->monitor_screens.push_back_owned(map);
    publish(frame);
    render(&renderer);

    struct probe
    {
        const char* name;
        const mm_resource_target* target;
        int x;
        std::array<int, 4> rgba;
    };
    const probe probes[] = {
        {"one stroke", strokes.target, 2, {0, 128, 0, 128}},
        {"two strokes", strokes.target, 6, {128, 192, 128, 192}},
        {"the second alone", strokes.target, 10, {128, 128, 128, 128}},
        {"nothing drawn", strokes.target, 14, {0, 0, 0, 0}},
        {"a half clear", cleared.target, 8, {128, 0, 0, 128}},
        {"a half ocean", ocean.target, 8, {0, 0, 128, 128}},
    };
    for (const probe& p : probes)
    {
        SCOPED_TRACE(p.name);
        std::array<uint8_t, 4> got{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p.target->gl_framebuffer);
        glReadPixels(p.x, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(int(got[c]), p.rgba[c], 2) << "channel " << c;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    state->services.hud = nullptr;
}

// A remote player's plate sits between where the character stood a tick ago and where it
// stands now: walking past the camera, half-way through the tick its head is beside the eye,
// so the plate is barely faded.
TEST_F(simulation_render, a_name_plate_follows_the_character_between_its_last_two_ticks)
{
    state->application_data = &data;
    state->network_hud =
        static_cast<c_ui_network_hud*>(state->ui.add_leaf_child(state->ui.ctx, new c_ui_network_hud()));
    state->network_hud->add_name_plate(state->ui.ctx, mm_string("Ann"), 7);
    c_network_player* player = data.network.add_player(7, mm_string("Ann"), false, false, false);
    ASSERT_NE(player, nullptr);
    state->interpolate_frames = 0;
    publish(batch(0, 16000000));
    render();
    const mm_vec3_f64 eye = math_mat4_f64_translation(state->camera_controller.camera_main.transform);

    // 60 m on either side of the eye, with the head at its height.
    const double y = eye.y - 0.75;
    auto* record = new dynamic_object_data(40, mm_mat4_f64{}, dynamic_object_type_character);
    record->instance = new dynamic_object_instance;
    record->instance->character = new c_scene_object_character(record, eye.x, y, eye.z + 60.0, 0);
    record->instance->character->previous_position = {eye.x, y, eye.z - 60.0};
    record->state = 4;
    player->character = record;
    publish(batch(0, 16000000));
    render();
    const c_ui_network_hud::name_plate* plate = state->network_hud->find_name_plate(7);
    ASSERT_NE(plate, nullptr);
    EXPECT_GT(plate->opacity, 0.95f) << "placed half-way, not at the current position 60 m off";

    player->character = nullptr;
    delete record;
}

// The renderer gets the debug-draw bits, the render-debug switch and the options the render
// panel's two selectors show.
TEST_F(simulation_render, the_renderer_gets_the_debug_bits_and_the_selected_view_and_stage)
{
    frame_recording_renderer renderer;
    publish(batch(0, 16000000));
    render(&renderer);
    EXPECT_EQ(renderer.selection, (std::array<int64_t, 3>{0, 0, 0})) << "no selectors: the defaults";
    EXPECT_EQ(renderer.render_debug, 0);

    mm_dev_ui_item_selector views;
    mm_dev_ui_item_selector stages;
    for (int32_t value : {0, 1, 2, 3})
        views.add_option(value * 10, "view");
    for (int32_t value : {0, 1, 2})
        stages.add_option(value + 5, "stage");
    views.selected = 2;
    stages.selected = 1;
    state->buoyancy_debug_selector = &views;
    state->stencil_index_selector = &stages;
    state->debug_render_flags = 0x80u | 0x4u;
    // What UI command 101 switches.
    state->render_debug = 1;
    publish(batch(0, 16000000));
    render(&renderer);
    EXPECT_EQ(renderer.selection, (std::array<int64_t, 3>{0x84, 20, 6}));
    EXPECT_EQ(renderer.render_debug, 1);
    state->render_debug = 0;

    // A selector without a choice keeps the last pick.
    views.selected = 9;
    render(&renderer);
    EXPECT_EQ(renderer.selection[1], 20);
    state->buoyancy_debug_selector = nullptr;
    state->stencil_index_selector = nullptr;
}

namespace
{

constexpr int picture_width = 1280;
constexpr int picture_height = 720;
constexpr mm_color8 picture_sea{60, 110, 150, 255};

// The game's HUD on a 16:9 picture drawn into a target of its own.
class simulation_frame_picture : public simulation_render
{
protected:
    simulation_frame_picture() { game_hud = true; }
    void SetUp() override
    {
        simulation_render::SetUp();
        platform.framebuffer_width = platform.window_width = picture_width;
        platform.framebuffer_height = platform.window_height = picture_height;
        platform.aspect = float(picture_width) / float(picture_height);
        target = manager.create_target(picture_width, picture_height, 4, 0, "frame picture");
        manager.create_pending(files);
    }

    struct drawn_patch
    {
        int count = 0;
        // The middle of the drawn pixels, in screen units.
        mm_vec2 centre{};
    };
    // The pixels of the picture (rows top first) within `half` screen units of a screen
    // point (x from -aspect to aspect, y up) that differ from the cleared sea.
    drawn_patch drawn_near(const std::vector<uint8_t>& picture, mm_vec2 at, float half) const
    {
        const float pixels_per_unit = float(picture_height) / 2.0f;
        const int cx = int(std::lround(float(picture_width) / 2.0f + at.x * pixels_per_unit));
        const int cy = int(std::lround(float(picture_height) / 2.0f - at.y * pixels_per_unit));
        const int r = int(half * pixels_per_unit);
        drawn_patch patch;
        float sum_x = 0.0f, sum_y = 0.0f;
        for (int y = std::max(cy - r, 0); y <= std::min(cy + r, picture_height - 1); ++y)
            for (int x = std::max(cx - r, 0); x <= std::min(cx + r, picture_width - 1); ++x)
            {
                const uint8_t* p = &picture[(size_t(y) * picture_width + size_t(x)) * 4];
                if (std::abs(int(p[0]) - picture_sea.r) + std::abs(int(p[1]) - picture_sea.g) +
                        std::abs(int(p[2]) - picture_sea.b) <=
                    24)
                    continue;
                ++patch.count;
                sum_x += float(x) + 0.5f;
                sum_y += float(y) + 0.5f;
            }
        if (patch.count > 0)
            patch.centre = {(sum_x / float(patch.count) - float(picture_width) / 2.0f) / pixels_per_unit,
                            (float(picture_height) / 2.0f - sum_y / float(patch.count)) / pixels_per_unit};
        return patch;
    }

    mm_resource_target* target = nullptr;
};

} // namespace

// One frame with no renderer: the cursor ring at the centre, a remote player's name plate
// over his head and a script's world popup at the point it names, each where the camera
// projects it and nothing at the mirrored places; no GL error. The picture was judged by eye
// (tests/data/render/simulation_frame_picture.png; TIDEHOLLOW_WRITE_FIXTURES=1 writes it anew).
TEST_F(simulation_frame_picture, the_cursor_ring_a_name_plate_and_a_popup_show_where_they_project)
{
    state->application_data = &data;
    state->interpolate_frames = 0;
    state->network_hud =
        static_cast<c_ui_network_hud*>(state->ui.add_leaf_child(state->ui.ctx, new c_ui_network_hud()));
    state->network_hud->add_name_plate(state->ui.ctx, mm_string("Ann"), 7);
    c_network_player* player = data.network.add_player(7, mm_string("Ann"), false, false, false);
    ASSERT_NE(player, nullptr);
    publish(batch(0, 16000000));
    // The field of view blends in over the first 40 frames; popups are placed after the HUD
    // draws, so each shows where the previous frame's camera put it.
    const mm_camera& camera = state->camera_controller.camera_main;
    for (int i = 0; i < 600; ++i)
    {
        const mm_mat4 before = camera.view_projection;
        render();
        if (std::equal(std::begin(before.m), std::end(before.m), std::begin(camera.view_projection.m)))
            break;
    }
    const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
    const auto ahead = [&](double forward, double right, double up) {
        return mm_vec3_f64{eye.x + camera.forward.x * forward + camera.right.x * right + camera.up.x * up,
                           eye.y + camera.forward.y * forward + camera.right.y * right + camera.up.y * up,
                           eye.z + camera.forward.z * forward + camera.right.z * right + camera.up.z * up};
    };

    // Ann stands 12 m ahead and 4 m to the left; her head is 0.75 m over her position.
    const mm_vec3_f64 feet = ahead(12.0, -4.0, -1.0);
    auto* record = new dynamic_object_data(40, mm_mat4_f64{}, dynamic_object_type_character);
    record->instance = new dynamic_object_instance;
    record->instance->character = new c_scene_object_character(record, feet.x, feet.y, feet.z, 0);
    record->instance->character->previous_position = feet;
    record->state = 4;
    player->character = record;

    // The script's bubble stands 20 m ahead, 6 m to the right and 3 m up.
    popup_ui_data popup;
    popup.is_show = 1;
    popup.in_world = 1;
    popup.text = mm_string("Dock here");
    const mm_vec3_f64 popup_at = ahead(20.0, 6.0, 3.0);
    popup.x = float(popup_at.x);
    popup.y = float(popup_at.y);
    popup.z = float(popup_at.z);
    popup.popup_id = 3;
    c_event_logic_to_game_set_popup set(popup);
    state->handle_logic_event(platform, data, nullptr, g2l, set);
    ASSERT_EQ(state->popups.size(), 1u);

    // Placed by one frame, faded in by the UI's steps, drawn by the next.
    render();
    for (int i = 0; i < 10; ++i)
        state->ui.update(platform);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    target->bind_and_clear(picture_sea, false);
    glViewport(0, 0, picture_width, picture_height);
    render();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    const std::vector<uint8_t> picture = test_read_target_picture(picture_width, picture_height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);

    // Each piece is centred on its projected place, within 4 pixels.
    const float close = 0.03f;
    const auto expect_centred = [&](const drawn_patch& patch, mm_vec2 at, int least, const char* what) {
        EXPECT_GE(patch.count, least) << what;
        EXPECT_NEAR(patch.centre.x, at.x, close) << what;
        EXPECT_NEAR(patch.centre.y, at.y, close) << what;
    };
    // The ring is hollow: drawn round the centre, not on it.
    expect_centred(drawn_near(picture, {0.0f, 0.0f}, 0.05f), {0.0f, 0.0f}, 8, "cursor ring");
    EXPECT_EQ(drawn_near(picture, {0.0f, 0.0f}, 0.005f).count, 0) << "the ring's hollow";

    const float aspect = platform.aspect;
    mm_vec2 head = camera.project_point({feet.x, feet.y + 0.75, feet.z});
    head.x *= aspect;
    const mm_vec2 plate{head.x, head.y + c_ui_network_hud::name_plate::plate_height * 0.5f};
    expect_centred(drawn_near(picture, plate, 0.2f), plate, 40, "name plate over the head");

    const mm_vec2 bubble = project_to_screen_clamped(camera, aspect, popup_at);
    expect_centred(drawn_near(picture, bubble, 0.2f), bubble, 200, "popup at its point");

    expect_judged_picture(picture, picture_width, picture_height, "render/simulation_frame_picture.png");

    player->character = nullptr;
    delete record;
}

// The benchmark's banner: its status line and the report's path below it each take rows of
// the band of their own, neither drawn over the other.
TEST_F(simulation_frame_picture, the_benchmark_banner_shows_its_status_line_above_the_reports_path)
{
    state->build_title_banner(state->ui.ctx);
    const auto show = [&](mm_ui_element_text* element, const char* text) {
        element->release(state->ui.ctx);
        element->text = mm_string(text);
        element->init(state->ui.ctx);
    };
    show(state->title_text, "Render:12 FPS | Logic:60 FPS | Frame:0120/3600");
    show(state->subtitle_text, "/home/player/.local/share/tidehollow/benchmark_29-12-2026_21-26-45.txt");
    for (mm_ui_element* banner : {static_cast<mm_ui_element*>(state->title_background),
                                  static_cast<mm_ui_element*>(state->title_text),
                                  static_cast<mm_ui_element*>(state->subtitle_text)})
        banner->set_visible(true);
    state->interpolate_frames = 0;
    publish(batch(0, 16000000));
    render();
    while (glGetError() != GL_NO_ERROR)
    {
    }
    target->bind_and_clear(picture_sea, false);
    glViewport(0, 0, picture_width, picture_height);
    render();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->gl_framebuffer);
    const std::vector<uint8_t> picture = test_read_target_picture(picture_width, picture_height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);

    // The band spans 0.05 to 0.2 units below the top, 1.5 units wide in the middle.
    const float pixels_per_unit = float(picture_height) / 2.0f;
    const int top = int(0.05f * pixels_per_unit);
    const int bottom = int(0.2f * pixels_per_unit);
    const int left = picture_width / 2 - int(0.75f * pixels_per_unit);
    const int right = picture_width / 2 + int(0.75f * pixels_per_unit);
    std::vector<bool> lettered;
    for (int y = top; y < bottom; ++y)
    {
        bool bright = false;
        for (int x = left; x < right && !bright; ++x)
        {
            const uint8_t* p = &picture[(size_t(y) * picture_width + size_t(x)) * 4];
            bright = p[0] > 150 && p[1] > 150 && p[2] > 150;
        }
        lettered.push_back(bright);
    }
    // Runs of rows with letters, from the top.
    std::vector<std::pair<int, int>> lines;
    for (int i = 0; i < int(lettered.size()); ++i)
        if (lettered[i] && (i == 0 || !lettered[i - 1]))
            lines.push_back({i, i});
        else if (lettered[i])
            lines.back().second = i;
    ASSERT_EQ(lines.size(), 2u) << "the two lines run into each other";
    EXPECT_GT(lines[1].first, lines[0].second + 1);
    // The status line's letters are the taller.
    EXPECT_GT(lines[0].second - lines[0].first, lines[1].second - lines[1].first);
}

// The pass's two scratch vertex buffers and their materials come with the first frame, are
// kept, not remade, by the next, and go with the state's UI.
TEST_F(simulation_render, the_scratch_vertex_buffers_are_made_once_and_given_back_with_the_ui)
{
    EXPECT_EQ(state->textured_vertices, nullptr);
    publish(batch(0, 16000000));
    render();
    ASSERT_NE(state->textured_vertices, nullptr);
    ASSERT_NE(state->plain_vertices, nullptr);
    const std::array<const mm_resource_buffer_vertex*, 2> buffers{state->textured_vertices, state->plain_vertices};
    const std::array<uint32_t, 2> strides{24, 16};
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        EXPECT_EQ(buffers[i]->count, 4096u) << i;
        EXPECT_EQ(buffers[i]->stride, strides[i]) << i;
        EXPECT_NE(buffers[i]->gl_name, 0u) << i << " made on the GPU";
    }
    ASSERT_NE(state->textured_material.program, nullptr);
    ASSERT_NE(state->plain_material.program, nullptr);
    const mm_resource_program* programs[2] = {state->textured_material.program, state->plain_material.program};
    const mm_gpu_stats first = added();

    publish(batch(0, 16000000));
    render();
    EXPECT_EQ(state->textured_vertices, buffers[0]);
    EXPECT_EQ(state->plain_vertices, buffers[1]);
    EXPECT_EQ(state->textured_material.program, programs[0]);
    EXPECT_EQ(state->plain_material.program, programs[1]);
    EXPECT_EQ(added().buffer_count, first.buffer_count) << "nothing new on the second frame";
    EXPECT_EQ(added().program_count, first.program_count);

    const std::array<uint32_t, 2> names{buffers[0]->gl_name, buffers[1]->gl_name};
    // The state's staging folder is deleted with its UI: keep that inside a folder of the test's.
    {
        test_temp_folder user_dir;
        test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", user_dir.path()};
        state->destroy_ui(platform, data);
    }
    // The next frame's flush frees what was given back.
    manager.flush_and_release(files);
    EXPECT_EQ(state->textured_vertices, nullptr);
    EXPECT_EQ(state->plain_vertices, nullptr);
    EXPECT_EQ(state->textured_material.program, nullptr);
    EXPECT_EQ(state->plain_material.program, nullptr);
    for (uint32_t name : names)
        EXPECT_EQ(glIsBuffer(name), GL_FALSE) << name;
}
