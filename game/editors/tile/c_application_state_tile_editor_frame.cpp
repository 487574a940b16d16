/*
 * Advances the tile editor by one fixed step and draws its frame. A step first applies what the
 * dialogs and the overlay reported, then eases the camera and refreshes the placement point, and
 * last moves ocean and physics on and runs the deferred work. Drawing reads the camera transform
 * which the step left behind, and lays the scene, the markers, the debug shapes, the gizmo and the
 * overlay over each other in that order. Depth, culling and polygon offset are shared GL state, so
 * each part that changes them puts them back for the next.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_profiler_table.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/dev_ui/mm_dev_ui_dialogs.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

namespace
{
// Fractions of the remaining way the orbit covers per fixed step.
constexpr float focus_follow = 0.55f;
// A step leaves 0.6 of the angle's gap, so a turn of 1 radian still has 0.36 to go after two
// steps.
constexpr float angle_follow = 0.4f;
constexpr float distance_follow = 0.28f;
constexpr float background_grey = 100.0f / 255.0f;
const mm_color8 axis_x{255, 0, 0, 255};
const mm_color8 axis_y{0, 255, 0, 255};
const mm_color8 axis_z{0, 0, 255, 255};
const mm_color8 brush_orange{255, 128, 0, 255};
const mm_color8 sea_floor_red{255, 0, 0, 32};
constexpr float brush_height = 10.0f;
constexpr int32_t brush_segments = 20;
constexpr double sea_floor_half_extent = 500.0;
// The normals' debug bit, drawn only on request.
constexpr uint32_t editor_shapes_all = 0xffffffffu;
// Differs from the full mask in the bit 0x100 alone.
constexpr uint32_t editor_shapes_without_normals = 0xfffffeffu;
} // namespace

void c_application_state_tile_editor::update_fixed(mm_platform& platform, c_application_data& data)
{
    profiler_section_begin(platform.profiler, 0);
    // A question's or the file chooser's answer clicked since the last step.
    dev_ui_dialogs_update();
    // The overlay's command codes in order; a command that rebuilds panels may report more,
    // which wait for the next step.
    const mm_dev_ui_event_queue codes = dev_ui.events;
    // Emptied before the handlers run, on a copy: clearing after the loop would also throw away
    // the codes they report.
    dev_ui.events.clear();
    for (uint32_t i = 0; i < codes.size(); ++i)
        handle_ui_command(platform, data, codes.get(i));
    properties.read_values();
    // A window made taller needs less of the column's scroll.
    clamp_left_panel(platform);
    update_camera();
    if (selected_object != nullptr)
    {
        const mm_vec3_f64 position = selected_object->get_position();
        placement_point = {float(position.x), float(position.y), float(position.z)};
    }
    else
    {
        // The target and not the eased focus, so the point does not drift while the camera is
        // still catching up.
        placement_point = camera_focus_target;
    }
    update_tree_painting();

    tile_editor_update_debris_vehicles(bound_scene(platform));

    ocean.update(deferred, ++ocean_tick);
    physics.step();
    // Runs after the ocean update, which is handed this queue, so work queued there is done within
    // the same step.
    deferred.execute_all(resource_manager);
    resource_manager.create_pending(platform.file_system);
    profiler_section_end(platform.profiler);

    profiler_section_begin(platform.profiler, 2);
    renderer.update_targets(platform, resource_manager);
    profiler_section_end(platform.profiler);
}

// Covers a share of the gap per call, so the glide depends on the number of steps and slows down
// as it nears its target. The key and mouse handlers write the targets, and the transform is
// rebuilt from the eased values here.
void c_application_state_tile_editor::update_camera()
{
    // From 0 towards 100 the focus goes to 55, then to 79.75.
    camera_focus.x += (camera_focus_target.x - camera_focus.x) * focus_follow;
    camera_focus.y += (camera_focus_target.y - camera_focus.y) * focus_follow;
    camera_focus.z += (camera_focus_target.z - camera_focus.z) * focus_follow;
    camera_yaw += (camera_yaw_target - camera_yaw) * angle_follow;
    camera_pitch += (camera_pitch_target - camera_pitch) * angle_follow;
    camera_distance += (camera_distance_target - camera_distance) * distance_follow;

    mm_mat4_f64 ry;
    mm_mat4_f64 rx;
    math_mat4_f64_set_rotation_y(ry, double(camera_yaw));
    math_mat4_f64_set_rotation_x(rx, double(camera_pitch));
    const mm_mat4_f64 orientation = math_mat4_f64_mul(ry, rx);
    camera.transform = orientation;
    // Elements 8 to 10 are the orientation's z axis, and the eye sits along it at a signed
    // distance. Unrotated, with the focus at the origin and a distance of -1100, the eye is at z =
    // -1100.
    camera.transform.m[12] = double(camera_focus.x) + orientation.m[8] * double(camera_distance);
    camera.transform.m[13] = double(camera_focus.y) + orientation.m[9] * double(camera_distance);
    camera.transform.m[14] = double(camera_focus.z) + orientation.m[10] * double(camera_distance);
}

void c_application_state_tile_editor::render(mm_platform& platform, c_application_data&)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, platform.framebuffer_width, platform.framebuffer_height);
    // glClear obeys the colour and depth write masks, so both are opened first; a closed one would
    // keep the last frame's values.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_set_depth_state(true, true);
    glClearColor(background_grey, background_grey, background_grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.update(platform.aspect);

    glEnable(GL_POLYGON_OFFSET_FILL);
    gl_set_polygon_offset(-1.0f, -100.0f);
    {
        // The lists live for one frame: submit_scene has to fill them before render_frame draws
        // from them.
        c_render_draw_lists lists;
        renderer.submit_scene(platform, definition, trees, camera, lists);
        renderer.render_frame(platform, camera, ocean, lists, show_ocean);
    }
    // Off again before the lines and shapes, so that the offset shifts the depth of the scene's
    // filled polygons only.
    glDisable(GL_POLYGON_OFFSET_FILL);

    platform.draw_line(camera, {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, axis_x);
    platform.draw_line(camera, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, axis_y);
    platform.draw_line(camera, {0.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, axis_z);

    // The hit comes from the last mouse move that cast a ray, so the brush stays in place while
    // the mouse rests.
    if (paint_trees != 0 && paint_hit != 0)
    {
        mm_mat4_f64 upright;
        math_mat4_f64_set_rotation_x(upright, 1.5707963267948966);
        upright.m[12] = paint_point.x;
        upright.m[13] = paint_point.y;
        upright.m[14] = paint_point.z;
        platform.draw_cylinder_wire(camera, upright, float(paint_radius), brush_height, brush_segments, brush_orange);
    }
    if (show_sea_floor_height != 0)
    {
        const double h = definition.sea_floor_height;
        // The box has the same height at its bottom and top, which makes it a flat sheet of 1000
        // by 1000. Without culling it shows from above and from below.
        gl_set_cull_enabled(false);
        platform.draw_box_solid(camera, mm_mat4_f64{}, {-sea_floor_half_extent, h, -sea_floor_half_extent},
                                {sea_floor_half_extent, h, sea_floor_half_extent}, sea_floor_red);
        gl_set_cull_enabled(true);
    }

    // X-ray drops the depth test, so the debug shapes show through whatever stands in front of
    // them.
    gl_set_depth_state(xray == 0, true);
    definition.draw_debug(platform, camera, selected_object, true,
                          show_normals != 0 ? editor_shapes_all : editor_shapes_without_normals);
    gl_set_depth_state(true, true);
    if (selected_object != nullptr)
    {
        // No depth test, so the handles stay visible when the selected object or the ground would
        // cover them.
        gl_set_depth_state(false, false);
        gizmo.render(camera, selected_object);
        gl_set_depth_state(true, true);
    }
    // The overlay turns depth and culling off for itself and back on afterwards.
    dev_ui.render_to_window(platform);
}
