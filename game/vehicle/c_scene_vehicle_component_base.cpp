/*
 * Keeps a component's paint in step with its definition and serialises its place, paint and
 * damage. The surface colours are sized from the definition, so it must be set before either
 * colour method runs; setting it does not resize them.
 */
#include "game/vehicle/c_scene_vehicle_component_base.h"

#include "game/data/serialise_color_array.h"
#include "game/data/serialise_voxel_position.h"
#include "game/vehicle/component_definition.h"

#include <algorithm>

void c_scene_vehicle_component_base::set_definition(const component_definition* new_definition)
{
    definition = new_definition;
}

void c_scene_vehicle_component_base::set_color(mm_color8 color)
{
    color_base = color;
    color_base_2 = color;
    color_base_3 = color;
    color_additive = color;
    // Sized before the loop so that each surface of the current definition is painted; earlier
    // surface colours are overwritten.
    surface_colors.resize(get_surface_count());
    for (uint32_t i = 0; i < surface_colors.count; ++i)
        surface_colors.data[i] = color;
}

uint32_t c_scene_vehicle_component_base::get_surface_count() const
{
    return definition != nullptr ? definition->surfaces.size() : 0;
}

void c_scene_vehicle_component_base::resize_surface_colors()
{
    uint32_t count = get_surface_count();
    if (count == surface_colors.count)
        return;
    mm_array<mm_color8> resized;
    resized.resize(count);
    uint32_t kept = std::min(count, surface_colors.count);
    // Growing from 2 to 4 surfaces keeps colours 0 and 1 and gives 2 and 3 color_base; shrinking
    // from 4 to 2 drops the last two. The new array is filled separately because the old one is
    // still being read.
    for (uint32_t i = 0; i < count; ++i)
        resized.data[i] = i < kept ? surface_colors.data[i] : color_base;
    surface_colors = std::move(resized);
}

const component_logic_node_definition* c_scene_vehicle_component_base::find_logic_node(int32_t n, int32_t mode,
                                                                                      int32_t type) const
{
    return definition != nullptr ? definition->find_logic_node_any_direction(n, mode, type) : nullptr;
}

void c_scene_vehicle_component_base::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    static const mm_color8 opaque_white = math_color8_from_u32(white);
    // The two flags are tested independently, so a context may carry both, one or neither.
    // Rotation and body_id are not handled here.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        serialise_voxel_position(document, node, "voxel_position", voxel_position);
        document.serialise_color8(node, "color_base", color_base, opaque_white);
        document.serialise_color8(node, "color_base_2", color_base_2, opaque_white);
        document.serialise_color8(node, "color_base_3", color_base_3, opaque_white);
        document.serialise_color8(node, "color_additive", color_additive, opaque_white);
        serialise_color_array(document, node, "surface_colors", "color", surface_colors);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_u32(node, "damage", damage, 0);
}
