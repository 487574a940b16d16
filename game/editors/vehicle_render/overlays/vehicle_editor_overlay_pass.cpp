/*
 * Renders one frame of the vehicle editor: it clears the output, draws the scene, lays the current
 * mode's marks and gizmos over it, and finishes with the UI. A shared frame record carries the
 * editor, the platform and the render-space camera and vehicle transform to each helper. Some
 * widgets are instead drawn with the editor's own camera, and those must be given world
 * transforms. Helpers that turn the depth test off turn it back on before they return, so the
 * order of calls decides what covers what.
 */
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_pass.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_logic_overlay.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_frame.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_sink.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_placement_overlays.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{

// The developer profiler's sections of the scene and of the UI.
constexpr uint32_t profiler_section_scene = 7;
constexpr uint32_t profiler_section_ui = 8;
// A byte grey of 100 as the 0 to 1 fraction that OpenGL's clear colour takes.
constexpr float clear_grey = 100.0f / 255.0f;
constexpr mm_color8 centre_of_mass_color = {218, 64, 232, 255};
constexpr uint8_t centre_of_mass_cube_alpha = 100;
constexpr double centre_of_mass_block_scale = 0.75;
constexpr double centre_of_mass_cube_scale = 0.18;
// Half of the cube's 0.18 scale.
constexpr double centre_of_mass_cube_drop = 0.09;
// One voxel, the spacing of the fainter quads round a plane's mark.
constexpr double plane_step = 0.25;

// The frame goes where the lists' output goes: their target, else the window.
void bind_frame_output(mm_platform& platform, const c_render_draw_lists& lists)
{
    // The viewport changes with the framebuffer, since a target can differ in size from the
    // window.
    if (mm_resource_target* target = renderer_output_target(lists))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target->gl_framebuffer);
        glViewport(0, 0, GLsizei(target->width), GLsizei(target->height));
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(platform.window_width), GLsizei(platform.window_height));
}

// Must choose between target and window just as the binding above does, or the picture would be
// stretched. A height of 0, as a minimised window may report, gives 1 instead of a division by
// zero.
float frame_aspect(const mm_platform& platform, const c_render_draw_lists& lists)
{
    if (const mm_resource_target* target = renderer_output_target(lists))
        return target->height > 0 ? float(target->width) / float(target->height) : 1.0f;
    return platform.window_height > 0 ? float(platform.window_width) / float(platform.window_height) : 1.0f;
}

mm_color8 widget_color(const c_editor_widget_move& widget, mm_color8 by_axis)
{
    // Dragging is tested before hovering, so a widget being dragged stays white even while one of
    // its axes is under the cursor.
    if (widget.dragging)
        return {255, 255, 255, 100};
    if (widget.axis_hovered[0] || widget.axis_hovered[1] || widget.axis_hovered[2])
        return {255, 255, 0, 100};
    return by_axis;
}

// A plane's mark: its face quad and four fainter ones round it, both sides shown, and the
// plane's move widget.
void draw_plane_indicator(vehicle_editor_overlay_frame& frame, c_editor_widget_move& widget,
                          const mm_mat4_f64& plane, const mm_vec3& normal, mm_color8 color)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    gl_set_depth_state(false, false);
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_from_z_to_dir(turn, normal);
    // Read from right to left: the quad, which faces z, is turned to the plane's normal, placed by
    // the plane's transform and then carried along with the vehicle into render space.
    const mm_mat4_f64 m = math_mat4_f64_mul(math_mat4_f64_mul(frame.parent, plane), turn);
    // Without this the quad would vanish when seen from behind.
    gl_set_cull_enabled(false);
    const c_resource_mesh* quad = editor.meshes[c_game_state_vehicle_editor::mesh_definition_volume].get();
    editor.draw_mesh_solid_color_plain(frame.camera, quad, m, color);
    // The centre quad is already drawn, so only the four neighbours get half the alpha: 100
    // becomes 50 and 255 becomes 127.
    color.a = uint8_t(color.a >> 1);
    const mm_vec3_f64 steps[4] = {{-plane_step, 0.0, 0.0}, {0.0, -plane_step, 0.0}, {plane_step, 0.0, 0.0},
                                  {0.0, plane_step, 0.0}};
    for (const mm_vec3_f64& step : steps)
    {
        mm_mat4_f64 t;
        math_mat4_f64_translation(t) = step;
        // The step is applied on the quad's side of the matrix, so the neighbours spread within
        // the plane whatever way it faces.
        editor.draw_mesh_solid_color_plain(frame.camera, quad, math_mat4_f64_mul(m, t), color);
    }
    gl_set_cull_enabled(true);
    // Culling is back on but the depth test is still off, so the widget shows through the vehicle.
    widget.render(frame.platform, frame.camera, frame.parent, plane);
    gl_set_depth_state(true, true);
}

