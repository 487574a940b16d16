/*
 * Fires a single flare when its on/off input comes on, then passes later presses on through its
 * output. update() reads the input every tick, marks the block spent and, on the host alone, has
 * launch() work out the muzzle's position and velocity and queue the request. is_launched and
 * trigger_released carry the state between ticks, and draw() hides the held flare once is_launched
 * is set. The ticks come only after register_with_body() has put the block in the update list.
 */
#include "game/vehicle/components/c_scene_vehicle_component_flare_launcher.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/component_draw_paint.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

namespace
{

// Localisation ids of the row labels; the option names in populate_properties() are plain literals
// instead.
constexpr uint32_t text_flare_type = 1457;
constexpr uint32_t text_flare_color = 1495;
constexpr uint32_t text_flare_muzzle_velocity = 1753;

constexpr uint32_t flare_launch_red = 0xff2040ff;
constexpr uint32_t flare_launch_green = 0xff20ff40;
constexpr uint32_t flare_launch_white = 0xff80e8ff;

} // namespace

void c_scene_vehicle_component_flare_launcher::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    output_bool.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
}

void c_scene_vehicle_component_flare_launcher::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
    slots.logic.push_back(&output_bool);
}

void c_scene_vehicle_component_flare_launcher::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_flare_launcher::get_required_ports(component_required_ports& out)
{
    // Only the input is demanded, as the launcher works without anything on its output.
    out.add(input_bool, "Missing On/Off");
}

void c_scene_vehicle_component_flare_launcher::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    static const char* const type_names[] = {"Illumination", "Smoke", "Illumination Parachute", "Smoke Parachute",
                                             "Chaff"};
    static const char* const color_names[] = {"White", "Red", "Green", "Infrared"};
    c_ui_element_selector<int32_t>* type = builder.add_selector(ctx, localisation_get_text(text_flare_type), &flare_type);
    // The loop index is the stored value, so type_names must keep the order of
    // e_component_flare_type: option 4, "Chaff", is flare_type_chaff. The colour names below
    // depend on their enum in the same way.
    for (int32_t i = 0; i < 5; ++i)
        type->add_option(ctx, i, mm_string(type_names[i]));
    type->set_value(flare_type, true);
    c_ui_element_selector<int32_t>* color =
        builder.add_selector(ctx, localisation_get_text(text_flare_color), &flare_color);
    for (int32_t i = 0; i < 4; ++i)
        color->add_option(ctx, i, mm_string(color_names[i]));
    color->set_value(flare_color, true);
    builder.add_slider(ctx, localisation_get_text(text_flare_muzzle_velocity), mm_string("%.f m/s"), 10.0f, 100.0f,
                       1.0f, &muzzle_velocity, 1.0f);
}

void c_scene_vehicle_component_flare_launcher::serialise(const vehicle_serialise_context& context,
                                                         mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_int(node, "flare_type", flare_type, flare_type_illumination);
        document.serialise_int(node, "flare_color", flare_color, flare_color_white);
        document.serialise_float(node, "muzzle_velocity", muzzle_velocity, 75.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_logic_slot(context, document, node, "output_bool", output_bool);
        // The flag is a byte but the document takes a bool, so it passes through a local, and
        // copying it back is what brings in a loaded value. trigger_released isn't stored: a newly
        // made launcher loaded as spent must see its input off once before its output can come on.
        bool launched = is_launched != 0;
        document.serialise_bool(node, "is_launched", launched, false);
        is_launched = launched ? 1 : 0;
    }
}

uint32_t c_scene_vehicle_component_flare_launcher::get_launch_color() const
{
    switch (flare_color)
    {
    case flare_color_red:
        return flare_launch_red;
    case flare_color_green:
        return flare_launch_green;
    // Infrared lands here too and gets the white colour; launch() sends infrared as a flag of its
    // own.
    default:
        return flare_launch_white;
    }
}

