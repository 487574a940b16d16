/*
 * Draws one label mesh for each of the three axes around an anchor point, each on the side of the
 * vehicle that faces the camera and in its axis's palette colour.
 */
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_axis_handles.h"
#include "game/editors/shared/editor_widget_geometry.h"
#include "game/services/settings/color_palettes.h"

float rotation_label_side(float camera_forward_component)
{
    return -camera_forward_component >= 0.0f ? 1.0f : -1.0f;
}

void c_vehicle_editor_rotation_labels::render(mm_platform_api&, const mm_camera& camera, const mm_mat4_f64& parent,
                                              float extent_x, float extent_y, float extent_z)
{
    const c_resource_mesh* resource = mesh.get();
    if (resource == nullptr || material.program == nullptr || !material.program->usable())
        return;
    const double d = math_vec3_f64_distance(math_mat4_f64_translation(camera.transform), anchor);
    const mm_vec3_f64 a = math_mat4_f64_transform_point(parent, anchor);
    const float forward[3] = {camera.forward.x, camera.forward.y, camera.forward.z};
    const float extents[3] = {extent_x, extent_y, extent_z};
    const e_color_palette_entry colors[3] = {palette_gizmo_x, palette_gizmo_y, palette_gizmo_z};
    // Without depth the labels show through the vehicle. The early return comes before this, so it
    // leaves the state untouched.
    gl_set_depth_state(false, false);
    material.bind(0.0f, camera, 1, camera.far_plane);
    for (int32_t i = 0; i < 3; ++i)
    {
        const float s = rotation_label_side(forward[i]);
        mm_vec3_f64 at = a;
        (i == 0 ? at.x : i == 1 ? at.y : at.z) += double(s * extents[i]);
        // With d = 10 and s = -1 the scale is (5, -1, 5), which mirrors the mesh along its second
        // axis.
        const mm_mat4 world = math_mat4_from_mat4_f64(
            editor_widget_compose(at, editor_widget_axis_turn(i), {0.5 * d, double(s) * 0.1 * d, 0.5 * d}));
        // The lowest byte is passed first, so 0xff0000ff becomes (1, 0, 0, 1).
        const uint32_t c = color_palettes_current_color(colors[i]);
        for (uint32_t p = 0; p < resource->parts.count; ++p)
        {
            const auto* object = static_cast<const c_resource_object_geometry*>(resource->parts.at(p)->geometry.object);
            if (object != nullptr && object->geometry != nullptr)
                material.draw(*object->geometry, world, float(c & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f,
                              float((c >> 16) & 0xff) / 255.0f, float(c >> 24) / 255.0f);
        }
    }
    // Depth is switched back on outright, not restored to what the caller had.
    gl_set_depth_state(true, true);
}
