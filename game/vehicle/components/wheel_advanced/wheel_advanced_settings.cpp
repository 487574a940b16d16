/*
 * Answers what the rest of the wheel asks of its settings and definition (radius, tread factor,
 * rolling decay, flips), and connects the component to ports, saved data, the properties panel,
 * sound and the tick lists. The getters recompute from the definition and the current settings on
 * each call, so a slider change takes effect at the next call. A missing definition is tolerated
 * throughout: the wheel then counts as an ordinary, sprung one. The flips and axle_horizontal are
 * different: bind_logic_nodes stores them, so it has to run before the tick relies on them.
 */
#include "engine/audio/looped_sound_release.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/components/wheel/wheel_flips.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/net/records/rigid_body_state.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <numbers>

namespace
{

// Text ids handed to localisation_get_text when the panel is built; they are not the labels
// themselves.
constexpr uint32_t text_grip = 1687;
constexpr uint32_t text_tyre_tread = 1688;
constexpr uint32_t text_all_round = 1689;
constexpr uint32_t text_high_speed = 1690;
constexpr uint32_t text_high_grip = 1691;
constexpr uint32_t text_stiffness = 1692;
constexpr uint32_t text_damping = 1693;
constexpr uint32_t text_tyre_radius = 1694;
constexpr uint32_t text_tyre_pressure = 1695;
constexpr uint32_t text_track_tension = 1696;

// A percent slider over a setting that holds a hundredth of the shown value.
void add_percent_slider(mm_ui_context& ctx, c_ui_properties_builder& builder, uint32_t text, float* value)
{
    // The last argument scales between shown and stored values: a stored 0.4 appears as 40%. The
    // slider stops at 1%, so a stored 0 can come from a file but not from here.
    builder.add_slider(ctx, localisation_get_text(text), mm_string("%.0f%%"), 1.0f, 100.0f, 1.0f, value, 0.01f);
}

} // namespace

c_scene_vehicle_component_wheel_advanced::c_scene_vehicle_component_wheel_advanced() = default;

bool c_scene_vehicle_component_wheel_advanced::is_track_wheel() const
{
    // Any non-zero wheel type counts as a track wheel, so a new type would get track behaviour
    // until this test is changed.
    return definition != nullptr && definition->wheel_type != 0;
}

bool c_scene_vehicle_component_wheel_advanced::is_rigid_mount() const
{
    return definition != nullptr && (definition->flags & flag_rigid_mount) != 0;
}

float c_scene_vehicle_component_wheel_advanced::get_tire_radius() const
{
    const float radius = definition != nullptr ? definition->wheel_radius : 0.25f;
    // Size 1 gives exactly the definition's radius, and each 0.25 step of the slider moves it by
    // 0.03125. With the fallback radius of 0.25, size 0 gives 0.125 and size 2 gives 0.375.
    return radius - 0.125f + 0.125f * wheel_size;
}

float c_scene_vehicle_component_wheel_advanced::get_tread_factor() const
{
    // The result scales tyre force in update, and for revisions other than 1 also how fast slip
    // changes the wheel's spin. An unlinked track wheel gets 0.5 whatever its revision.
    if (is_track_wheel())
    {
        if (!track_linked)
            return 0.5f;
        return definition->revision == 1 ? 2.0f : 1.0f;
    }
    if (tire_type == tire_type_all_round)
        return 0.1875f;
    if (tire_type == tire_type_high_speed)
        return 0.125f;
    // High grip and any unknown tread value end here.
    return 0.25f;
}

float c_scene_vehicle_component_wheel_advanced::get_rolling_decay() const
{
    // This is a factor per tick, so small differences add up: over 60 ticks 0.975 leaves about 22%
    // of the speed, while 0.7 leaves practically nothing.
    if (is_track_wheel())
        return track_linked ? 0.975f : 0.7f;
    if (tire_type == tire_type_high_grip)
        return 0.99f;
    if (tire_type == tire_type_all_round)
        return 0.995f;
    // High speed treads lose nothing to rolling. An unknown tread value also lands here, although
    // get_tread_factor gives it the high grip factor.
    return 1.0f;
}

uint32_t c_scene_vehicle_component_wheel_advanced::get_tread_mesh_index() const
{
    // The tread comes from files and peers as any integer; only the three treads index the meshes.
    if (is_track_wheel() || tire_type < 0 || tire_type > 2)
        return 0;
    return uint32_t(tire_type);
}

mm_mat3 c_scene_vehicle_component_wheel_advanced::get_rotation_matrix() const
{
    return component_rotation_mat3(*this);
}

mm_mat4_f64 c_scene_vehicle_component_wheel_advanced::get_flip() const
{
    if (definition == nullptr)
        return mm_mat4_f64{};
    const int32_t axis = definition->constraint_axis;
    // The mirror bit that matters is the one for the axle's own axis: axis 0 tests bit 1, axis 2
    // tests bit 4 and any other code tests bit 2. With mirror_flags 5, axes 0 and 2 are flipped
    // and axis 1 is not.
    const uint8_t mirror_bit = axis == 0 ? 1u : axis == 2 ? 4u : 2u;
    if ((definition->mirror_flags & mirror_bit) == 0)
        return mm_mat4_f64{};
    const double pi = std::numbers::pi;
    // A half turn about an axis at right angles to the axle reverses the axle's direction. Being a
    // rotation and not a reflection, it keeps the handedness of what it is applied to.
    if (axis == 0)
        return math_mat4_f64_make_rotation_y(pi);
    if (axis == 2)
        return math_mat4_f64_make_rotation_x(pi);
    return math_mat4_f64_make_rotation_z(pi);
}

