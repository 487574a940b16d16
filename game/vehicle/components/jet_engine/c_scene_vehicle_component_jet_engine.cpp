/*
 * Gives a jet engine part its ports, saved state, place in the vehicle's phase lists, sounds and
 * moving meshes. The definition's part type decides which branches a part takes, so most work
 * starts from get_part_type. Air and heat move between linked parts in exchange_with_neighbours,
 * while post_update evens out the rotation speed along the chain. The resulting speed sets the
 * noise the part makes, and its outgoing heat decides whether a nozzle shows a flame. The
 * neighbour lists, the sound pool and the compartment are borrowed pointers that nothing here
 * deletes.
 */
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"

#include <cmath>

namespace
{

// Passes the byte through a bool, so a nonzero flag comes back as exactly 1, whether it was read
// or written.
void serialise_flag(mm_document& document, mm_xml_node* node, const char* key, uint8_t& flag)
{
    bool value = flag != 0;
    document.serialise_bool(node, key, value, false);
    flag = value ? 1 : 0;
}

// Rotation about the local y axis.
mm_mat4_f64 rotation_y(float angle)
{
    // Only the four elements that differ from identity are set; the rest come from the default
    // matrix. Storage is by column, so a quarter turn (c = 0, s = 1) takes the x axis to -z.
    const double c = std::cos(double(angle)), s = std::sin(double(angle));
    mm_mat4_f64 m;
    m.m[0] = c;
    m.m[2] = -s;
    m.m[8] = s;
    m.m[10] = c;
    return m;
}

} // namespace

c_scene_vehicle_component_jet_engine::~c_scene_vehicle_component_jet_engine()
{
    // edit() makes the block on first use, so testing is_made first avoids creating a controller
    // just to release it.
    if (sounds.is_made())
        sounds.edit().release();
}

int32_t c_scene_vehicle_component_jet_engine::get_part_type() const
{
    // The -1 matches no part type, so a caller that has compared the result with a real type may
    // use definition without a null test.
    return definition != nullptr ? definition->jet_engine_component_type : -1;
}

void c_scene_vehicle_component_jet_engine::bind_logic_nodes()
{
    // The index counts nodes of the same mode and type, not all nodes: the second number input is
    // 1 even if an on/off input stands between them. Reordering a definition's number nodes
    // therefore changes which slot each one feeds.
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_f32.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_f32_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    torque_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    output_f32_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    output_f32_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    output_f32_3.node = find_logic_node(2, logic_node_mode_output, logic_node_type_number);
    if (get_part_type() == jet_engine_part_turbine)
    {
        // Binding empties a turbine's store, so a bind after a saved charge has been loaded would
        // lose that charge.
        electric_port.charge = 0.0f;
        electric_port.capacity = 0.025f;
    }
}

void c_scene_vehicle_component_jet_engine::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(input_bool, "Missing Input");
}

void c_scene_vehicle_component_jet_engine::serialise(const vehicle_serialise_context& context,
                                                     mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // The base data is handled in both cases; without the run-time flag, the part's own values
    // keep what they hold.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_f32", input_f32);
    serialise_logic_slot(context, document, node, "input_f32_2", input_f32_2);
    serialise_logic_slot(context, document, node, "input_bool", input_bool);
    serialise_logic_slot(context, document, node, "output_f32_1", output_f32_1);
    serialise_logic_slot(context, document, node, "output_f32_2", output_f32_2);
    serialise_logic_slot(context, document, node, "output_f32_3", output_f32_3);
    serialise_fluid_slot(document, node, "input_fluid", input_fluid, true);
    serialise_electric_slot(document, node, "electric", electric_port);
    serialise_torque_slot(document, node, "torque", torque_port);
    // Heat, air and speed are stored because each tick builds on the last. The neighbour lists are
    // not stored, being pointers that are linked again on entering the world.
    document.serialise_float(node, "air_in", air_in, 0.0f);
    document.serialise_float(node, "air_out", air_out, 0.0f);
    document.serialise_float(node, "temp_in", temp_in, 0.0f);
    document.serialise_float(node, "temp_out", temp_out, 0.0f);
    document.serialise_float(node, "rps", rps, 0.0f);
    document.serialise_float(node, "rps_prev", rps_prev, 0.0f);
    document.serialise_float(node, "prop_rotation", prop_rotation, 0.0f);
    serialise_flag(document, node, "fire", fire);
}

