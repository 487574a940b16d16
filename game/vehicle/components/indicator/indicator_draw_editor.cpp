/*
 * Submits an indicator to the editor's render list without ticking it. Kinds that have no moving
 * or coloured parts here are handed whole to the extended base, which ends the call. For the rest
 * the main mesh goes first, a switch on the kind adds the parts, and the definition's surfaces
 * close the list. Current and previous matrices are the same throughout, so nothing appears to
 * move between frames.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/indicator/indicator_draw_parts.h"
#include "game/vehicle/components/indicator/indicator_drum_faces.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The vehicle editor's still picture of an indicator: its main mesh, its parts at rest (or
// at demonstration values), then its surfaces.

namespace
{

constexpr double dial_per_unit = 2.0943952; // a third of a turn per unit of value
constexpr double drum_spacing = 0.06;
constexpr double drum_first = 0.0050000027;
constexpr mm_color8 lamp_red{255, 0, 0, 255};

} // namespace

void c_scene_vehicle_component_indicator::draw_editor(const block_shape_meshes& shape_meshes,
                                                      c_mesh_render_list& list, const mm_mat4_f64& world,
                                                      bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                      uint32_t color_3)
{
    const int32_t kind = get_indicator_kind();
    // The definition is tested first because everything below dereferences it. The range tests
    // rely on the enum's order: a kind below 0 or above indicator_beacon also takes the base's
    // picture.
    if (definition == nullptr || kind == indicator_speaker || kind == indicator_horn ||
        kind == indicator_horn_unpowered || kind > indicator_beacon || kind < 0)
    {
        c_scene_vehicle_component_extended_base::draw_editor(shape_meshes, list, world, use_alternative, color_1,
                                                             color_2, color_3);
        return;
    }
    const component_definition& primary = definition->get_primary();
    // The mirror stands on the right, so it acts in the mesh's own space before world places the
    // block.
    const mm_mat4_f64 main = math_mat4_f64_mul(world, math_mat4_f64_from_mat4(definition->mirror_matrix));
    primary.mesh_sets[0].submit_all(list, main, main, definition->mirror_parity, color_1, color_2, color_3, 0, 0);

    vehicle_component_draw_args args;
    switch (kind)
    {
    case indicator_dial:
    {
        // The dial's pointer follows value_1 directly: 0.5 gives 0.5 × 2.0943952 = 1.047 radians,
        // or 60 degrees about y. Mesh 1 is submitted with the plain world matrix and stays still.
        const mm_mat4_f64 turned =
            math_mat4_f64_mul(world, math_mat4_f64_make_rotation_y(double(value_1) * dial_per_unit));
        definition->draw_mesh_0(list, turned, turned, color_1, color_2, color_3, 0, 0);
        definition->draw_mesh_1(list, world, world, color_1, color_2, color_3, 0, 0);
        break;
    }
    case indicator_horizon:
    case indicator_compass:
        args.show_lit = true;
        args.override_colors = true;
        args.override_color = math_color8_from_u32(color_1);
        draw(list, world, world, false, args);
        break;
    case indicator_drum_counter:
        for (uint32_t i = 0; i < indicator_drum_count; ++i)
        {
            // The six drums are one mesh repeated along local z, from 0.005 for the first to 0.06
            // × 5 + 0.005 = 0.305 for the last. None is turned, so the counter shows its rest
            // position whatever value_1 holds.
            const mm_mat4_f64 drum =
                math_mat4_f64_mul(world, math_mat4_f64_make_translation(0.0, 0.0, drum_spacing * i + drum_first));
            definition->draw_mesh_0(list, drum, drum, color_1, color_2, color_3, 0, 0);
        }
        definition->draw_mesh_1(list, world, world, color_1, color_2, color_3, 0, 0);
        break;
    case indicator_twin_gauge:
        // The markers at 20 % and 10 % of the range, lit at full brightness.
        args.show_lit = true;
        draw(list, world, world, false, args);
        break;
    case indicator_colour_lamp:
    {
        // The same word fills all three colour arguments, so the block's own paint does not show
        // on the lamp.
        const uint32_t word = math_color8_to_u32(lamp_red);
        definition->draw_mesh_0(list, world, world, word, word, word, 0, 0);
        break;
    }
    case indicator_beacon:
    {
        const uint32_t word = math_color8_to_u32(beacon_colour);
        definition->draw_mesh_0(list, world, world, word, word, word, 0, 0);
        break;
    }
    // A kind that passed the range test but has no case still gets its main mesh and surfaces.
    default:
        break;
    }
    definition->draw_surfaces(shape_meshes, list, world, use_alternative ? 1 : 0, color_1, color_2, color_3, 0);
}
