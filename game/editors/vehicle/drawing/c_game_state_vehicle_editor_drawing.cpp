/*
 * Draws editor overlays in one flat colour through the shared solid material. Link lines and plain
 * meshes both end in draw_mesh_solid_color, which binds the material, draws the mesh's
 * detail-level 0 parts and unbinds it. A link line is the unit prism stretched by
 * link_line_transform, while logic node markers are just chosen here and returned for the caller
 * to draw.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/render/c_resource_mesh.h"
#include "engine/render/c_resource_object.h"
#include "game/editors/vehicle/drawing/link_line.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

void c_game_state_vehicle_editor::draw_mesh_solid_color(const mm_camera& camera, const c_resource_mesh* mesh,
                                                        const mm_mat4_f64& world, mm_color8 color,
                                                        uint8_t alpha_flag, float min_distance, float max_distance)
{
    // Leaving before bind keeps bind and unbind paired: a missing mesh or an unusable program
    // touches no material state.
    if (mesh == nullptr || material_solid.program == nullptr || !material_solid.program->usable())
        return;
    material_solid.bind(min_distance, camera, alpha_flag, max_distance);
    // The matrix is narrowed to single precision once for the whole mesh, as every part shares the
    // same world placement.
    const mm_mat4 world_single = math_mat4_from_mat4_f64(world);
    for (uint32_t p = 0; p < mesh->parts.count; ++p)
    {
        const c_resource_mesh_part& part = *mesh->parts.at(p);
        // Parts of other kinds belong to other passes (glass, emissive).
        if (part.level_of_detail != 0)
            continue;
        // An unchecked cast: the part's geometry handle must refer to a geometry object. The null
        // tests below skip parts whose object or geometry is not there.
        const auto* object = static_cast<const c_resource_object_geometry*>(part.geometry.object);
        if (object != nullptr && object->geometry != nullptr)
            material_solid.draw(*object->geometry, world_single, float(color.r) / 255.0f, float(color.g) / 255.0f,
                                float(color.b) / 255.0f, float(color.a) / 255.0f);
    }
    material_solid.unbind();
}

void c_game_state_vehicle_editor::draw_mesh_solid_color_plain(const mm_camera& camera, const c_resource_mesh* mesh,
                                                              const mm_mat4_f64& world, mm_color8 color)
{
    // A far limit of 0 would leave every fragment out.
    draw_mesh_solid_color(camera, mesh, world, color, 0, 0.0f, camera.far_plane);
}

void c_game_state_vehicle_editor::draw_link_line(const mm_camera& camera, const mm_vec3_f64& a, mm_color8 color,
                                                 float min_distance, float max_distance, float width,
                                                 const mm_vec3_f64& b)
{
    mm_mat4_f64 world;
    // The camera's translation is needed because the line's far end is pulled toward the viewer; a
    // line of no length draws nothing.
    if (!link_line_transform(math_mat4_f64_translation(camera.transform), a, b, width, world))
        return;
    draw_mesh_solid_color(camera, meshes[mesh_unit_octagonal_prism].get(), world, color, 1, min_distance,
                          max_distance);
}

const c_resource_mesh* c_game_state_vehicle_editor::logic_node_marker_mesh(int32_t node_type, bool is_input) const
{
    // These four types share one marker for both directions, so is_input matters just for the
    // remaining types: a donut for an input, a sphere for an output.
    switch (node_type)
    {
    case logic_node_type_torque:
    case logic_node_type_fluid:
    case logic_node_type_electric:
    case logic_node_type_rope:
        return meshes[mesh_unit_input_output].get();
    default:
        return meshes[is_input ? mesh_donut : mesh_unit_sphere].get();
    }
}
