/*
 * Draws wire boxes that show where movers stand and where the selected one will carry its movable.
 * Objects are looked up by id on each call instead of through the pointers that bind_targets
 * fills, so the view follows id edits at once and works before any bind. Nothing in the movers is
 * changed.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"

namespace
{

// The pose of a marker as the mover resolves it: its position and the rotation of its
// transform, as a unit-quaternion rotation.
mm_mat4_f64 two_pos_marker_pose(c_scene_object& marker)
{
    // Going through a quaternion keeps only the rotation, matching what bind_targets stores, so
    // the box shows the orientation the movable will reach at that end.
    mm_quat rotation;
    math_quat_from_mat4_f64(rotation, marker.transform);
    mm_mat4_f64 pose;
    math_quat_to_mat4_f64_rotation(rotation, pose);
    math_mat4_f64_translation(pose) = marker.get_position();
    return pose;
}

} // namespace

void draw_logic_two_pos_editor(mm_platform_api& platform, const mm_camera& camera,
                               mm_queue_owned<c_scene_object_logic_two_pos>& movers, c_scene_object* selected,
                               c_scene_object_container& tile)
{
    const mm_vec3_f64 half_min = {-0.5, -0.5, -0.5};
    const mm_vec3_f64 half_max = {0.5, 0.5, 0.5};
    for (c_scene_object_logic_two_pos* mover : movers)
    {
        const bool is_selected = mover == selected;
        platform.draw_box_wire(camera, mover->transform, half_min, half_max,
                               math_color8_from_u32(is_selected ? 0xff14fa0au : 0xff378c2du));
        if (!is_selected)
            continue;
        // The debug drawing has no mesh primitive: the movable's mesh shows as its bounds.
        c_scene_object* movable = tile.find_object(mover->target_movable, 0);
        // Each step passes null along, so a missing movable, one that is not a static mesh, or one
        // without a mesh ends at the single check below.
        c_scene_object_static_mesh* mesh_object = movable != nullptr ? movable->as_static_mesh() : nullptr;
        const c_resource_mesh* mesh = mesh_object != nullptr ? mesh_object->mesh.get() : nullptr;
        // The bounds are used only once the mesh is loaded and has parts; until then the selected
        // mover shows just its own box.
        if (mesh == nullptr || !mesh->is_loaded() || mesh->parts.count == 0)
            continue;
        if (c_scene_object* a = tile.find_object(mover->target_a, 0))
            platform.draw_box_wire(camera, two_pos_marker_pose(*a), mesh->bounds.min, mesh->bounds.max,
                                   math_color8_from_u32(0xff0000ffu));
        if (c_scene_object* b = tile.find_object(mover->target_b, 0))
            platform.draw_box_wire(camera, two_pos_marker_pose(*b), mesh->bounds.min, mesh->bounds.max,
                                   math_color8_from_u32(0xffff0000u));
    }
}