void c_scene_vehicle_component_flare_launcher::update(const vehicle_component_update_args& args)
{
    const bool on = input_bool.value;
    // The first press launches with the output still off, letting go sets trigger_released, and
    // the next press turns the output on. Launchers chained output to input therefore fire one per
    // press, not all at once.
    if (!on && is_launched != 0)
        trigger_released = 1;
    output_bool.value = trigger_released != 0 && on;
    if (on && is_launched == 0)
    {
        // Set on clients as well as the host, so that the held flare disappears everywhere, and
        // set at once, so that an input held on launches a single time rather than every tick.
        is_launched = 1;
        if (network_is_server())
            launch(args);
    }
}

void c_scene_vehicle_component_flare_launcher::launch(const vehicle_component_update_args& args)
{
    if (args.requests == nullptr)
        return;
    // The definition's mirror bit turns the block's y round; the muzzle point and the shot
    // direction both use sy, so they stay on the same side.
    const int32_t sy = definition != nullptr && (definition->mirror_flags & 2) != 0 ? -1 : 1;
    // One voxel out along the block's own (mirrored) y.
    const mm_vec3_s32 out{voxel_position.x + rotation[3] * sy, voxel_position.y + rotation[4] * sy,
                          voxel_position.z + rotation[5] * sy};
    // Voxels are 0.25 m: with voxel (4, 2, 0) and a y axis of (0, 1, 0), out is (4, 3, 0), which
    // gives (1.0, 0.75, 0) m before the centre of mass is taken off.
    const mm_vec3_f64 local{double(out.x) * 0.25 - double(args.center_of_mass.x),
                            double(out.y) * 0.25 - double(args.center_of_mass.y),
                            double(out.z) * 0.25 - double(args.center_of_mass.z)};
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    mm_vec3_f64 position = local;
    mm_vec3 velocity = at.to_world({0.0f, muzzle_velocity * float(sy), 0.0f});
    if (const mm_physics_scene_object* object = args.physics_object)
    {
        position = math_mat4_f64_transform_point(object->transform, local);
        const mm_vec3_f64& centre = math_mat4_f64_translation(object->transform);
        // The flare inherits the motion of the body at the muzzle: its linear velocity plus w
        // cross r, with r measured from the transform's origin. A spin of (0, 2, 0) with r = (0,
        // 0, 3) adds 2 * 3 = 6 m/s along x. Without this, a flare from a moving vehicle would
        // leave as if the vehicle stood still.
        const mm_vec3 r{float(position.x - centre.x), float(position.y - centre.y), float(position.z - centre.z)};
        const mm_vec3& w = object->angular_velocity;
        const mm_vec3& v = object->linear_velocity;
        velocity = {velocity.x + v.x + w.y * r.z - w.z * r.y, velocity.y + v.y + w.z * r.x - w.x * r.z,
                    velocity.z + v.z + w.x * r.y - w.y * r.x};
    }
    // The five types become separate flags: a smoke parachute sets both of these, plain
    // illumination and chaff set neither, and chaff has its own flag in the call.
    const bool smoke = flare_type == flare_type_smoke || flare_type == flare_type_smoke_parachute;
    const bool parachute = flare_type == flare_type_illumination_parachute || flare_type == flare_type_smoke_parachute;
    args.requests->push_launch_flare(muzzle_velocity, position, velocity, math_color8_from_u32(get_launch_color()), true,
                                     false, smoke, parachute, flare_color == flare_color_infrared,
                                     flare_type == flare_type_chaff);
}

void c_scene_vehicle_component_flare_launcher::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                    const mm_mat4_f64& previous_world, bool,
                                                    const vehicle_component_draw_args& args)
{
    // The launcher itself is in the body's mesh; what shows here is the flare it holds.
    if (definition == nullptr || is_launched != 0)
        return;
    const component_draw_paint paint(*this, args);
    definition->draw_mesh_0(list, world, previous_world, paint.words[0], paint.words[1], paint.words[2], 0,
                            damage != 0 ? 1 : 0);
}