// Needs a vehicle, which the caller has checked.
void draw_move_mode(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    gl_set_depth_state(false, false);
    // The body bounds are refreshed before they are read, so that the widget sits in the middle of
    // the vehicle as it now is.
    editor.vehicle->refresh_body_bounds();
    mm_aabb_f64 bounds{};
    editor.vehicle->get_bounds(bounds);
    const mm_vec3_f64 middle{(bounds.min.x + bounds.max.x) * 0.5, (bounds.min.y + bounds.max.y) * 0.5,
                             (bounds.min.z + bounds.max.z) * 0.5};
    // The point the widget's drags move (the box centre through the vehicle's transform).
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = math_mat4_f64_transform_point(editor.vehicle->transform, middle);
    // Drawn with the world-space editor camera and a world-space position, so the render origin is
    // not added. Mixing in the frame camera would shift the widget by the origin.
    editor.move_widgets[c_game_state_vehicle_editor::move_widget_vehicle].render(frame.platform, editor.camera,
                                                                                 mm_mat4_f64{}, at);
    gl_set_depth_state(true, true);
}

void draw_section_plane(vehicle_editor_overlay_frame& frame, const c_render_draw_lists& lists)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    const int32_t mode = editor.mode;
    // Axis 0 means that no plane is set. The plane cuts in build, paint and erase modes only as
    // far as this mark is concerned; elsewhere the widget stays hidden.
    if (editor.section_widget_shown == 0 || editor.section_plane_axis == 0 ||
        !(mode == mode_build || mode == mode_paint || mode == mode_erase))
        return;
    c_editor_widget_move& widget = editor.move_widgets[c_game_state_vehicle_editor::move_widget_section];
    const mm_color8 by_axis = editor.section_plane_axis == 2   ? mm_color8{0, 255, 0, 100}
                              : editor.section_plane_axis == 3 ? mm_color8{0, 0, 255, 100}
                                                               : mm_color8{255, 0, 0, 100};
    // The position comes from the editor but the normal from the draw lists, so the mark faces the
    // way of the plane handed to the scene.
    draw_plane_indicator(frame, widget, editor.section_plane_transform, lists.section_plane.normal,
                         widget_color(widget, by_axis));
}

void draw_symmetry(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    const int32_t axis = editor.symmetry_plane_active;
    if (axis == 0)
        return;
    // The mirrored previews depend only on an active plane, so they are drawn even while the
    // widget is hidden.
    vehicle_editor_draw_mirrored_previews(frame);
    if (editor.symmetry_widget_shown == 0)
        return;
    c_editor_widget_move& widget = editor.move_widgets[c_game_state_vehicle_editor::move_widget_symmetry];
    // Axis 1 is x, 2 is y and any other non-zero value z; the colours below follow the same
    // choice.
    const mm_vec3 normal = axis == 1 ? mm_vec3{1.0f, 0.0f, 0.0f}
                           : axis == 2 ? mm_vec3{0.0f, 1.0f, 0.0f}
                                       : mm_vec3{0.0f, 0.0f, 1.0f};
    const mm_color8 by_axis = axis == 1   ? mm_color8{178, 33, 33, 255}
                              : axis == 2 ? mm_color8{33, 178, 33, 255}
                                          : mm_color8{33, 98, 178, 255};
    // The symmetry widget moves the plane's position, in the vehicle's frame.
    mm_mat4_f64 plane;
    // Only the translation is set: the normal is handed over separately and does the turning.
    math_mat4_f64_translation(plane) = {editor.symmetry_position.x, editor.symmetry_position.y,
                                        editor.symmetry_position.z};
    draw_plane_indicator(frame, widget, plane, normal, widget_color(widget, by_axis));
}

