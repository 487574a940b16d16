#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <algorithm>
#include <cmath>

// A fuel rod's glow: the lit list of its first part set, from dark red to white as it heats.

float c_scene_vehicle_component_nuclear::get_glow() const
{
    // A temperature that is not a number stays dark.
    return math_clamp_or_low(temperature * 0.002f - 0.1f, 0.0f, 1.0f);
}

void c_scene_vehicle_component_nuclear::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                             const mm_mat4_f64& previous_world, bool,
                                             const vehicle_component_draw_args&)
{
    if (definition == nullptr || get_nuclear_kind() != kind_fuel_rod)
        return;
    const float b = get_glow();
    const auto channel = [](double value) { return uint32_t(std::floor(value * 255.0)); };
    const uint32_t red = channel(std::pow(double(b), 2.4));
    const uint32_t green = channel(std::pow(double(b), 4.0));
    const uint32_t blue = channel(std::pow(double(b), 8.0));
    // 0xAABBGGRR.
    const uint32_t glow = 0xFF000000u | (blue << 16) | (green << 8) | red;
    definition->draw_mesh_0_list(list, world, previous_world, definition->get_primary().mesh_sets[2].additive_ranges,
                                 glow, glow, glow, b * 4.0f, damage > 0 ? 1 : 0);
}
