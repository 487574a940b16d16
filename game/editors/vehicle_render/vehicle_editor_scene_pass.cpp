/*
 * Builds one frame of the workbench scene into a fresh set of draw lists that the editor owns. The
 * world goes in first, then the section plane, which is worked out against the lists' origin and
 * so has to follow the world step. The vehicle drawing later reads that plane from the lists to
 * decide whether to clip. What else is added depends on the editor's mode and on whether a vehicle
 * is loaded.
 */
#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"

#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/vehicle_editor_guides.h"
#include "game/editors/vehicle_render/vehicle_editor_highlights.h"
#include "game/editors/vehicle_render/vehicle_editor_previews.h"
#include "game/editors/vehicle_render/vehicle_editor_vehicle_drawing.h"
#include "game/editors/vehicle_render/vehicle_editor_world_view.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/definitions/render/player_view_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"
#include "game/world/scene/c_scene.h"

#include <memory>

namespace
{

constexpr float editor_draw_distance = 8000.0f;
constexpr float highlight_light = 0.9f;

void submit_world(c_game_state_vehicle_editor& editor, c_render_draw_lists& lists,
                  const c_render_shared_resources* shared)
{
    const mm_vec3_f64& camera = math_mat4_f64_translation(editor.camera.transform);
    const bool world_view = editor.world_view != 0;
    // Tested only in the world view, and the scene pointer is checked before its ocean is read. A
    // camera at height 3 under a surface at height 5 counts as underwater.
    const bool underwater =
        world_view && editor.scene != nullptr && editor.scene->ocean.get_surface_height(camera) > camera.y;
    // Even with no world to submit, the origin is set to the camera, because the section plane and
    // the later drawing still use these lists.
    if (editor.resource_manager == nullptr || editor.scene == nullptr)
    {
        lists.set_origin(camera);
        return;
    }
    player_view_record view;
    view.view_transform = editor.camera.transform;
    view.previous_view_transform = mm_mat4_f64{};
    view.zoom_factor = editor.camera.field_of_view;
    renderer_submit_scene(*editor.resource_manager, *editor.scene, mm_mat3{}, camera, view, editor_draw_distance,
                          underwater ? 1 : 0, 0, 0, 0, lists, 1, world_view ? 1 : 0, 0, shared);
}

void set_section_plane(const c_game_state_vehicle_editor& editor, c_render_draw_lists& lists)
{
    render_section_plane& record = lists.section_plane;
    // Cleared before the tests, so that an early return leaves a default record.
    record = render_section_plane{};
    if (!editor.is_section_plane_active() || editor.vehicle == nullptr)
        return;
    mm_plane plane;
    editor.get_section_plane(plane);
    const mm_vec3& n = plane.normal;
    const mm_vec3_f64& o = lists.origin;
    record.active = 1;
    // The plane is re-expressed relative to the lists' origin: n·(q + o) + d equals n·q + (d +
    // n·o). With normal (0, 1, 0), distance -5 and origin height 3 the result is -2, a plane 2
    // above the origin.
    record.distance = plane.distance + (double(n.x) * o.x + double(n.y) * o.y + double(n.z) * o.z);
    record.normal = n;
}

mm_vec3_f64 workbench_centre(c_game_state_vehicle_editor& editor)
{
    if (editor.edit_area.present)
        return math_mat4_f64_translation(editor.edit_area.transform);
    return math_mat4_f64_translation(editor.workbench_origin);
}

} // namespace

void vehicle_editor_fill_draw_lists(c_game_state_vehicle_editor& editor, float aspect,
                                    const c_render_shared_resources* shared)
{
    // The sub-editor has the whole screen: no scene of the workbench this frame.
    if (editor.mode == mode_microcontroller)
        return;
    // The lists are large: they live on the heap until the next frame's replace them.
    editor.draw_lists = std::make_unique<c_render_draw_lists>();
    // The assignment above has freed the previous frame's lists, so nothing may still point into
    // them.
    c_render_draw_lists& lists = *editor.draw_lists;
    lists.render_flags &= ~(render_frame_flag_local_character | render_frame_flag_world_light);
    lists.render_flags |= render_frame_flag_world_view;
    submit_world(editor, lists, shared);
    set_section_plane(editor, lists);
    // Without a vehicle the frame ends here, with no workbench box, grids or highlights.
    if (editor.vehicle == nullptr)
        return;
    if (editor.world_view != 0)
        vehicle_editor_draw_world_view(editor, lists);

    const mm_vec3_f64 centre = workbench_centre(editor);
    const mm_vec3& extent = editor.workbench_size;
    // An extent of 34 gives (34 - 2) · 0.25 = 8 on that axis.
    vehicle_editor_draw_workbench_box(editor, lists,
                                      {(extent.x - 2.0f) * 0.25f, (extent.y - 2.0f) * 0.25f, (extent.z - 2.0f) * 0.25f},
                                      centre);
    // Static, so that the reference chosen below stays valid when `shared` is null.
    static const block_shape_meshes no_shapes{};
    const block_shape_meshes& shapes = shared != nullptr ? shared->block_shape_meshes : no_shapes;
    if (editor.mode == mode_selection)
        vehicle_editor_draw_selection_guides(editor, lists, shapes);
    if (editor.symmetry_plane_active != 0)
        vehicle_editor_draw_symmetry_grid(editor, lists, centre);
    vehicle_editor_draw_vehicle(editor, lists, aspect);
    if (editor.mode == mode_build && editor.selected_definition != nullptr)
        vehicle_editor_draw_previews(editor, lists, shapes);
    // mode_select and mode_selection are two different modes: this one gets highlights, the other
    // gets guides and the clipboard.
    if (editor.mode == mode_select)
        vehicle_editor_draw_selectable_highlights(editor, shapes, lists, highlight_light);
    else if (editor.mode == mode_logic)
        vehicle_editor_draw_logic_highlights(editor, shapes, lists, highlight_light);
    if (editor.mode == mode_selection)
        vehicle_editor_draw_clipboard(editor, lists, editor.clipboard_transform);
}