void draw_selection_grid(vehicle_editor_overlay_frame& frame, vehicle_editor_overlay_sink& sink)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    // Drops the scene's depth so that the clipboard's wires and nodes are not hidden inside
    // blocks.
    glClear(GL_DEPTH_BUFFER_BIT);
    vehicle_editor_draw_clipboard_network(editor, frame.origin, sink);
    // The gizmos keep still while Control or Shift picks a hovered component's box.
    const bool picking = editor.clipboard_state == 0 && editor.hovered_component != nullptr &&
                         (editor.control_down != 0 || editor.shift_down != 0);
    if (picking)
        return;
    const mm_mat4_f64& group = editor.vehicle->transform;
    if (editor.selection_tool == 1 && editor.clipboard_state == 0)
    {
        // The box has its own frame inside the selection's: the gizmo transform applies first,
        // then the selection's, then the vehicle's. It stays in world space to match the editor
        // camera.
        const mm_mat4_f64 box_frame = math_mat4_f64_mul(math_mat4_f64_mul(group, editor.selection_transform),
                                                        editor.selection_gizmo_transform);
        editor.box_widget.render(frame.platform, editor.camera, box_frame, editor.selection_box);
        return;
    }
    // While a clipboard is held the widget moves the clipboard; otherwise it moves the selection.
    const mm_mat4_f64& edited = editor.clipboard_state != 0 ? editor.clipboard_transform : editor.selection_transform;
    editor.move_widgets[c_game_state_vehicle_editor::move_widget_selection].render(frame.platform, editor.camera,
                                                                                   group, edited);
}

void draw_centre_of_mass(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    // The setting is reached through a pointer that may be null, which counts as off.
    if (editor.show_centre_of_mass == nullptr || !*editor.show_centre_of_mass)
        return;
    mm_vec3_f64 centre{};
    editor.vehicle->get_center_of_mass(centre);
    // The centre is treated as a world position, and the origin is added because the frame camera
    // lives in render space.
    const mm_vec3_f64 at = {centre.x + frame.origin.x, centre.y + frame.origin.y, centre.z + frame.origin.z};
    mm_mat4_f64 block;
    math_mat4_f64_set_scale_uniform(block, centre_of_mass_block_scale);
    math_mat4_f64_translation(block) = at;
    editor.draw_mesh_solid_color_plain(frame.camera,
                                       editor.meshes[c_game_state_vehicle_editor::mesh_tutorial_dotted_block].get(),
                                       block, centre_of_mass_color);
    mm_mat4_f64 cube;
    math_mat4_f64_set_scale_uniform(cube, centre_of_mass_cube_scale);
    // The cube is lowered along world y, not along the vehicle's own up, so the drop does not
    // change as the vehicle tilts.
    math_mat4_f64_translation(cube) = {at.x, at.y - centre_of_mass_cube_drop, at.z};
    mm_color8 faint = centre_of_mass_color;
    faint.a = centre_of_mass_cube_alpha;
    editor.draw_mesh_solid_color_plain(frame.camera, editor.meshes[c_game_state_vehicle_editor::mesh_unit_cube].get(),
                                       cube, faint);
}

