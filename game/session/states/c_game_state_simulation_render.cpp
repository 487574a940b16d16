/*
 * Draws frames from the newest batch the logic side has handed over, and draws the same batch
 * again with a later blend factor when no new one has arrived. A frame adopts the batch, works out
 * how far it lies between two ticks, builds the cameras and fills `world_render`, then draws the
 * world, the monitors, the debug views, the map or UI, and the developer UI, in that order. Most
 * drawing reads the batch, which this state owns; the debug views, name plates and popups read the
 * live scene instead and hold `logic_lock` when there is one.
 */
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/physics/debug/mm_physics_debug_renderer.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/services/c_application_data.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/session/states/c_game_state_menus.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/ui/c_ui_network_hud.h"
#include "game/session/ui/c_ui_tutorial_popup_interface.h"
#include "game/session/ui/name_plate_record.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{

// A frame with nothing new rests the main thread this long.
constexpr uint32_t idle_sleep_ms = 10;
// The "physics" debug-draw switch draws the physics world, and shows the latest tick unblended.
constexpr uint32_t debug_mode_physics_world = 1u << 7;
// The graphics profiler panel's place and size on the developer UI.
constexpr float graphics_profiler_box[4] = {0.06f, -0.06f, 0.8f, 1.0f};
// The map screen's backdrop.
constexpr float map_clear_colour[3] = {40.0f / 255.0f, 100.0f / 255.0f, 110.0f / 255.0f};
// Static noise: texture offsets below 128, the phase repeats every 120 ticks.
constexpr uint32_t noise_offset_range = 128;
// With 120 ticks a phase, tick 150 gives 30 / 120 = 0.25, the same as tick 30.
constexpr uint64_t noise_phase_ticks = 120;
// The physics world is drawn this far around the camera.
constexpr float physics_view_reach = 300.0f;

void sleep_thread(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The six planes (x, y, z, d; inside where x·p + d >= 0) of a view-projection matrix.
void frustum_planes(const mm_mat4& m, float (&planes)[6][4])
{
    // The matrix is stored column by column, so element (r, c) sits at `c * 4 + r`; row 3, column
    // 0 is `m.m[3]`.
    const auto row = [&](int r, int c) { return m.m[c * 4 + r]; };
    for (int i = 0; i < 6; ++i)
    {
        // Planes come in pairs per axis: i = 0 gives row 3 + row 0 (w + x >= 0), and i = 3 gives
        // row 3 - row 1 (w - y >= 0). The results are not normalised, so the sign of a distance
        // can be used but its size is not in world units.
        const int axis = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c)
            planes[i][c] = row(3, c) + sign * row(axis, c);
    }
}

// Tests a single point without a radius: something large whose centre is just outside counts as
// outside, while a point exactly on a plane counts as inside. The sums are done in double because
// world positions are doubles.
bool inside_planes(const float (&planes)[6][4], const mm_vec3_f64& p)
{
    for (const auto& plane : planes)
        if (double(plane[0]) * p.x + double(plane[1]) * p.y + double(plane[2]) * p.z + double(plane[3]) < 0.0)
            return false;
    return true;
}

} // namespace

void c_game_state_simulation::render(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                     c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic)
{
    // Section 4 encloses sections 5 to 8 opened further down, so begin and end calls must stay
    // paired; an early return inside would break the nesting.
    profiler_section_begin(platform.profiler, 4);
    adopt_render_batch();
    if (render_batch != nullptr)
        render_simulation_frame(platform, renderer, *render_batch, game_to_logic);
    profiler_section_end(platform.profiler);
    // The rest comes after the section has ended, so it is not measured as render time. It applies
    // before the first batch arrives and while the current batch is marked idle; a set `sleep_ms`
    // takes the place of the real sleep.
    if (render_batch == nullptr || render_batch->idle != 0)
        (sleep_ms != nullptr ? sleep_ms : sleep_thread)(idle_sleep_ms);
}

