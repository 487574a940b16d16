/*
 * Draws quads of sprayed water through a g-buffer program. Bind sets the current, previous and
 * next view-projections once for the draws after it, and each draw adds its own world matrix and
 * range; init must have built the program first.
 */
#include "game/render/materials/c_material_water_jet.h"

namespace
{

// The jet quad's vertex: position, colour, uv, then three floats.
constexpr uint32_t water_jet_stride = 36;

} // namespace

void c_material_water_jet::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "water_jet", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_color_in = program->add_attribute("vertex_color_in");
    vertex_uv_in = program->add_attribute("vertex_uv_in");
    vertex_spray_in = program->add_attribute("vertex_spray_in");
    add_view_projections(*this);
    mat_world = program->add_uniform("mat_world");
    add_velocity_variant(velocity);
}

void c_material_water_jet::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_water_jet::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                const mm_mat4& world)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    // The offsets leave no gap: position ends at 12, colour at 16, uv at 24 and the three spray
    // floats at 36, the stride.
    attribute_floats(vertex_position_in, 3, water_jet_stride, 0);
    attribute_color(vertex_color_in, water_jet_stride, 12);
    attribute_floats(vertex_uv_in, 2, water_jet_stride, 16);
    attribute_floats(vertex_spray_in, 3, water_jet_stride, 24);
    draw_range(geometry, first, count);
}