void c_scene_vehicle_component_jet_engine::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    sounds.edit().assign_sounds(bank, files);
    fire_sound.assign(bank.get_sound(files, mm_string("audio/fx2/tidehollow_explosion_medium_close_01.ogg")));
}

void c_scene_vehicle_component_jet_engine::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    // Null covers both a missing definition and a sample cell outside the compartments.
    compartment = definition != nullptr ? find_compartment_index(hull.voxel_compartments, hull.compartments, *this,
                                                                 definition->compartment_sample_pos)
                                        : nullptr;
}

void c_scene_vehicle_component_jet_engine::register_with_body(component_phase_lists& lists)
{
    // The lists take the bare pointer and nothing here looks for an earlier entry, so registering
    // twice with the same lists would run each phase twice. The lists must also drop the part
    // before it is destroyed.
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
    lists.apply_physics_list.push_back(this);
    // The container reads the nozzles' plume contacts through this list.
    lists.container_lists[2].push_back(this);
}

void c_scene_vehicle_component_jet_engine::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                      const mm_vec3& center_of_mass, float,
                                                      c_vehicle_world_sources* sources)
{
    if (sources == nullptr)
        return;
    const float max_force = definition != nullptr ? definition->engine_max_force : 0.0f;
    mm_shared_data<component_noise_source> noise;
    noise.reset(new component_noise_source());
    noise.get()->position = component_world_point_get(*this, body_object, center_of_mass).position;
    // The absolute value makes either direction of rotation equally loud. A max force of 5000 at
    // 20 rps gives 5000 * 20 / 10000 = 10; with no definition the source is still added, at
    // loudness 0.
    noise.get()->loudness = std::fabs(max_force * rps / 10000.0f);
    sources->noise_sources.push_back(noise);
}

void c_scene_vehicle_component_jet_engine::post_update(const vehicle_component_post_update_args&)
{
    const int32_t type = get_part_type();
    // Relies on intake to turbine being numbered 0 to 3 without a gap. It shuts out nozzles as
    // well as the -1 of a part without a definition.
    if (type < jet_engine_part_intake || type > jet_engine_part_turbine)
        return;
    // The mean starts from the part's own current speed, so count is at least 1 and the division
    // cannot be by zero. The linked parts add their last-tick speeds: 10 here with 20 and 30
    // linked gives 60 / 3 = 20.
    float sum = rps;
    uint32_t count = 1;
    sum_connected_rps(*this, sum, count);
    rps = sum / float(count);
}

void c_scene_vehicle_component_jet_engine::register_slots()
{
    // Cleared first, so registering again does not list a port twice. The entries point at members
    // of this part, which must therefore stay at its address.
    slots.clear();
    for (c_vehicle_logic_slot* port : std::initializer_list<c_vehicle_logic_slot*>{
             &input_bool, &input_f32, &input_f32_2, &output_f32_1, &output_f32_2, &output_f32_3})
        slots.logic.push_back(port);
    // The flag marks the port as a producer, so the definition has to be set before the slots are
    // registered.
    slots.add_electric_slot(&electric_port, this, get_part_type() == jet_engine_part_turbine);
    slots.add_fluid_slot(&input_fluid, this);
    slots.add_torque_slot(&torque_port, this);
}

void c_scene_vehicle_component_jet_engine::reset_state()
{
    rps = rps_prev = prop_rotation = prop_rotation_prev = 0.0f;
    air_in = air_out = temp_in = temp_out = 0.0f;
    afterburner_level = 0.0f;
    previous_parts.clear();
    next_parts.clear();
    fire = 0;
    // A controller that was never made is already at rest, and calling edit() on it would create
    // one.
    if (sounds.is_made())
    {
        sounds.edit().state = 0;
        sounds.edit().level = 0.0f;
    }
}

