/*
 * Connects the wheel to the rest of the vehicle: it finds the port nodes, registers the slots,
 * saves and loads the state, and answers the mass balance. bind_logic_nodes sets the raw mass and
 * the mirror flips, so it belongs before the balance, which overwrites the mass through
 * set_attached_body_mass. create_physics then reads the balanced values. Loaded numbers are
 * checked for being finite here, since the drive and the tyre forces compute with them directly.
 */
#include "engine/audio/looped_sound_release.h"
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"
#include "game/vehicle/components/wheel/wheel_flips.h"

#include "engine/net/records/rigid_body_state.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The wheel's ports, saved keys, panel, sound and mass: everything but its physics, tick
// and drawing.

namespace
{

constexpr uint32_t text_grip = 1687;

// A saved value that is not a number would reach the hinge motor and the tyre forces.
float finite_or_zero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

c_scene_vehicle_component_wheel::c_scene_vehicle_component_wheel() = default;

c_scene_vehicle_component_wheel::~c_scene_vehicle_component_wheel()
{
    // The check keeps the destructor from making the sound block merely to stop it.
    if (sound.is_made())
        sound.edit().stop();
    smoke_emitter.release();
}

void c_scene_vehicle_component_wheel::bind_logic_nodes()
{
    // The index counts among ports of the same mode and type, so both the on/off and the torque
    // port are number 0, and the two number ports are 0 for the brake and 1 for the steering.
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_float_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);

    if (definition == nullptr)
        return;
    // The sphere's raw mass until the vehicle's balance hands back its own.
    mass = definition->mass;
    // The flips are settled once per bind; post_update and update_steering then just apply the
    // sign.
    wheel_flips_from_mirror(definition->mirror_flags, definition->constraint_axis, drive_flip, steer_flip);
}

void c_scene_vehicle_component_wheel::register_slots()
{
    // Clearing first keeps a second registration from listing the same slots twice.
    slots.clear();
    slots.logic.push_back(&input_bool);
    slots.add_torque_slot(&input_torque, this);
    slots.logic.push_back(&input_float);
    slots.logic.push_back(&input_float_2);
}

void c_scene_vehicle_component_wheel::get_required_ports(component_required_ports& out)
{
    out.add(input_torque, "Axle joins nothing");
}

void c_scene_vehicle_component_wheel::reset_state()
{
    is_on = false;
    steering_rotation = 0.0f;
    // Zero is a placeholder until create_physics stores the hinge's actual angle.
    prev_rotation = 0.0f;
    rotation_speed = 0.0f;
    // Forgets the inputs the body was last woken for, so the next comparison in post_update starts
    // from defaults.
    wake_inputs = {};
}

void c_scene_vehicle_component_wheel::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "grip_factor", grip_factor, 1.0f);
        // A bad grip falls back to 1 and not to 0, because the grip multiplies the whole tyre
        // force and zero would leave the tyre without any.
        if (!document.writing && !std::isfinite(grip_factor))
            grip_factor = 1.0f;
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_torque_slot(document, node, "input_torque", input_torque);
        serialise_logic_slot(context, document, node, "input_float", input_float);
        serialise_logic_slot(context, document, node, "input_float_2", input_float_2);
        document.serialise_bool(node, "is_on", is_on, false);
        document.serialise_float(node, "steering_rotation", steering_rotation, 0.0f);
        document.serialise_float(node, "prev_rotation", prev_rotation, 0.0f);
        document.serialise_float(node, "rotation_speed", rotation_speed, 0.0f);
        // Needed on loading only: a prev_rotation that is not a number would pass through the
        // angle difference into the speed offered to the torque network.
        if (!document.writing)
        {
            steering_rotation = finite_or_zero(steering_rotation);
            prev_rotation = finite_or_zero(prev_rotation);
            rotation_speed = finite_or_zero(rotation_speed);
        }
    }
    // The motion is read into an existing sphere, so on loading create_physics has to come first
    // or the "body" state is skipped.
    if (context.has(vehicle_serialise_context::flag_physics_state) && sphere != nullptr &&
        context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "body", sphere);
}

void c_scene_vehicle_component_wheel::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider works in percent and the last factor converts it: 75 on the panel is 0.75 in
    // grip_factor.
    builder.add_slider(ctx, localisation_get_text(text_grip), mm_string("%.0f%%"), 1.0f, 100.0f, 1.0f, &grip_factor,
                       0.01f);
}

void c_scene_vehicle_component_wheel::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                          bool use_alternative)
{
    write_main_mesh_vertices(target, placement, use_alternative);
}

void c_scene_vehicle_component_wheel::attach_runtime(c_audio_positional_manager* pool)
{
    sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("wheel")) : nullptr);
}

void c_scene_vehicle_component_wheel::detach_runtime()
{
    release_looped_sound(sound);
}

float c_scene_vehicle_component_wheel::get_attached_body_mass() const
{
    // Returns the definition's mass, since the member may already hold a balanced one; feeding
    // that back would make each new balance build on the last.
    return definition != nullptr ? definition->mass : mass;
}

void c_scene_vehicle_component_wheel::set_attached_body_mass(float new_mass, float scale)
{
    // The values are just stored here. The sphere receives them in create_physics, so the balance
    // must run before that.
    mass = new_mass;
    gravity = scale;
}

void c_scene_vehicle_component_wheel::register_with_body(component_phase_lists& lists)
{
    // The wheel needs both phases: update steers and handles the contacts, post_update reads the
    // hinge's turn and sets the motor.
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

mm_mat3 c_scene_vehicle_component_wheel::get_rotation_matrix() const
{
    return component_rotation_mat3(*this);
}

bool c_scene_vehicle_component_wheel::is_revision_1() const
{
    // Without a definition the wheel counts as not being revision 1 and so gets the weaker
    // constants.
    return definition != nullptr && definition->revision == 1;
}
