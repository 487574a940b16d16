#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_raycast.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The swinging body of a hanging seat: a box hinged at the seat's cell, hanging along the
// seat's own y axis, and the seat's drawing.

namespace
{

const mm_vec3 hanging_half_extents{0.125f, 0.5f, 0.375f};
constexpr float hanging_linear_damping = 0.2f;
constexpr float hanging_angular_damping = 0.9f;
// Clients only follow the host's box; it meets what the host's bodies meet.
constexpr uint32_t client_group = 0x80;
constexpr uint32_t client_mask = 0xA0;

uint32_t packed(const mm_color8& color)
{
    return math_color8_to_u32(color);
}

} // namespace

mm_mat4_f64 c_scene_vehicle_component_seat::local_frame(const mm_vec3& body_center, float along_y) const
{
    // Row i of the rotation is the seat's axis i in body axes: column i of the matrix.
    mm_mat4_f64 m;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.m[column * 4 + row] = double(rotation[column * 3 + row]);
    math_mat4_f64_translation(m) = {
        double(voxel_position.x) * 0.25 - double(body_center.x) + double(rotation[3]) * double(along_y),
        double(voxel_position.y) * 0.25 - double(body_center.y) + double(rotation[4]) * double(along_y),
        double(voxel_position.z) * 0.25 - double(body_center.z) + double(rotation[5]) * double(along_y)};
    return m;
}

const mm_mat4_f64* c_scene_vehicle_component_seat::hanging_transform() const
{
    return hanging_body != nullptr ? &hanging_body->get_transform() : nullptr;
}

void c_scene_vehicle_component_seat::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                    const mm_vec3* body_center)
{
    if (!is_hanging() || body_object == nullptr || body_center == nullptr || hanging_body != nullptr)
        return;
    const mm_mat4_f64 placed =
        math_mat4_f64_mul(body_object->get_transform(), local_frame(*body_center, hanging_offset));
    const bool host = network_is_server();
    hanging_body = scene.create_box(math_mat4_f64_translation(placed), hanging_half_extents, hanging_mass,
                                    host ? 0 : client_group, host ? 0 : client_mask, false, !host);
    hanging_user_data = body != nullptr ? body->user_record : physics_user_record{};
    hanging_user_data.owner = this;
    hanging_body->user_data = &hanging_user_data;
    scene.set_transform(hanging_body, placed);
    scene.set_damping(hanging_body, hanging_linear_damping, hanging_angular_damping);

    // The hinge sits at the seat's cell: in the box that is its top, 0.375 m above its centre.
    // The box reaches into the seat's own cell, so the two must not collide.
    hanging_hinge =
        scene.create_constraint_hinge(body_object, hanging_body, local_frame(*body_center, 0.0f),
                                      math_mat4_f64_make_translation(0.0, -double(hanging_offset), 0.0), true);
}

void c_scene_vehicle_component_seat::destroy_physics(mm_physics_scene& scene)
{
    hanging_user_data.owner = nullptr;
    if (hanging_hinge != nullptr)
        scene.destroy_constraint_hinge(hanging_hinge);
    if (hanging_body != nullptr)
        scene.destroy_box(hanging_body);
    hanging_hinge = nullptr;
    hanging_body = nullptr;
}

void c_scene_vehicle_component_seat::move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
{
    if (hanging_body == nullptr)
        return;
    scene.set_transform(hanging_body, math_mat4_f64_mul(transform, hanging_body->get_transform()));
}

bool c_scene_vehicle_component_seat::pick_moving_part(const mm_ray& ray) const
{
    const mm_mat4_f64* at = hanging_transform();
    if (at == nullptr || definition == nullptr || !is_hanging())
        return false;
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    float distance = 0.0f;
    uint32_t color = 0;
    return mesh_raycast_triangles(primary.mesh_sets[3], ray, *at, distance, definition->mirror_parity != 0, color);
}

void c_scene_vehicle_component_seat::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                          const mm_mat4_f64& previous_world, bool no_water_effects,
                                          const vehicle_component_draw_args& args)
{
    (void)no_water_effects;
    if (definition == nullptr)
        return;
    const uint32_t color_1 = packed(args.override_colors ? args.override_color : color_base);
    const uint32_t color_2 = packed(args.override_colors ? args.override_color : color_base_2);
    const uint32_t color_3 = packed(args.override_colors ? args.override_color : color_base_3);

    // A hat shows on an empty seat only; the outfit meshes it would use are not loaded by
    // any definition yet, so nothing is drawn for it.

    if (!is_hanging())
        return;
    if (const mm_mat4_f64* at = hanging_transform())
    {
        // Last frame's box: this frame's moved back by how far the seat moved since.
        mm_mat4_f64 previous = *at;
        const mm_vec3_f64& now = math_mat4_f64_translation(world);
        const mm_vec3_f64& before = math_mat4_f64_translation(previous_world);
        math_mat4_f64_translation(previous) = {previous.m[12] + before.x - now.x, previous.m[13] + before.y - now.y,
                                               previous.m[14] + before.z - now.z};
        definition->draw_mesh_1(list, *at, previous, color_1, color_2, color_3, 0, 0);
        return;
    }
    const mm_mat4_f64 offset = math_mat4_f64_make_translation(0.0, double(hanging_offset), 0.0);
    definition->draw_mesh_1(list, math_mat4_f64_mul(world, offset), math_mat4_f64_mul(previous_world, offset),
                            color_1, color_2, color_3, 0, 0);
}