void c_scene_vehicle_component_wheel_advanced::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    // Both number inputs share one type and are told apart by index: 0 is the brake amount and 1
    // the steering. Swapping the indices would swap the two controls in update.
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_float_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);
    if (definition != nullptr)
        wheel_flips_from_mirror(definition->mirror_flags, definition->constraint_axis, drive_flip, steer_flip);
    // update does its steering, suspension and tyre work only when this flag is set; otherwise
    // just the brake, spin, torque and wake steps run.
    axle_horizontal = rotation[4] == 0;
}

void c_scene_vehicle_component_wheel_advanced::register_slots()
{
    // Cleared first so that registering again does not list a slot twice. The lists hold addresses
    // of members, so the component must not move in memory while they are in use.
    slots.clear();
    slots.logic.push_back(&input_bool);
    slots.add_torque_slot(&input_torque, this);
    slots.logic.push_back(&input_float);
    slots.logic.push_back(&input_float_2);
}

void c_scene_vehicle_component_wheel_advanced::get_required_ports(component_required_ports& out)
{
    out.add(input_torque, "Axle joins nothing");
}

void c_scene_vehicle_component_wheel_advanced::reset_state()
{
    // Clears the motion state only. Grip, tread, size and the other settings belong to the
    // structure and are left as they are.
    is_on = false;
    steering_rotation = 0.0f;
    prev_rotation = 0.0f;
    rotation_speed = 0.0f;
    wake_inputs = {};
}

void c_scene_vehicle_component_wheel_advanced::serialise(const vehicle_serialise_context& context,
                                                         mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "grip_factor", grip_factor, 1.0f);
        document.serialise_float(node, "stiffness_factor", stiffness_factor, 0.4f);
        document.serialise_float(node, "damping_factor", damping_factor, 0.11f);
        // Kept as read whatever its value; drawing and grip treat unknown treads as high grip.
        document.serialise_enum(node, "tire_type", tire_type, tire_type_all_round);
        document.serialise_float(node, "wheel_size", wheel_size, 1.0f);
        document.serialise_float(node, "tyre_pressure", tyre_pressure, 1.0f);
        // Limits apply to revision 1 alone; other revisions keep the numbers as read. They come
        // after the reads so that loaded values are covered, and size may go up to 8, well past
        // the slider's 2, which adds 0.875 to the radius.
        if (definition != nullptr && definition->revision == 1)
        {
            grip_factor = math_clamp_or_low(grip_factor, 0.0f, 1.0f);
            stiffness_factor = math_clamp_or_low(stiffness_factor, 0.0f, 1.0f);
            damping_factor = math_clamp_or_low(damping_factor, 0.0f, 1.0f);
            tyre_pressure = math_clamp_or_low(tyre_pressure, 0.0f, 1.0f);
            wheel_size = math_clamp_or_low(wheel_size, 0.0f, 8.0f);
        }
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
    }
    // The body's state can be stored or restored only once the sphere exists in a scene, so on
    // loading the physics objects have to be created before this pass.
    if (context.has(vehicle_serialise_context::flag_physics_state) && sphere != nullptr &&
        context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "body",
                                   sphere);
}

void c_scene_vehicle_component_wheel_advanced::populate_properties(mm_ui_context& ctx,
                                                                   c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if (is_track_wheel())
    {
        add_percent_slider(ctx, builder, text_grip, &grip_factor);
        // Track wheels have no field of their own for tension: the slider edits tyre_pressure,
        // which scales the suspension pushes in update.
        add_percent_slider(ctx, builder, text_track_tension, &tyre_pressure);
        return;
    }
    c_ui_element_dropdown_list<e_tire_type>* treads =
        builder.add_dropdown_list(ctx, localisation_get_text(text_tyre_tread), &tire_type);
    treads->add_option(ctx, tire_type_all_round, localisation_get_text(text_all_round));
    treads->add_option(ctx, tire_type_high_speed, localisation_get_text(text_high_speed));
    treads->add_option(ctx, tire_type_high_grip, localisation_get_text(text_high_grip));
    treads->set_value(ctx, tire_type);
    // A rigid mount sets spring and damping strength to zero in update, so these two sliders would
    // have no effect on it.
    if (!is_rigid_mount())
    {
        add_percent_slider(ctx, builder, text_stiffness, &stiffness_factor);
        add_percent_slider(ctx, builder, text_damping, &damping_factor);
    }
    add_percent_slider(ctx, builder, text_grip, &grip_factor);
    // Size is stored as shown, hence the scale of 1.0 here against 0.01 for the percent sliders.
    builder.add_slider(ctx, localisation_get_text(text_tyre_radius), mm_string("%.2f"), 0.0f, 2.0f, 0.25f,
                       &wheel_size, 1.0f);
    add_percent_slider(ctx, builder, text_tyre_pressure, &tyre_pressure);
}

void c_scene_vehicle_component_wheel_advanced::attach_runtime(c_audio_positional_manager* pool)
{
    sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("wheel")) : nullptr);
}

void c_scene_vehicle_component_wheel_advanced::detach_runtime()
{
    release_looped_sound(sound);
}

void c_scene_vehicle_component_wheel_advanced::register_with_body(component_phase_lists& lists)
{
    // Nothing here looks for an earlier entry, so call it once for each fresh set of lists; a
    // second call would enter the wheel twice.
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
    lists.apply_physics_list.push_back(this);
}
