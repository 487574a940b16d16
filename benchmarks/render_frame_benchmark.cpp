// One frame of the benchmark's world as the game draws it, on the GL context of a hidden
// 1280 × 720 window: the scene's submission into draw lists, their culling to the camera and
// the pipeline's whole frame, timed to its glFinish. The world is the game data's benchmark
// save loaded by the session logic (headless, ticked as the single-player host ticks it until
// the start island is live and the boat afloat); the camera stands fixed on the pier's
// shore end looking out past the boat; the world runs one tick between frames (untimed), so
// each frame sees the sea and the world moved on as in the game. `render_menu_frame` draws
// the main menu's island as the menu state does, its scene stepped once between frames, from
// the island's vista marker. `render_editor_frame` draws the vehicle editor as a player first
// sees it, opened on a small boat's workbench on the pier: the new one-block vehicle from
// the editor's starting camera, its scene and overlay passes (the interface aside) through
// the world's own pipeline, as the game draws it. Argument 0 draws with the default graphics settings, 1 with
// every setting at its lowest. Each case ends by printing the mean GPU time of the
// renderer's profiler stages over its frames. Without a display the cases are skipped.
#include "benchmarks/benchmark_data_environment.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_pass.h"
#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/profiler/c_gpu_profiler_section.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/render/submission/renderer_submit_menu_scene.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/states/workbench_area.h"
#include "game/session/view/tree_quality_distances.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/render/player_view_record.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_menu_scene.h"
#include "game/world/tiles/definition/tile_marker_lookup.h"

#include "support/session_journey.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// The editor's workbench: a small boat's area on the pier.
constexpr mm_vec3_f64 workbench_position{74.0, 3.0, 270.0};
constexpr int32_t workbench_preset_small_boat = 1;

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

// One graphics setting's pipeline: materials and targets made for it, and the GPU time its
// profiler stages took summed over the frames measured.
struct settings_pipeline
{
    c_persistent_data_graphics graphics;
    std::unique_ptr<c_render_pipeline> pipeline = std::make_unique<c_render_pipeline>();
    std::vector<double> stage_ns = {};
    uint32_t stage_frames = 0;

    // The stages of the frame just finished (its queries have their results after glFinish).
    void add_stage_times()
    {
        if (!profiler_sections_collect(*pipeline))
            return;
        stage_ns.resize(pipeline->profiler_sections.size(), 0.0);
        for (uint32_t i = 0; i < pipeline->profiler_sections.size(); ++i)
        {
            c_gpu_profiler_section& section = *pipeline->profiler_sections.get(i);
            stage_ns[i] += double(section.elapsed_ns);
            // A stage the next frame leaves out would keep this result: its query goes, and
            // each stage that runs makes its own again.
            section.elapsed_ns = 0;
        }
        profiler_sections_release_queries(*pipeline);
        ++stage_frames;
    }

    // The stages over 0.1 ms a frame, the costliest first, and their sum.
    void print_stage_times(const std::string& name)
    {
        if (stage_frames == 0)
            return;
        std::vector<std::pair<double, std::string>> rows;
        double total = 0.0;
        for (uint32_t i = 0; i < stage_ns.size(); ++i)
        {
            const double ms = stage_ns[i] / stage_frames / 1e6;
            total += ms;
            if (ms >= 0.1)
                rows.emplace_back(ms, pipeline->profiler_sections.get(i)->name.c_str());
        }
        std::sort(rows.rbegin(), rows.rend());
        std::printf("%s: GPU stages, ms a frame over %u frames (sum %.1f):", name.c_str(), stage_frames, total);
        for (const auto& [ms, stage] : rows)
            std::printf(" %s %.1f;", stage.c_str(), ms);
        std::printf("\n");
        stage_ns.clear();
        stage_frames = 0;
    }
};

// What a case draws: the world from the pier, the main menu's island, or the vehicle editor.
enum class view_case
{
    world,
    menu,
    editor,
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
    // The main menu's island, its camera and its own pipelines.
    std::unique_ptr<c_menu_scene> menu = std::make_unique<c_menu_scene>();
    mm_camera_perspective menu_camera;
    settings_pipeline menu_settings[2]{{default_settings()}, {lowest_settings()}};
    // The vehicle editor on the world, opened on its workbench (no interface).
    c_editor_preferences editor_preferences;
    std::unique_ptr<c_game_state_vehicle_editor> editor;
    mm_queue_owned<c_scene_object_edit_grid> workbenches;
    c_render_draw_list_counts counts{};
    uint32_t sea_triangles_seen = 0;
    uint32_t sea_triangles_drawn = 0;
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
        aim(camera, camera_position, camera_target);
        camera.far_plane = 20000.0f;
        camera.update(float(frame_width) / float(frame_height));

