// One frame of the benchmark's world as the game draws it, on the GL context of a hidden
// 1280 × 720 window: the scene's submission into draw lists, their culling to the camera and
// the pipeline's whole frame, timed to its glFinish. The world is the game data's benchmark
// save loaded by the session logic (headless, ticked as the single-player host ticks it until
// the start island is live and the boat afloat); the camera stands fixed on the pier's
// shore end looking out past the boat. `render_frame/0` draws with the default graphics
// settings, `render_frame/1` with every setting at its lowest. Without a display the cases
// are skipped.
#include "benchmarks/benchmark_data_environment.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/session/view/tree_quality_distances.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/render/player_view_record.h"

#include "support/session_journey.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

constexpr int frame_width = 1280;
constexpr int frame_height = 720;
// Ticks for the island to stream in and the saved boat to wake.
constexpr uint32_t wake_tick_limit = 40 * 60;
// The fixed view: from the pier's shore end, out over the boat to the sea.
constexpr mm_vec3_f64 camera_position{70.0, 9.0, 266.0};
constexpr mm_vec3_f64 camera_target{88.0, 1.0, 292.0};
constexpr float field_of_view = 1.0f;

// Every graphics setting at its lowest: no effect flags, the least quality of each kind and
// the shortest view distance the settings allow.
c_persistent_data_graphics lowest_settings()
{
    c_persistent_data_graphics graphics;
    graphics.reset_to_defaults(mm_video_mode{frame_width, frame_height});
    graphics.flags = 0;
    graphics.antialiasing_mode = 0;
    graphics.ssao_quality = 0;
    graphics.shadow_quality = 0;
    graphics.shadow_resolution = 0;
    graphics.light_volume_quality = 0;
    graphics.tree_quality = 0;
    graphics.monitor_quality = 0;
    graphics.view_distance = 4000;
    graphics.particles_level = 0;
    return graphics;
}

c_persistent_data_graphics default_settings()
{
    c_persistent_data_graphics graphics;
    graphics.reset_to_defaults(mm_video_mode{frame_width, frame_height});
    return graphics;
}

// One graphics setting's pipeline: materials and targets made for it.
struct settings_pipeline
{
    c_persistent_data_graphics graphics;
    std::unique_ptr<c_render_pipeline> pipeline = std::make_unique<c_render_pipeline>();
};

struct render_frame_fixture
{
    benchmark_data_environment environment;
    // The save brings its own boat: no vehicle file is spawned.
    session_journey session{std::string()};
    journey_world& journey = session.journey;
    mm_platform window_platform;
    mm_resource_manager gpu;
    c_resource_manager_deferred shared_requests;
    c_render_shared_resources shared;
    mm_camera_perspective camera;
    settings_pipeline settings[2]{{default_settings()}, {lowest_settings()}};
    c_render_draw_list_counts counts{};
    // Empty once the world is up beside a context.
    std::string failure;

    render_frame_fixture()
    {
        if (!open_window())
            return;
        journey.application.custom_game.world_seed = journey_world::world_seed;
        journey.application.custom_game.save_name = mm_string("benchmark");
        journey.application.custom_game.benchmark = 1;
        session.setup();
        // The saved player, as the host's welcome finds it for the single player.
        journey.spawn_player(nullptr);
        const bool awake = session.tick_until(
            [&] {
                run_requests();
                return journey.scene->get_focus_character() != nullptr && !journey.scene->vehicles.entries.empty() &&
                       journey.scene->vehicles.entries.get(0)->group != nullptr;
            },
            wake_tick_limit);
        if (!awake)
        {
            failure = "the benchmark's world did not wake: no player or no boat";
            return;
        }
        shared.load(shared_requests, window_platform.file_system);
        for (settings_pipeline& s : settings)
            renderer_create_materials(*s.pipeline, window_platform, journey.application, gpu, s.graphics);
        run_requests();

        mm_vec3 direction{float(camera_target.x - camera_position.x), float(camera_target.y - camera_position.y),
                          float(camera_target.z - camera_position.z)};
        math_vec3_normalize(direction);
        math_mat4_f64_set_rotation_from_z_to_dir(camera.transform, direction);
        math_mat4_f64_translation(camera.transform) = camera_position;
        camera.field_of_view = field_of_view;
        camera.far_plane = 20000.0f;
        camera.update(float(frame_width) / float(frame_height));
    }

    // The game's own window and context, as its start-up opens them.
    bool open_window()
    {
        if (!window_platform.start_window_library() ||
            window_platform.open_window(window_mode_windowed, frame_width, frame_height, false))
        {
            failure = "no display or no GL context";
            return false;
        }
        return true;
    }

    // The GPU work the world and the renderer queued, as the main thread runs it each frame.
    void run_requests()
    {
        journey.resources.execute_all(gpu);
        shared_requests.execute_all(gpu);
        gpu.flush_and_release(window_platform.file_system);
    }

    // One frame's timed work: submission, culling and the whole frame to its end on the GPU.
    // The records the submission made are kept, to show what the frame drew.
    void frame(settings_pipeline& s)
    {
        c_scene& world = *journey.scene;
        auto lists = std::make_unique<c_render_draw_lists>();
        // The game's main view: the world, its light and the local player's character.
        lists->render_flags =
            render_frame_flag_local_character | render_frame_flag_world_view | render_frame_flag_world_light;
        player_view_record view;
        view.view_transform = camera.transform;
        view.previous_view_transform = camera.transform;
        renderer_submit_scene(journey.resources, world, math_mat3_from_mat4_f64(camera.transform),
                              math_mat4_f64_translation(camera.transform), view, float(s.graphics.view_distance), 0,
                              0, 0, 0, *lists, 0, 0, 0, &shared);
        lists->get_counts(counts);
        renderer_cull_draw_lists(window_platform, *lists, camera);
        renderer_render_frame(*s.pipeline, window_platform, *lists, &shared, s.pipeline->main_targets, camera, camera,
                              camera);
        glFinish();
    }

    // Before a case: its settings' targets and tree distances, and a few frames to settle.
    void prepare(settings_pipeline& s)
    {
        tree_quality_distances(s.graphics.tree_quality, journey.scene->trees.lod_distances);
        renderer_create_render_targets(*s.pipeline, window_platform, gpu, journey.application.persistent.flags, s.graphics);
        run_requests();
        for (int i = 0; i < 3; ++i)
        {
            frame(s);
            run_requests();
        }
    }

    static render_frame_fixture& shared_fixture()
    {
        static render_frame_fixture fixture;
        return fixture;
    }
};

void render_frame(benchmark::State& state)
{
    render_frame_fixture& fixture = render_frame_fixture::shared_fixture();
    if (!fixture.failure.empty())
    {
        state.SkipWithError(fixture.failure.c_str());
        return;
    }
    settings_pipeline& s = fixture.settings[state.range(0)];
    fixture.prepare(s);
    for (auto _ : state)
    {
        fixture.frame(s);
        state.PauseTiming();
        fixture.run_requests();
        state.ResumeTiming();
    }
    uint32_t records = 0;
    for (uint32_t count : fixture.counts)
        records += count;
    state.counters["records"] = double(records);
}
BENCHMARK(render_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(10.0);

} // namespace
