/*
 * Each tick moves a lamp head towards the angle its number input asks for and keeps a motor sound
 * in step with the movement. The clamped input becomes a target through get_input_angle, and
 * light_rotation follows it by limited steps; the drawing and light placement code then reads that
 * angle. Ports, saving, resetting and the switch logic are extended from the fixed lamp by calling
 * the base method first.
 */
#include "game/vehicle/components/light/c_scene_vehicle_component_light_dynamic.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

void c_scene_vehicle_component_light_dynamic::bind_logic_nodes()
{
    c_scene_vehicle_component_light::bind_logic_nodes();
    input_light_pivot.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    light_rotation = get_input_angle(input_rotation);
    // With both angles equal, placing the head here does not count as movement on the next tick,
    // so no sound starts.
    previous_rotation = light_rotation;
}

void c_scene_vehicle_component_light_dynamic::register_slots()
{
    c_scene_vehicle_component_light::register_slots();
    // The list holds a pointer to the member, so this component must stay at its address while the
    // slot is registered.
    slots.logic.push_back(&input_light_pivot);
}

void c_scene_vehicle_component_light_dynamic::serialise(const vehicle_serialise_context& context,
                                                        mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_light::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    document.serialise_float(node, "light_rotation", light_rotation, 0.0f);
    document.serialise_float(node, "input_rotation", input_rotation, 0.0f);
    document.serialise_float(node, "input_light_pivot", input_light_pivot.value, 0.0f);
}

void c_scene_vehicle_component_light_dynamic::reset_state()
{
    c_scene_vehicle_component_light::reset_state();
    input_rotation = 0.0f;
    // Input 0 is the middle of the range, not angle zero: limits of 0 and 1 rad give 0.5.
    light_rotation = get_input_angle(0.0f);
    previous_rotation = light_rotation;
}

void c_scene_vehicle_component_light_dynamic::attach_runtime(c_audio_positional_manager* pool)
{
    pivot_sound.bind(pool,
                     definition != nullptr ? definition->find_sfx_definition(mm_string("light_dynamic")) : nullptr);
}

void c_scene_vehicle_component_light_dynamic::detach_runtime()
{
    pivot_sound.unbind();
}

void c_scene_vehicle_component_light_dynamic::update(const vehicle_component_update_args& args)
{
    // A dark or broken lamp still turns its head.
    if (update_on_state())
        draw_power();

    // min(max(·)) so that an input that is not a number centres the head.
    input_rotation = std::min(std::max(input_light_pivot.value, -1.0f), 1.0f);
    const float target = get_input_angle(input_rotation);
    const float step = std::min(std::max(target - light_rotation, -turn_step), turn_step);
    // With limits of -1 and 1, input 0.5 targets 0.5 rad; from 0 that takes about 50 ticks at
    // supply 1. At supply 0.5 a full step is 0.005, and within the last 0.01 rad each tick covers
    // half of what remains.
    light_rotation += step * get_supply_level();
    const bool moving = std::fabs(light_rotation - previous_rotation) > moving_threshold;
    previous_rotation = light_rotation;

    const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
    const double position[3] = {at.x, at.y, at.z};
    pivot_sound.update(moving, position, moving ? 1.0f : 0.0f, sound_pitch, 0.0f);
}