        // The menu's island as its state loads it, the first of the islands it may draw.
        menu->world_seed = int32_t(journey_world::world_seed);
        menu->init(window_platform, shared_requests, journey.application);
        if (!menu->load_tile(window_platform.file_system, shared_requests,
                             mm_string(menu_scene_island_path(0, 0))))
        {
            failure = "the main menu's island did not load";
            return;
        }
        for (settings_pipeline& s : menu_settings)
            renderer_create_materials(*s.pipeline, window_platform, journey.application, gpu, s.graphics);
        run_requests();
        // From its vista marker to the marker it looks at, as the menu's camera stands.
        const mm_vec3_f64 origin{0.0, 0.0, 0.0};
        c_scene_object_tile_marker* from = find_nearest_tile_marker(
            menu->tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_from, origin);
        c_scene_object_tile_marker* to = find_nearest_tile_marker(
            menu->tile.tile_markers, c_scene_object_tile_marker::marker_type_vista_to, origin);
        if (from == nullptr || to == nullptr)
        {
            failure = "the main menu's island has no vista markers";
            return;
        }
        aim(menu_camera, from->get_world_position(), to->get_world_position());
        menu_camera.near_plane *= 0.25f;
        menu_camera.far_plane = 20100.0f;
        menu_camera.update(float(frame_width) / float(frame_height));
        open_editor();
    }

    // The editor as the game's load makes it and the player's first visit opens it: its
    // meshes and solid-colour material, the new vehicle on the workbench, the starting camera.
    void open_editor()
    {
        editor = std::make_unique<c_game_state_vehicle_editor>(journey.resources, gpu, *journey.scene,
                                                               editor_preferences);
        for (uint32_t i = 0; i < c_game_state_vehicle_editor::mesh_count; ++i)
            journey.resources.load_mesh(window_platform.file_system,
                                        mm_string(c_game_state_vehicle_editor::mesh_paths[i]), editor->meshes[i]);
        editor->material_solid.init(gpu);
        editor->vehicle = std::make_unique<c_scene_vehicle_group>();
        editor->camera.far_plane = c_game_state_vehicle_editor::camera_far_plane;
        editor->camera.field_of_view = c_game_state_vehicle_editor::camera_field_of_view;
        c_scene_object_edit_grid* bench = scene_object_create_edit_grid(
            workbenches, workbench_position, workbench_preset_small_boat, 0, mm_string("bench"));
        c_game_state_switch handover;
        handover.workbench = workbench_area_of(*bench);
        handover.requested = game_state_index_vehicle_editor;
        editor->enter(window_platform, journey.application, handover);
        editor->update_camera(window_platform, float(frame_width) / float(frame_height));
        run_requests();
        run_requests();
    }

    ~render_frame_fixture()
    {
        if (editor != nullptr)
        {
            for (mm_shared_data<c_resource_mesh>& mesh : editor->meshes)
                if (mesh.get() != nullptr)
                    journey.resources.release_mesh(mesh);
            editor->draw_lists.reset();
            editor.reset();
            run_requests();
        }
        if (menu->resources_loaded)
            menu->release(window_platform.file_system, shared_requests);
    }

    static void aim(mm_camera_perspective& c, const mm_vec3_f64& from, const mm_vec3_f64& to)
    {
        mm_vec3 direction{float(to.x - from.x), float(to.y - from.y), float(to.z - from.z)};
        math_vec3_normalize(direction);
        math_mat4_f64_set_rotation_from_z_to_dir(c.transform, direction);
        math_mat4_f64_translation(c.transform) = from;
        c.field_of_view = field_of_view;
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
        // The window's size as the game's frame loop reads it: the targets and the last pass's
        // viewport take it, and until it is read the platform holds 1 x 1.
        window_platform.check_client_size();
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
        count_sea_triangles(*lists);
        renderer_render_frame(*s.pipeline, window_platform, *lists, &shared, s.pipeline->main_targets, camera, camera,
                              camera);
        glFinish();
    }

    // The sea's triangles in the render camera's draws: those of the visible tiles' whole
    // meshes, and those of the rows the culling kept.
    void count_sea_triangles(const c_render_draw_lists& lists)
    {
        sea_triangles_seen = 0;
        sea_triangles_drawn = 0;
        for (const c_render_single_transform_mesh_record& tile : lists.ocean_tiles)
        {
            const mm_resource_geometry* g = tile.mesh != nullptr ? tile.mesh->geometry : nullptr;
            if (tile.visible == 0 || g == nullptr)
                continue;
            sea_triangles_seen += g->index_count / 3;
            sea_triangles_drawn += (tile.index_count != 0 ? tile.index_count : g->index_count) / 3;
        }
    }

    // One frame of the main menu as its state renders it.
    void menu_frame(settings_pipeline& s)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->view_distance = float(s.graphics.view_distance);
        renderer_submit_menu_scene(*menu, menu_camera.field_of_view, menu_camera.transform, *lists, shared);
        lists->get_counts(counts);
        renderer_cull_draw_lists(window_platform, *lists, menu_camera);
        count_sea_triangles(*lists);
        renderer_render_frame(*s.pipeline, window_platform, *lists, &shared, s.pipeline->main_targets, menu_camera,
                              menu_camera, menu_camera);
        glFinish();
    }

    // One frame of the editor as its render runs it: the scene pass, then the overlay pass
    // that renders the scene through the pipeline and draws the editor's marks over it.
    void editor_frame(settings_pipeline& s)
    {
        vehicle_editor_fill_draw_lists(*editor, float(frame_width) / float(frame_height), &shared);
        c_render_draw_lists& lists = *editor->draw_lists;
        lists.get_counts(counts);
        count_sea_triangles(lists);
        vehicle_editor_render_overlays(*editor, window_platform, *s.pipeline, lists, &shared);
        glFinish();
    }

    // Between frames, untimed: the GPU work queued, the frame's stage times, and the world
    // (or the menu's island) one step on; the editor's world runs on beside it as in the game.
    void between_frames(settings_pipeline& s, view_case view)
    {
        run_requests();
        s.add_stage_times();
        if (view == view_case::menu)
            menu->step(window_platform, shared_requests, math_mat4_f64_translation(menu_camera.transform),
                       float(s.graphics.view_distance));
        else
            session.tick();
        run_requests();
    }

    void any_frame(settings_pipeline& s, view_case view)
    {
        if (view == view_case::menu)
            menu_frame(s);
        else if (view == view_case::editor)
            editor_frame(s);
        else
            frame(s);
    }

    // Before a case: its settings' targets and tree distances, and a few frames to settle.
    void prepare(settings_pipeline& s, view_case view)
    {
        tree_quality_distances(s.graphics.tree_quality, view == view_case::menu ? menu->trees.lod_distances
                                                                                : journey.scene->trees.lod_distances);
        renderer_create_render_targets(*s.pipeline, window_platform, gpu, journey.application.persistent.flags, s.graphics);
        run_requests();
        for (int i = 0; i < 3; ++i)
        {
            any_frame(s, view);
            between_frames(s, view);
        }
        s.stage_ns.clear();
        s.stage_frames = 0;
    }

    static render_frame_fixture& shared_fixture()
    {
        static render_frame_fixture fixture;
        return fixture;
    }
};

