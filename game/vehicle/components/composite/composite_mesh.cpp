/*
 * Places the fixed mesh of each of a panel's four instruments, both for the baked vehicle mesh and
 * for drawing in the editor. instrument_mesh_sets_of decides whether the block has such meshes;
 * when it gives null, the methods fall back to the ordinary block mesh. Otherwise
 * instrument_static_mesh picks a set by type and get_instrument_frame puts it in its quadrant.
 * Counting and writing vertices make the same choice of sets and have to stay in step.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/composite/instrument_mesh_sets.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/meshes/mesh_set_draw.h"

// A panel's instruments in the vehicle mesh and in the editor: each instrument's fixed mesh
// in its quadrant of the top face, turned where its kind has a direction.

namespace
{

// Half of pi, in radians; rot counts in these steps, so a rot of 2 is half a turn.
constexpr double quarter_turn = 1.5707963267948966;

mm_mat4_f64 mesh_matrix(const component_definition& definition)
{
    return math_mat4_f64_from_mat4(definition.mirror_matrix);
}

} // namespace

// Null means "not drawn as a panel": no definition, another composite kind, or a primary
// definition without kind meshes. A non-null result therefore also proves that definition is set,
// which the callers rely on when they read it unchecked.
const c_mesh_set* instrument_mesh_sets_of(const component_definition* definition)
{
    if (definition == nullptr || definition->composite_type != c_scene_vehicle_component_composite::composite_panel)
        return nullptr;
    const component_definition& primary = definition->get_primary();
    return primary.kind_meshes != nullptr ? primary.kind_meshes->instrument_mesh_sets : nullptr;
}

// The result indexes the array from instrument_mesh_sets_of, which must hold at least 26 sets
// because the highest index is 25. instrument_none and unknown types get set 0, which is still
// counted and drawn like the others.
uint32_t instrument_static_mesh(int32_t type)
{
    switch (type)
    {
    case c_scene_vehicle_component_composite::instrument_dial:
        return 1;
    case c_scene_vehicle_component_composite::instrument_indicator:
        return 4;
    case c_scene_vehicle_component_composite::instrument_button:
        return 9;
    case c_scene_vehicle_component_composite::instrument_gauge:
        return 6;
    case c_scene_vehicle_component_composite::instrument_seven_segment:
        return 11;
    case c_scene_vehicle_component_composite::instrument_arrow_button:
        return 19;
    case c_scene_vehicle_component_composite::instrument_flip_switch:
        return 21;
    case c_scene_vehicle_component_composite::instrument_radial_segment:
        return 23;
    case c_scene_vehicle_component_composite::instrument_bar_segment:
        return 25;
    default:
        return 0;
    }
}

mm_mat4 c_scene_vehicle_component_composite::get_instrument_frame(uint32_t k) const
{
    // The mask keeps k within the four instruments, so 5 is treated as 1.
    const instrument_data& instrument = instruments[k & 3u];
    // Signs by k: 0 is (+x, +z), 1 is (+x, -z), 2 is (-x, +z), 3 is (-x, -z). This is the inverse
    // of instrument_index_at; changing one alone would make clicks land on the wrong instrument.
    const double x = (k & 3u) < 2 ? quadrant_offset : -quadrant_offset;
    const double z = (k & 1u) == 0 ? quadrant_offset : -quadrant_offset;
    mm_mat4_f64 frame = math_mat4_f64_make_translation(x, 0.0, z);
    const bool turns = instrument.type == instrument_gauge || instrument.type == instrument_arrow_button ||
                       instrument.type == instrument_bar_segment;
    // The turn is multiplied on the right, so it acts first and spins the instrument about its own
    // centre. In the other order it would swing the instrument into another quadrant. For types
    // that do not turn, rot has no effect.
    if (turns)
        frame = math_mat4_f64_mul(frame, math_mat4_f64_make_rotation_y(double(instrument.rot) * quarter_turn));
    return math_mat4_from_mat4_f64(frame);
}

// Undoes the frame, turn included, and drops the height: the centre of quadrant k comes out as (0,
// 0), whatever the instrument's rot.
mm_vec2 c_scene_vehicle_component_composite::point_to_instrument(const mm_vec3& point, uint32_t k) const
{
    const mm_mat4_f64 frame = math_mat4_f64_from_mat4(get_instrument_frame(k));
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(frame, {point.x, point.y, point.z});
    return {float(local.x), float(local.z)};
}

uint32_t c_scene_vehicle_component_composite::get_mesh_vertex_count(bool use_alternative) const
{
    const c_mesh_set* sets = instrument_mesh_sets_of(definition);
    if (sets == nullptr)
        return c_scene_vehicle_component_extended_base::get_mesh_vertex_count(use_alternative);
    // The total has to cover what write_mesh_vertices appends, so empty instruments add their set
    // 0 too.
    uint32_t count = 0;
    for (const instrument_data& instrument : instruments)
        count += sets[instrument_static_mesh(instrument.type)].get_baked_vertex_count();
    return count;
}

void c_scene_vehicle_component_composite::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                              bool use_alternative)
{
    const c_mesh_set* sets = instrument_mesh_sets_of(definition);
    if (sets == nullptr)
    {
        write_main_mesh_vertices(target, placement, use_alternative);
        return;
    }
    const uint32_t c1 = math_color8_to_u32(color_base);
    const uint32_t c2 = math_color8_to_u32(color_base_2);
    const uint32_t c3 = math_color8_to_u32(color_base_3);
    // A mirrored placement turns triangles inside out, so their winding has to be reversed along
    // with the matrix.
    const bool reverse = definition->mirror_parity != 0;
    // Read from right to left: a vertex goes through the instrument's frame, then the definition's
    // mirror, then the block's placement.
    const mm_mat4 placed = math_mat4_mul(placement, definition->mirror_matrix);
    for (uint32_t k = 0; k < instrument_count; ++k)
    {
        const c_mesh_set& set = sets[instrument_static_mesh(instruments[k].type)];
        set.append_all_geometry(math_mat4_mul(placed, get_instrument_frame(k)), reverse, c1, c2, c3, target);
    }
}

void c_scene_vehicle_component_composite::draw_editor(const block_shape_meshes& shape_meshes,
                                                      c_mesh_render_list& list, const mm_mat4_f64& world,
                                                      bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                      uint32_t color_3)
{
    const c_mesh_set* sets = instrument_mesh_sets_of(definition);
    if (sets == nullptr)
    {
        c_scene_vehicle_component_extended_base::draw_editor(shape_meshes, list, world, use_alternative, color_1,
                                                             color_2, color_3);
        return;
    }
    constexpr float glow = 5.0f;
    // Damage is passed on with the opaque ranges only; glass and additive ranges get 0.
    const uint8_t damaged = damage > 0 ? 1 : 0;
    const mm_mat4_f64 placed = math_mat4_f64_mul(world, mesh_matrix(*definition));
    for (uint32_t k = 0; k < instrument_count; ++k)
    {
        const c_mesh_set& set = sets[instrument_static_mesh(instruments[k].type)];
        const mm_mat4_f64 at = math_mat4_f64_mul(placed, math_mat4_f64_from_mat4(get_instrument_frame(k)));
        const uint8_t cull = definition->mirror_parity;
        render_list_add_mesh_instances(set, list, at, at, cull, set.opaque_ranges, color_1, color_2, color_3, 0, glow,
                                       damaged);
        render_list_add_mesh_instances(set, list, at, at, cull, set.glass_ranges, color_1, color_2, color_3, 0, glow, 0);
        render_list_add_mesh_instances(set, list, at, at, cull, set.additive_ranges, color_1, color_2, color_3, 0,
                                       glow, 0);
    }
    // The block's own surfaces are added once, after the instruments. The fallback branch has
    // returned by then, so they are not added here for it.
    definition->draw_surfaces(shape_meshes, list, world, use_alternative ? 1 : 0, color_1, color_2, color_3, 0);
}