// Three bars from the selection's first corner, each turned toward the second corner.
void draw_selection_axes(vehicle_editor_overlay_frame& frame)
{
    c_game_state_vehicle_editor& editor = frame.editor;
    if (editor.show_selection_axes == 0)
        return;
    // Corners are grid voxels, so their difference gives just the direction along each axis. The
    // bars keep a fixed size and do not stretch to the second corner.
    const mm_vec3_s32& a = editor.selection_corners[0];
    const mm_vec3_s32& b = editor.selection_corners[1];
    const mm_vec3_s32 d{b.x - a.x, b.y - a.y, b.z - a.z};
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {a.x * 0.25, a.y * 0.25, a.z * 0.25};
    mm_mat4_f64 bar;
    // The bar is long along y, one voxel by a tenth of a voxel; the turns below aim that y axis.
    math_mat4_f64_set_scale(bar, 0.025, 0.25, 0.025);
    constexpr double half_turn = 3.14159265358979323846;
    mm_mat4_f64 turns[3];
    // A turn of -90 degrees about z takes y to x, and +90 takes it to -x. For y no turn or a half
    // turn will do, and about x +90 takes y to z. With corners 2 and 5 on x, d.x is 3 and the bar
    // points along +x. Equal corners count as positive.
    math_mat4_f64_set_rotation_z(turns[0], d.x >= 0 ? -half_turn * 0.5 : half_turn * 0.5);
    math_mat4_f64_set_rotation_z(turns[1], d.y >= 0 ? 0.0 : -half_turn);
    math_mat4_f64_set_rotation_x(turns[2], d.z >= 0 ? half_turn * 0.5 : -half_turn * 0.5);
    constexpr mm_color8 colors[3] = {{178, 33, 33, 255}, {33, 178, 33, 255}, {33, 98, 178, 255}};
    gl_set_depth_state(false, false);
    const mm_mat4_f64 corner = math_mat4_f64_mul(frame.parent, at);
    for (uint32_t i = 0; i < 3; ++i)
        editor.draw_mesh_solid_color_plain(frame.camera,
                                           editor.meshes[c_game_state_vehicle_editor::mesh_unit_cube].get(),
                                           math_mat4_f64_mul(math_mat4_f64_mul(corner, turns[i]), bar), colors[i]);
    gl_set_depth_state(true, true);
}

} // namespace

mm_mat4_f64 overlay_with_origin(const mm_mat4_f64& m, const mm_vec3_f64& origin)
{
    mm_mat4_f64 out = m;
    // A reference into the copy, so only the translation changes and the caller's matrix is left
    // alone.
    mm_vec3_f64& t = math_mat4_f64_translation(out);
    t = {t.x + origin.x, t.y + origin.y, t.z + origin.z};
    return out;
}

void vehicle_editor_gl_overlay_sink::mesh(const c_resource_mesh* mesh, const mm_mat4_f64& world, mm_color8 color,
                                          bool fade, float near_distance, float far_distance)
{
    // Near and far distances matter only for the fading draw; callers that do not fade pass zeros.
    if (fade)
        editor.draw_mesh_solid_color(camera, mesh, world, color, 1, near_distance, far_distance);
    else
        editor.draw_mesh_solid_color_plain(camera, mesh, world, color);
}

void vehicle_editor_gl_overlay_sink::wire(const mm_vec3_f64& a, const mm_vec3_f64& b, mm_color8 color,
                                          float thickness, float near_distance, float far_distance)
{
    // The second end goes last in this call, after the thickness. The two ends must not be
    // swapped, as callers choose which one is the source's.
    editor.draw_link_line(camera, a, color, near_distance, far_distance, thickness, b);
}

void vehicle_editor_gl_overlay_sink::depth(bool test, bool write)
{
    gl_set_depth_state(test, write);
}