void c_scene_vehicle_component_jet_engine::attach_runtime(c_audio_positional_manager* pool)
{
    sounds.edit().pool = pool;
}

void c_scene_vehicle_component_jet_engine::detach_runtime()
{
    if (!sounds.is_made())
        return;
    // Loops are stopped while the pool is still attached; the pointer is dropped afterwards, so
    // the controller keeps no link to a pool that may go away.
    sounds.edit().stop_loops();
    sounds.edit().pool = nullptr;
}

// Averages in place, reading the neighbours' current values, so the result depends on the order in
// which parts run. If A feeds B, with A's air_out 4 and B's air_in 0, A goes first to (4 + 0) / 2
// = 2 and then B to (0 + 2) / 2 = 1.
void c_scene_vehicle_component_jet_engine::exchange_with_neighbours()
{
    if (!next_parts.empty())
    {
        for (const c_scene_vehicle_component_jet_engine* next : next_parts)
        {
            air_out += next->air_in;
            temp_out += next->temp_in;
        }
        // The + 1 counts the part's own value: 4 here with 2 and 3 downstream gives 9 / 3 = 3. An
        // end of the chain has no neighbours on that side and keeps its value.
        air_out /= float(next_parts.size() + 1);
        temp_out /= float(next_parts.size() + 1);
    }
    if (!previous_parts.empty())
    {
        for (const c_scene_vehicle_component_jet_engine* previous : previous_parts)
        {
            air_in += previous->air_out;
            temp_in += previous->temp_out;
        }
        air_in /= float(previous_parts.size() + 1);
        temp_in /= float(previous_parts.size() + 1);
    }
}

void c_scene_vehicle_component_jet_engine::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                const mm_mat4_f64& previous_world, bool,
                                                const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const int32_t type = get_part_type();
    const uint8_t damaged = damage != 0 ? 1 : 0;
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    const uint32_t flame = math_color8_to_u32(mm_color8{0xff, 0xa0, 0xff, 0xff});
    // The same threshold switches the plume's contacts on in apply_physics, so the flame shows
    // when the plume can heat things.
    const bool hot = temp_out > 0.001f;
    const uint8_t flip = definition->mirror_flags;
    const float sx = (flip & 1) != 0 ? -1.0f : 1.0f;
    const float sz = (flip & 4) != 0 ? -1.0f : 1.0f;
    // Mirroring in x or in z reverses the visible turn, and mirroring in both cancels out: flags 5
    // give -1 * -1 = 1. The turn is on the right, so the part spins about its own axis before it
    // is placed.
    const mm_mat4_f64 turned = math_mat4_f64_mul(world, rotation_y(prop_rotation * sx * sz));
    const mm_mat4_f64 turned_previous = math_mat4_f64_mul(previous_world, rotation_y(prop_rotation_prev * sx * sz));
    // Variant 0 holds the meshes of every mirrored variant.
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    const c_mesh_set& set = primary.mesh_sets[2];
    if (type == jet_engine_part_intake)
    {
        definition->draw_mesh_0(list, turned, turned_previous, c1, c2, c3, 0, damaged);
    }
    else if (type == jet_engine_part_nozzle && (definition->flags & flag_vectoring) != 0)
    {
        // The moving nozzle is the opaque list of the set, its flame the additive one.
        definition->draw_mesh_0_list(list, turned, turned_previous, set.opaque_ranges, c1, c2, c3, 0.0f, damaged);
        if (hot)
            definition->draw_mesh_0_list(list, world, previous_world, set.additive_ranges, flame, flame, flame,
                                         1.0f, damaged);
    }
    else if (type == jet_engine_part_nozzle && hot)
    {
        // A fixed nozzle adds only its flame here, and only while hot. Starters, combustors and
        // turbines match no branch and add nothing.
        definition->draw_mesh_0(list, world, previous_world, flame, flame, flame, 0, damaged);
    }
}