void run_frames(benchmark::State& state, view_case view)
{
    render_frame_fixture& fixture = render_frame_fixture::shared_fixture();
    if (!fixture.failure.empty())
    {
        state.SkipWithError(fixture.failure.c_str());
        return;
    }
    // The editor draws through the world's pipeline, as the game's does.
    settings_pipeline& s = (view == view_case::menu ? fixture.menu_settings : fixture.settings)[state.range(0)];
    fixture.prepare(s, view);
    for (auto _ : state)
    {
        fixture.any_frame(s, view);
        state.PauseTiming();
        fixture.between_frames(s, view);
        state.ResumeTiming();
    }
    uint32_t records = 0;
    for (uint32_t count : fixture.counts)
        records += count;
    state.counters["records"] = double(records);
    state.counters["sea_seen"] = double(fixture.sea_triangles_seen);
    state.counters["sea_drawn"] = double(fixture.sea_triangles_drawn);
    const char* name = view == view_case::menu     ? "render_menu_frame/"
                       : view == view_case::editor ? "render_editor_frame/"
                                                   : "render_frame/";
    s.print_stage_times(std::string(name) + std::to_string(state.range(0)));
}

void render_frame(benchmark::State& state)
{
    run_frames(state, view_case::world);
}
BENCHMARK(render_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(10.0);

void render_menu_frame(benchmark::State& state)
{
    run_frames(state, view_case::menu);
}
BENCHMARK(render_menu_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(10.0);

void render_editor_frame(benchmark::State& state)
{
    run_frames(state, view_case::editor);
}
BENCHMARK(render_editor_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(10.0);

} // namespace