void vehicle_editor_gl_overlay_sink::clear_depth()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Call with the draw lists already filled for this frame, as the origin, the view and the section
// plane are read from them.
void vehicle_editor_render_overlays(c_game_state_vehicle_editor& editor, mm_platform& platform,
                                    c_render_pipeline& pipeline, c_render_draw_lists& lists,
                                    const c_render_shared_resources* shared)
{
    // The view cleared to the editor's grey.
    bind_frame_output(platform, lists);
    // glClear obeys the colour and depth write masks, so both are opened first; a mask left closed
    // by earlier drawing would keep old pixels.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_set_depth_state(true, true);
    glClearColor(clear_grey, clear_grey, clear_grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The scene, its records marked visible only where they reach the view (the world round
    // the workbench brings 1,681 sea patches all round the camera).
    profiler_section_begin(platform.profiler, profiler_section_scene);
    // Culling must come before rendering, which relies on the visibility it marks.
    renderer_cull_draw_lists(platform, lists, editor.camera);
    renderer_render_frame(pipeline, platform, lists, shared, pipeline.main_targets, editor.camera, editor.camera,
                          editor.camera);
    profiler_section_end(platform.profiler);
    // Bound again because rendering the scene may leave another framebuffer and depth state in
    // place, and everything below draws to the output.
    bind_frame_output(platform, lists);
    gl_set_depth_state(true, true);

    // The frame camera, in render space.
    const float aspect = frame_aspect(platform, lists);
    vehicle_editor_overlay_frame frame{editor, platform, {}, lists.origin, {}};
    // The camera comes from the lists' view, so the overlays line up with the scene just rendered.
    frame.camera.transform = overlay_with_origin(lists.view.view_transform, lists.origin);
    frame.camera.field_of_view = lists.view.zoom_factor;
    // Update after the transform and field of view are set, and before the sink is given the
    // camera.
    frame.camera.update(aspect);
    vehicle_editor_gl_overlay_sink sink(editor, frame.camera);

    // The helpers below use the vehicle without testing it, so all of them stay behind this check.
    if (editor.vehicle != nullptr)
    {
        // Filled in before any helper runs, since the plane marks and axes are placed through it.
        frame.parent = overlay_with_origin(editor.vehicle->transform, lists.origin);

        // The mode's marks.
        switch (editor.mode)
        {
        case mode_build:
            vehicle_editor_draw_build_overlay(frame);
            break;
        case mode_erase:
            vehicle_editor_draw_erase_overlay(frame);
            break;
        case mode_move:
            draw_move_mode(frame);
            break;
        case mode_logic:
            // Takes the world-space editor and the origin instead of the frame, and adds the
            // origin itself.
            vehicle_editor_draw_logic_overlay(editor, lists.origin, aspect, sink);
            break;
        case mode_selection:
            // Conflicts are looked for only while a clipboard is held.
            if (editor.clipboard_state != 0)
                vehicle_editor_draw_clipboard_conflicts(frame);
            break;
        default:
            break;
        }

        // The planes.
        draw_section_plane(frame, lists);
        draw_symmetry(frame);

        // The selection grid's network and gizmo.
        if (editor.mode == mode_selection)
            draw_selection_grid(frame, sink);

        // The selection's axes.
        draw_selection_axes(frame);

        // The centre of mass over everything.
        glClear(GL_DEPTH_BUFFER_BIT);
        // The depth has just been cleared, so the marker is hidden by nothing drawn earlier, while
        // its block and cube still sort against each other.
        draw_centre_of_mass(frame);
    }
    else
        glClear(GL_DEPTH_BUFFER_BIT);

    // The UI last.
    profiler_section_begin(platform.profiler, profiler_section_ui);
    // The profiler section opens and closes even without a UI root, so begin and end stay paired.
    if (editor.ui_root != nullptr)
        editor.ui.render(platform);
    profiler_section_end(platform.profiler);
    // Drawn after the UI and outside its profiler section, so the panel's own cost is not counted
    // there.
    if (editor.dev_panel.shown != 0)
        editor.dev_panel.overlay.render_to_window(platform);
}
