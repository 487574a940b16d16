/*
 * Turns power into stored warmth, and warmth into a heat volume in the world and an orange glow.
 * Each update settles whether the heater runs, moves heat_factor a limited step towards the power
 * it gets, then takes, moves or drops the heat volume. draw and draw_debug change nothing and show
 * what the last update left in heat_factor and heat_volume. bind_logic_nodes has to come before
 * update, since it connects the ports and works out the fault phase.
 */
#include "game/vehicle/components/c_scene_vehicle_component_heater.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/logic/intermittent_fault.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>

namespace
{

constexpr mm_color8 glow_color{255, 129, 45, 255};
constexpr float glow_intensity = 5.0f;
// Ten times lower than heat_volume_threshold, so a cooling heater still glows faintly after its
// volume is gone: at 0.005 it is drawn but heats nothing.
constexpr float glow_threshold = 0.001f;
constexpr int32_t debug_sphere_segments = 8;

} // namespace

void c_scene_vehicle_component_heater::bind_logic_nodes()
{
    c_scene_vehicle_component_powered_switch::bind_logic_nodes();
    // The phase depends on the voxel alone, so it comes out the same after each load and need not
    // be saved.
    damage_seed = intermittent_fault_phase(voxel_position);
}

void c_scene_vehicle_component_heater::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    // Calls the extended base, not the powered switch it derives from, and writes the switch's
    // port keys itself below.
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
    serialise_electric_slot(document, node, "electric", electric);
    document.serialise_float(node, "heat_factor", heat_factor, 0.0f);
    document.serialise_bool(node, "value_bool", value_bool, false);
    document.serialise_u32(node, "damage_counter", damage_counter, 0);
}

void c_scene_vehicle_component_heater::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                           bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}

void c_scene_vehicle_component_heater::reset_state()
{
    value_bool = false;
    heat_factor = 0.0f;
}

void c_scene_vehicle_component_heater::update(const vehicle_component_update_args& args)
{
    // Damage above 1 is a lasting failure. At exactly 1 the fault function decides tick by tick,
    // and with no damage it is not asked at all.
    bool off = damage > 1;
    if (damage == 1 && !intermittent_fault_works(damage_counter, damage_seed))
        off = true;
    value_bool = !off && input_on_off.value;

    // A heater that is off asks for no charge and has a target of 0, so it cools at the slower
    // rate.
    float target = 0.0f;
    if (value_bool)
        target = electric_slot_draw(electric, electric_draw);
    // min(max(·)) so that a heat that is not a number falls back to cold.
    heat_factor += std::clamp(target - heat_factor, -heat_fall, heat_rise);
    // With a steady target of 1, a cold heater gains 1/300 a tick and is fully warm after about
    // 300 ticks; switched off, it loses 1/1200 a tick.
    heat_factor = std::min(std::max(heat_factor, 0.0f), 1.0f);

    if (!(heat_factor > heat_volume_threshold))
    {
        heat_volume.reset(nullptr);
        return;
    }
    // Without a world or its sources no new volume is made, but one already held is still moved
    // and reheated below.
    c_vehicle_world_sources* sources = args.world != nullptr ? args.world->sources : nullptr;
    if (heat_volume.get() == nullptr && sources != nullptr)
        heat_volume = sources->add_heat_volume();
    if (c_heat_volume* volume = heat_volume.get())
    {
        // The position is worked out again each tick so that the heat follows a moving vehicle.
        volume->set_sphere(component_world_point_get(*this, args.physics_object, args.center_of_mass).position,
                           heat_volume_radius);
        volume->heat = heat_factor;
    }
}

void c_scene_vehicle_component_heater::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (args.override_colors || definition == nullptr || definition->mesh_0_name.empty())
        return;
    // show_lit draws the glow even on a cold heater, and at full intensity.
    if (!(heat_factor > glow_threshold) && !args.show_lit)
        return;
    const uint32_t color = math_color8_to_u32(glow_color);
    // The glow grows in step with the heat: a heat_factor of 0.5 gives an intensity of 2.5.
    const float intensity = args.show_lit ? glow_intensity : heat_factor * glow_intensity;
    definition->draw_mesh_0_list(list, world, previous_world, definition->get_primary().mesh_sets[2].additive_ranges,
                                 color, color, color, intensity, damage > 0 ? 1 : 0);
}

void c_scene_vehicle_component_heater::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                  const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    const c_heat_volume* volume = heat_volume.get();
    if (volume == nullptr)
        return;
    // The sphere comes from the volume itself, so it shows the place and size set by the last
    // update.
    mm_camera view;
    camera.copy_to_camera(view);
    platform.draw_sphere(view, volume->transform, volume->size.x, debug_sphere_segments, glow_color);
}