// Ownership of the batch passes to this state, which deletes the one before it. Without a new
// batch everything stays as it was, so the old one can be drawn again.
void c_game_state_simulation::adopt_render_batch()
{
    c_render_frame* adopted = take_render_frame(logic);
    if (adopted == nullptr)
        return;
    // `world_render` may still point into the batch deleted here. Those pointers must not be
    // followed until `render_simulation_frame` has set them to the new batch.
    delete render_batch;
    render_batch = adopted;
    // Requests run once, on adoption; a redrawn batch does not repeat them. They also run ahead of
    // this frame's `flush_and_release`.
    if (resource_manager != nullptr && resource_manager_deferred != nullptr)
        adopted->execute_resource_requests(*resource_manager, *resource_manager_deferred);
    camera_controller.apply_camera_state(adopted->camera_state);
}

void c_game_state_simulation::render_simulation_frame(mm_platform& platform, c_game_state_renderer* renderer,
                                                      c_render_frame& batch,
                                                      c_event_game_to_logic_queue& game_to_logic)
{
    profiler_section_begin(platform.profiler, 5);
    // Runs before any drawing, so what the adopted batch has just requested is dealt with ahead of
    // the draws that may use it.
    if (resource_manager != nullptr)
        resource_manager->flush_and_release(platform.file_system);

    // An interval of 0 counts as 1 ns.
    const uint64_t interval = std::max<uint64_t>(batch.frame_delta, 1);
    world_render.last_tick_time_ns = batch.frame_time;
    world_render.tick_interval_ns = interval;
    float f = 0.5f;
    // With interpolation off the blend stays at 0.5, halfway between the two ticks.
    if (interpolate_frames != 0)
    {
        // The unsigned difference is read as signed, so a batch time slightly ahead of the clock
        // gives a small negative number, clamped to 0, rather than a huge one. With an interval of
        // 20,000,000 ns, 5,000,000 ns since the tick gives 0.25, and 30,000,000 ns is held at 1.0:
        // the picture waits at the latest tick and does not run past it.
        const double since = double(int64_t(get_time_ns() - batch.frame_time));
        f = float(std::clamp(since / double(interval), 0.0, 1.0));
    }
    // Overrides the clock's blend, even the fixed 0.5, so the models stand at the batch's newest
    // tick while the live physics world is drawn over them.
    if (debug_physics_view != 0 && (debug_render_flags & debug_mode_physics_world) != 0)
        f = 1.0f;
    world_render.interpolation_factor = f;
    camera_controller.update(float(double(interval) / 1e9), false);
    camera_controller.build_cameras(f, platform, debug_frustum == 0);
    camera_controller.post_status(game_to_logic);
    profiler_section_end(platform.profiler);

    // The panel is made once, on the first frame where the renderer reports GPU timings, and kept
    // from then on.
    if (renderer != nullptr && graphics_profiler == nullptr && renderer->has_gpu_timings())
        graphics_profiler = renderer->make_graphics_profiler(ui, graphics_profiler_box[0],
                                                         graphics_profiler_box[1], graphics_profiler_box[2],
                                                         graphics_profiler_box[3]);

    // The record follows the batch; the below-level flag is only ever raised here.
    profiler_section_begin(platform.profiler, 6);
    // These lists are borrowed from the batch, not copied, so they stay valid until the next
    // adoption deletes it.
    world_render.lists = &batch.draw_lists;
    world_render.camera = camera_controller.camera_main;
    world_render.previous_camera = camera_controller.camera_previous;
    world_render.next_camera = camera_controller.camera_next;
    world_render.levels[0] = batch.draw_lists.water_level_previous;
    world_render.levels[1] = batch.draw_lists.water_level;
    // The water level is blended with the same factor as the rest of the frame: levels 2.0 and 4.0
    // at 0.25 give 2.5, and a camera at or under that height raises the flag.
    const float level = world_render.levels[0] + (world_render.levels[1] - world_render.levels[0]) * f;
    if (math_mat4_f64_translation(camera_controller.camera_main.transform).y <= double(level))
        world_render.below_level = 1;
    float main_planes[6][4];
    frustum_planes(camera_controller.camera_main.view_projection, main_planes);
    // Visibility is judged by the position of the secondary camera alone. The planes are those of
    // this frame's main camera, so the cameras must be built first.
    if (world_render.secondary.lists != nullptr)
        world_render.secondary.visible =
            inside_planes(main_planes, math_mat4_f64_translation(world_render.secondary.camera.transform)) ? 1 : 0;
    // The list is rebuilt every frame and holds at most one feed, since its `lists` pointer
    // belongs to the current batch.
    world_render.monitor_feeds.clear();
    if (batch.feed_draw_lists != nullptr)
    {
        world_render_feed feed;
        feed.lists = batch.feed_draw_lists.get();
        feed.camera.transform = feed.lists->view.view_transform;
        feed.camera.update(feed.lists->has_aspect_override != 0 ? feed.lists->aspect_override : 1.0f);
        // All screens share the one feed, so when several show it, the last in the list decides
        // its signal and static flag.
        for (const c_monitor_screen* screen : batch.monitor_screens)
            if (screen->shows_feed != 0)
            {
                feed.signal = std::clamp(screen->camera_power, 0.0f, 1.0f);
                feed.is_static = screen->video_flag;
            }
        world_render.monitor_feeds.push_back(feed);
    }
    // Needs the cameras and lists filled in above, and comes before `render_world`, which takes
    // the same `world_render`.
    if (renderer != nullptr && debug_shadows != 0)
        renderer->prepare_shadow_cascades(platform, world_render);
    profiler_section_end(platform.profiler);

    profiler_section_begin(platform.profiler, 7);
    // While the map covers the world, the world, the scripts' monitor drawing, the name plates and
    // the main UI are skipped, but the feeds' noise, the debug views, the popups and the developer
    // UI still run.
    const bool map_covers_world = batch.map_view != 0;
    // The render panel's two selectors pick the renderer's debug view and stencil stage.
    if (const mm_dev_ui_selector_option* view =
            buoyancy_debug_selector != nullptr ? buoyancy_debug_selector->selected_option() : nullptr)
        debug_render_mode = view->value;
    if (const mm_dev_ui_selector_option* stage =
            stencil_index_selector != nullptr ? stencil_index_selector->selected_option() : nullptr)
        debug_stencil_mode = stage->value;
    if (renderer != nullptr)
    {
        // Set ahead of `render_world`, so a change made in the selectors shows in this same frame.
        renderer->set_render_debug(render_debug != 0);
        renderer->set_debug_selection(debug_render_flags, debug_render_mode, debug_stencil_mode);
    }
    if (!map_covers_world)
    {
        if (services.hud != nullptr)
            services.hud->update_markers(ui.ctx, f);
        if (photo_mode != 0 && services.menus != nullptr && photo_mode_ui != nullptr)
            services.menus->update_photo_mode(ui.ctx, *photo_mode_ui, batch.draw_lists.colour_grading);
        if (renderer != nullptr)
            renderer->render_world(platform, world_render);
        // `textured_vertices` stands for all four resources: once it is set, none of them is made
        // again.
        if (textured_vertices == nullptr && resource_manager != nullptr)
        {
            textured_vertices = resource_manager->buffers.add(
                new mm_resource_buffer_vertex_type<mm_vf_pos_uv_clr>(dynamic_vertex_count));
            plain_vertices =
                resource_manager->buffers.add(new mm_resource_buffer_vertex_type<mm_vf_pos_clr>(dynamic_vertex_count));
            textured_material.init(*resource_manager);
            plain_material.init(*resource_manager);
        }
        // The monitors' replay buffers and programs, made at once so this frame's screens draw.
        if (screen_renderer_made == 0 && resource_manager != nullptr)
        {
            screen_renderer.create(*resource_manager);
            resource_manager->create_pending(platform.file_system);
            screen_renderer_made = 1;
        }
    }

    // Weak feeds marked for static get noise over their picture.
    for (const world_render_feed& feed : world_render.monitor_feeds)
    {
        // A feed without a picture to draw into is passed over before any GL state is touched.
        if (feed.lists == nullptr || feed.lists->output_target.object == nullptr)
            continue;
        gl_set_depth_state(false, false);
        gl_set_cull_enabled(false);
        // Noise strength is what the signal lacks: a signal of 0.7 gives about 0.3, and a full
        // signal gets none.
        if (feed.signal < 1.0f && feed.is_static != 0 && renderer != nullptr)
        {
            const uint32_t offsets[4] = {uint32_t(mm_rand()) % noise_offset_range,
                                         uint32_t(mm_rand()) % noise_offset_range,
                                         uint32_t(mm_rand()) % noise_offset_range,
                                         uint32_t(mm_rand()) % noise_offset_range};
            // The remainder is taken on integers before the conversion, so a very large tick loses
            // no precision. The phase moves with the batch's tick, while the offsets above are
            // drawn anew each frame, so a redrawn batch still flickers.
            const float phase = float(batch.tick % noise_phase_ticks) / float(noise_phase_ticks);
            renderer->render_static_noise(platform, feed, 1.0f - feed.signal, offsets, phase);
        }
        gl_set_cull_enabled(true);
    }
    // The scripts' drawing goes over the feeds' pictures.
    if (!map_covers_world)
        render_monitor_screens(platform, batch);

    // Sets a known state after the monitors' drawing: the debug views below start with depth,
    // blending and stencil off.
    gl_set_depth_state(false, false);
    platform.set_blend_enabled(false);
    platform.set_stencil_enabled(false);
    // With `debug_frustum` on, the planes keep their last values, so the camera can move away and
    // look at what the frozen frustum culls.
    if (debug_frustum == 0)
        frustum_planes(camera_controller.camera_main.view_projection, culling_planes);

    // The world is the logic thread's: read it only under its lock.
    if (debug_physics_view != 0 && logic.scene != nullptr)
    {
        // Locked and unlocked by hand, so no return may be added between the two calls, or the
        // logic thread would wait forever.
        if (logic_lock != nullptr)
            logic_lock->lock();
        const mm_camera& view = camera_controller.camera_main;
        logic.scene->update_frame(platform, view, debug_render_flags);
        if ((debug_render_flags & debug_mode_physics_world) != 0)
        {
            gl_set_depth_state(true, false);
            // The first pass ignores depth, so shapes behind walls show too; the second draws
            // again with the depth test. `compare_less` comes last and is the depth function left
            // set afterwards.
            for (e_compare_func depth : {compare_always, compare_less})
            {
                platform.set_depth_func(depth);
                mm_physics_debug_renderer drawer(platform, view, logic.scene->physics, physics_view_reach);
                drawer.draw_world_near();
            }
            gl_set_depth_state(false, false);
        }
        if (logic_lock != nullptr)
            logic_lock->unlock();
    }
    profiler_section_end(platform.profiler);

    profiler_section_begin(platform.profiler, 8);
    platform.set_blend_enabled(true);
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);
    gl_set_depth_state(false, false);
    // The map's UI holds the HUD and the waypoint marker over the world, so it draws while
    // the map is closed too; only the chart waits for the open map.
    if (photo_mode == 0 && map != nullptr && services.hud != nullptr)
    {
        // The chart needs both the batch's map flag and `is_map_open()`. If either is off, this
        // block draws just the map's UI.
        if (map_covers_world && is_map_open())
        {
            // The world was not drawn this frame, so the old picture must be cleared before the
            // chart goes down.
            glClearColor(map_clear_colour[0], map_clear_colour[1], map_clear_colour[2], 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            services.hud->render_map_screen(*map, platform, batch.map_data, map_render_data);
            // The path graph is the logic thread's.
            if (debug_physics_view != 0 && logic.scene != nullptr)
            {
                if (logic_lock != nullptr)
                    logic_lock->lock();
                services.hud->render_map_debug(*map, platform, logic.scene->tile_layout, debug_render_flags);
                if (logic_lock != nullptr)
                    logic_lock->unlock();
            }
        }
        services.hud->render_map_ui(*map, platform);
    }

    // The label disappears when photo mode is on and its UI is hidden as well; photo mode alone
    // leaves it showing.
    if (version_label != nullptr)
        version_label->set_visible(!(photo_mode != 0 && photo_ui_hidden != 0));
    if (driving_controls != nullptr)
        driving_controls->set_visible(seat_controls_visible != 0 && photo_mode == 0);

    // Plates read remote players' characters, which the logic thread moves and deletes.
    if (!map_covers_world)
    {
        if (network_hud != nullptr && application_data != nullptr)
        {
            // Every plate is hidden first, so one whose player has no character now stays hidden
            // instead of hanging at its old place.
            for (c_ui_network_hud::name_plate* plate : network_hud->name_plates)
                plate->set_visible(false);
            if (logic_lock != nullptr)
                logic_lock->lock();
            for (c_ui_network_hud::name_plate* plate : network_hud->name_plates)
            {
                c_scene_object_character* character =
                    logic.scene->find_player_character(application_data->network, plate->peer_id);
                if (character == nullptr)
                    continue;
                name_plate_record record;
                record.peer_id = plate->peer_id;
                record.position = math_mat4_f64_translation(character->transform);
                record.previous_position = character->previous_position;
                network_hud->update_name_plate(platform.aspect, ui.ctx, record, f, camera_controller.camera_main,
                                               batch.settings.difficulty_settings.show_name_plates);
            }
            if (logic_lock != nullptr)
                logic_lock->unlock();
        }
        if (cursor_root != nullptr)
            cursor_root->set_visible(photo_mode == 0);
        if (photo_mode_ui != nullptr && services.menus != nullptr)
        {
            // The size is stored just on frames that reach this block, so a window resized while
            // the map was open is noticed on the first frame after it closes.
            const bool resized = photo_mode_window[0] != platform.window_width ||
                                 photo_mode_window[1] != platform.window_height;
            photo_mode_window[0] = platform.window_width;
            photo_mode_window[1] = platform.window_height;
            services.menus->refresh_photo_mode(ui.ctx, *photo_mode_ui, photo_mode != 0, photo_ui_hidden != 0,
                                               resized);
        }
        ui.render(platform);
    }

    // Popups riding on a vehicle or an object read its transform, which the logic thread
    // moves and deletes; one not found counts as having no parent.
    if (!popups.empty())
    {
        // `parent` points into the scene's records, so the lock must be held until `place` has
        // returned.
        if (logic_lock != nullptr)
            logic_lock->lock();
        for (c_ui_tutorial_popup_interface* popup : popups)
        {
            const mm_mat4_f64* parent = nullptr;
            // An id of 0 means no parent. A vehicle id takes precedence, and if that vehicle is
            // not found the object id is not tried.
            if (popup->vehicle_parent_id != 0)
            {
                if (const c_vehicle_spawn_record* record = logic.scene->vehicle_spawns.find(popup->vehicle_parent_id))
                    parent = &record->transform;
            }
            else if (popup->object_parent_id != 0)
            {
                if (const dynamic_object_data* record = logic.scene->dynamic_objects.find(popup->object_parent_id))
                    parent = &record->transform;
            }
            popup->place(ui.ctx, camera_controller.camera_main, platform.aspect, parent);
        }
        if (logic_lock != nullptr)
            logic_lock->unlock();
    }

    gl_set_depth_state(true, true);
    dev_ui.render_to_window(platform);
    profiler_section_end(platform.profiler);
}

// Draws a given map over a plain background, using the latest batch's map data and the same
// `map_render_data` as the map screen. Before the first batch, or without a HUD service, just the
// background is cleared.
void c_game_state_simulation::render_map_view(mm_platform& platform, uint32_t colour, c_mission_map_base& view)
{
    gl_set_depth_state(false, false);
    platform.set_blend_enabled(true);
    // Depth writes must be on here, because `glClear` leaves the depth buffer untouched while they
    // are masked off.
    gl_set_depth_state(false, true);
    const mm_color8 clear = math_color8_from_u32(colour);
    // GL takes channels from 0 to 1, so a byte of 51 becomes 0.2.
    glClearColor(float(clear.r) / 255.0f, float(clear.g) / 255.0f, float(clear.b) / 255.0f, float(clear.a) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (services.hud != nullptr && render_batch != nullptr)
        services.hud->render_map_screen(view, platform, render_batch->map_data, map_render_data);
}
