/*
 * Drives logic gate blocks through their real update and checks what their output ports show. A
 * block is made from a generated definition by the component factory, gets its inputs by direct
 * writes to port values, is ticked with the shared update arguments, and is then read back from
 * its outputs or remembered fields. The fixture holds the world, rail network, resting physics
 * object and definition library that the arguments and serialise context point to, and tests swap
 * those pointers or fields to change the surroundings. Settings that a block derives, such as a
 * compiled expression or ordered lever bounds, come from bind_logic_nodes, so a test that edits
 * them by hand or from a document has to bind afterwards. The save tests write a block, read it
 * into a new one of the same definition, and compare both the text and the single fields.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/world/vehicle_world.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"

#include "support/component_saved_fields.h"
#include "support/document_text.h"
#include "support/flat_world.h"
#include "support/generated_definitions.h"
#include "game/world/rails/c_rail_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// Logic gate blocks of the generated definitions, made by the component factory and placed
// side by side on one body, ticked through their update.
class logic_gate_blocks : public test_generated_definitions
{
protected:
    // The update arguments and the serialise context keep pointers to members of this same
    // fixture, so a test can repoint args.world or args.physics_object without cleaning up: gtest
    // builds a new fixture for each test. The context starts with the structure flag alone, so
    // read_xml loads the design and not the runtime state unless a helper overrides the flags.
    logic_gate_blocks()
    {
        world.rail = &rail;
        args.world = &world;
        args.physics_object = &body_object;
        context.definition_library = &library;
        context.flags = vehicle_serialise_context::flag_structure;
    }

    // Loads a definition on its first request and looks it up as variant 0 afterwards. A missing
    // name fails the expectation and gives null, which is why tests that read the definition
    // assert on the pointer first.
    const component_definition* definition(const std::string& name)
    {
        // The set's insert reports true only for a new name, so asking twice for one definition
        // does not append a second copy to the library.
        if (loaded.insert(name).second)
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name.c_str()), sounds));
        const component_definition* found =
            component_definition_library::find_variant(&library, mm_string(name.c_str()), 0);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Makes a block at the given voxel and hands it to the fixture's body. If the component turns
    // out not to be a logic gate, the function returns before the body sees it and the smart
    // pointer destroys it.
    c_scene_vehicle_component_logic_gate* place(const std::string& name, const mm_vec3_s32& voxel)
    {
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        auto made = create_vehicle_component(*definition(name), address, body.unique_id);
        c_scene_vehicle_component_logic_gate* gate = made != nullptr ? made->as_logic_gate() : nullptr;
        EXPECT_NE(gate, nullptr) << name;
        if (gate == nullptr)
            return nullptr;
        EXPECT_TRUE(body.add_component(made.get()));
        // The body has been given the raw pointer, so the smart pointer must let go here;
        // otherwise the block would be destroyed at the end of this function while the body and
        // the caller still point to it.
        made.release();
        return gate;
    }

    // A block of the definition that belongs to no body; kept by the fixture.
    c_scene_vehicle_component_logic_gate* make(const std::string& name, const mm_vec3_s32& voxel)
    {
        // Uses the body's id for the address but never adds the block to the body, so several
        // blocks may share one voxel. That lets the save tests make copies at the position of
        // their source. The block lives in owned until the fixture ends, and callers must not
        // delete it.
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        owned.push_back(create_vehicle_component(*definition(name), address, body.unique_id));
        return owned.back() != nullptr ? owned.back()->as_logic_gate() : nullptr;
    }

    c_scene_vehicle_component_logic_gate* place(const std::string& name)
    {
        // Spaces the blocks two voxels apart along x: successive calls give x = 0, 2, 4. The
        // overload with an explicit voxel does not advance the counter, so a test that mixes both
        // has to choose positions that do not collide.
        return place(name, {next_x++ * 2, 0, 0});
    }

    // Runs the update the given number of times with the same arguments. The world clock is not
    // advanced here, so tests of types that look at world ticks step the clock themselves.
    void tick(c_scene_vehicle_component_logic_gate& gate, uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
            gate.update(args);
    }

    // Writes the block with the flags and reads it into a new block of its definition.
    c_scene_vehicle_component_logic_gate* copy(c_scene_vehicle_component_logic_gate& from, int32_t format,
                                               uint32_t flags)
    {
        // The copy takes the source's voxel position as well as its definition, so values derived
        // from the voxel cannot differ between the two. It is not bound here; a test that compares
        // bound settings calls bind_logic_nodes on the result.
        c_scene_vehicle_component_logic_gate* to = make(text_of(from.definition->file_name), from.voxel_position);
        copy_into(from, *to, format, flags);
        return to;
    }

    // Moves one block's stored data into another through a complete document. The target keeps
    // whatever it held for anything the flags or the format leave out, so a comparison is
    // meaningful only for the parts that were written.
    void copy_into(c_scene_vehicle_component_logic_gate& from, c_scene_vehicle_component_logic_gate& to,
                   int32_t format, uint32_t flags)
    {
        // Works on a copy of the context, so flags chosen for one round trip do not leak into
        // later reads by read_xml.
        vehicle_serialise_context with = context;
        with.flags = flags;
        // The second argument selects the direction: 1 for the document that is written, 0 for the
        // one that is read. The same serialise method on the block serves both.
        mm_document writer(format, 1);
        mm_byte_buffer bytes;
        mm_string xml;
        if (format == mm_document_xml)
        {
            writer.serialise_child_with(writer.archive, "c", false,
                                        [&](mm_document& d, mm_xml_node* node) { from.serialise(with, d, node); });
            writer.to_string(xml, false);
        }
        else
        {
            from.serialise(with, writer, nullptr);
            writer.to_buffer(bytes);
        }
        // XML nests the block in an element and passes its node along, while binary serialises
        // straight into the document with a null node. Reader and writer must take the same
        // branch, or the data would be looked for in the wrong place.
        mm_document reader(format, 0);
        if (format == mm_document_xml)
        {
            EXPECT_TRUE(reader.from_string(xml));
            reader.serialise_child_with(reader.archive, "c", false,
                                        [&](mm_document& d, mm_xml_node* node) { to.serialise(with, d, node); });
        }
        else
        {
            reader.from_buffer(bytes);
            to.serialise(with, reader, nullptr);
            EXPECT_FALSE(reader.failed());
        }
    }

    // Reads the attributes and elements into a new block of the definition, then binds it as
    // the vehicle loader does.
    c_scene_vehicle_component_logic_gate* read_xml(const std::string& name, const std::string& attributes,
                                                   const std::string& children = "")
    {
        // The block is placed on the body and not just made, so the result can be ticked like one
        // from place. Fields absent from the text take the reader's values for absence, which may
        // differ from those of a freshly placed block.
        c_scene_vehicle_component_logic_gate* gate = place(name);
        mm_document reader(mm_document_xml, 0);
        EXPECT_TRUE(reader.from_string(mm_string(("<c " + attributes + ">" + children + "</c>").c_str())));
        reader.serialise_child_with(reader.archive, "c", false,
                                    [&](mm_document& d, mm_xml_node* node) { gate->serialise(context, d, node); });
        // Binding has to follow the read, since it works from the loaded settings: a lever's
        // bounds are ordered and its start clamped here, and a function's text is compiled.
        gate->bind_logic_nodes();
        return gate;
    }

    // Gives the block's stored parts as text for equality checks. Two blocks with equal text may
    // still differ in something the writer omits, for example the sign of a zero, so tests that
    // care compare the fields too.
    std::string xml_of_block(c_scene_vehicle_component_logic_gate& gate, uint32_t flags)
    {
        vehicle_serialise_context with = context;
        with.flags = flags;
        mm_document writer(mm_document_xml, 1);
        writer.serialise_child_with(writer.archive, "c", false,
                                    [&](mm_document& d, mm_xml_node* node) { gate.serialise(with, d, node); });
        return xml_of(writer);
    }

    c_scene_vehicle_body body;
    std::vector<std::unique_ptr<c_scene_vehicle_component_base>> owned;
    component_definition_library library;
    // Names already loaded into the library, kept so that each is appended once.
    std::set<std::string> loaded;
    vehicle_serialise_context context;
    c_rail_network rail;
    vehicle_world world;
    // A body at rest at the origin. With it, a block's world position is its voxel scaled by a
    // quarter of a metre, so voxel x = 4 lies at 1 m.
    mm_physics_scene_object body_object{1.0f, {0.0, 0.0, 0.0}, 1, 1};
    vehicle_component_update_args args;
    int32_t next_x = 0;
};

// The slots are members of each gate whatever its type, and a null node marks a port the
// definition does not have. The list order is checked by address, so swapping two ports of the
// same kind would fail even though their values look alike.
TEST_F(logic_gate_blocks, ports_are_listed_in_a_fixed_order_and_bound_to_the_definition)
{
    c_scene_vehicle_component_logic_gate* gate = place("gate_bool_and");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->get_logic_type(), logic_gate_and);
    ASSERT_EQ(gate->get_logic_slot_count(), 15u);
    // Six inputs come first, then seven outputs, and the two audio ports close the list at
    // positions 13 and 14. Anything that refers to a port by its index depends on this order.
    c_vehicle_logic_slot* expected[] = {&gate->input_bool_1,   &gate->input_bool_2,   &gate->input_float_1,
                                        &gate->input_float_2,  &gate->input_float_3,  &gate->input_composite,
                                        &gate->output_bool,    &gate->output_bool_2,  &gate->output_float_1,
                                        &gate->output_float_2, &gate->output_float_3, &gate->output_float_4,
                                        &gate->output_composite, &gate->input_audio,  &gate->output_audio};
    for (uint32_t i = 0; i < 15; ++i)
        EXPECT_EQ(gate->get_logic_slot(i), expected[i]) << i;
    ASSERT_EQ(gate->get_torque_slot_count(), 3u);
    EXPECT_EQ(gate->get_torque_slot(2), &gate->output_torque);
    EXPECT_EQ(gate->torque_2.owner, gate);
    ASSERT_EQ(gate->get_electric_slot_count(), 1u);
    EXPECT_EQ(gate->input_electric.owner, gate);
    // The definition of this gate has two on/off inputs and one on/off output, so those ports get
    // nodes while the first number input and the second on/off output stay unbound.
    EXPECT_NE(gate->input_bool_1.node, nullptr);
    EXPECT_NE(gate->input_bool_2.node, nullptr);
    EXPECT_NE(gate->output_bool.node, nullptr);
    EXPECT_EQ(gate->input_float_1.node, nullptr);
    EXPECT_EQ(gate->output_bool_2.node, nullptr);
}

// Binding sets both the torque nodes and the phase of the intermittent fault, the latter from the
// voxel, so neighbouring blocks with the same damage do not drop out together.
TEST_F(logic_gate_blocks, torque_nodes_and_fault_phases_follow_the_definition_and_the_voxel)
{
    c_scene_vehicle_component_logic_gate* meter = place("gate_torque_multimeter");
    ASSERT_NE(meter, nullptr);
    EXPECT_NE(meter->torque_1.node, nullptr);
    EXPECT_NE(meter->torque_2.node, nullptr);
    EXPECT_EQ(meter->output_torque.node, nullptr);

    // The expected phases fit 4 + 7x brought into the range 0 to 29. Voxel x = 1 gives 11, and x =
    // -1 gives -3, which wraps to 27, so a negative coordinate must not leave a negative or huge
    // phase.
    const struct
    {
        mm_vec3_s32 voxel;
        uint32_t phase;
    } cases[] = {{{0, 0, 0}, 4}, {{1, 0, 0}, 11}, {{-1, 0, 0}, 27}};
    for (const auto& c : cases)
    {
        // Placed apart (the gate takes four cells), then given the voxel under test.
        c_scene_vehicle_component_logic_gate* gate = place("gate_bool_or", {4 * c.voxel.x, 8, c.voxel.z});
        ASSERT_NE(gate, nullptr);
        gate->voxel_position = c.voxel;
        // The phase was first worked out for the spot the block was placed at, so it has to be
        // bound again after the voxel is changed by hand.
        gate->bind_logic_nodes();
        EXPECT_EQ(gate->intermittent_phase, c.phase) << c.voxel.x;
    }
}

// Content check: a sensor definition that lacks a node its type reads or writes cannot work in
// the game (a laser without its switch stays off, a sensor without power reads 0). Each row
// names a type, its variant (the laser flag of the distance sensor, the radar's subtype) and
// the ports that must be bound; every row must be met by a generated definition.
TEST_F(logic_gate_blocks, every_generated_sensor_binds_the_ports_its_type_uses)
{
    using gate_t = c_scene_vehicle_component_logic_gate;
    // Bit numbers double as indexes into the ports array of the lambda below: bit 10 is electric
    // and entry 10 is the electric port. A new port must be added at the same place in both, or
    // the check would test one port and report another.
    enum : uint32_t
    {
        in_b1 = 1 << 0,
        in_f1 = 1 << 1,
        in_f2 = 1 << 2,
        in_f3 = 1 << 3,
        out_b = 1 << 4,
        out_f1 = 1 << 5,
        out_f2 = 1 << 6,
        out_f3 = 1 << 7,
        out_f4 = 1 << 8,
        out_c = 1 << 9,
        electric = 1 << 10,
        in_audio = 1 << 11,
        out_audio = 1 << 12,
    };
    // The names of the ports of the mask that have no node.
    const auto unbound = [](const gate_t& g, uint32_t mask) {
        const struct
        {
            const char* name;
            const component_logic_node_definition* node;
        } ports[] = {
            {"on/off input", g.input_bool_1.node},     {"number input 1", g.input_float_1.node},
            {"number input 2", g.input_float_2.node},  {"number input 3", g.input_float_3.node},
            {"on/off output", g.output_bool.node},     {"number output 1", g.output_float_1.node},
            {"number output 2", g.output_float_2.node}, {"number output 3", g.output_float_3.node},
            {"number output 4", g.output_float_4.node}, {"composite output", g.output_composite.node},
            {"electric", g.input_electric.node},       {"audio input", g.input_audio.node},
            {"audio output", g.output_audio.node}};
        // Collects the missing ports in one comma-separated text, so a failure names them
        // together, such as "electric, number output 1". An empty text means that the mask is
        // fully bound.
        std::string missing;
        for (uint32_t i = 0; i < std::size(ports); ++i)
            if ((mask & (1u << i)) != 0 && ports[i].node == nullptr)
                missing += std::string(missing.empty() ? "" : ", ") + ports[i].name;
        return missing;
    };
    // The radar variants share the power port and three number inputs. Variants 0 and 1 also need
    // the on/off output and three numbers, variant 2 adds a fourth number, and variant 3 has a
    // composite output in place of the separate ones.
    constexpr uint32_t radar_in = electric | in_f1 | in_f2 | in_f3;
    constexpr uint32_t radar_one = radar_in | out_b | out_f1 | out_f2 | out_f3;
    // The rows are not const because met is filled in while the definitions are walked. It is left
    // out of the initialisers, so each row starts as unmet.
    struct row
    {
        e_logic_gate_type type;
        uint32_t variant;
        uint32_t ports;
        bool met = false;
    } rows[] = {
        {logic_gate_altimeter, 0, out_f1},
        {logic_gate_linear_speed_sensor, 0, out_f1},
        {logic_gate_rotation_sensor, 0, out_f1},
        {logic_gate_accelerometer, 0, out_f1},
        {logic_gate_angular_speed_sensor, 0, out_f1},
        {logic_gate_distance_sensor, 0, electric | out_f1},
        {logic_gate_distance_sensor, 1, in_b1 | in_f1 | electric | out_f1},
        {logic_gate_gps, 0, electric | out_f1 | out_f2},
        {logic_gate_compass_sensor, 0, in_b1 | electric | out_f1},
        {logic_gate_clock, 0, in_b1 | electric | out_f1},
        {logic_gate_humidity_sensor, 0, out_f1},
        {logic_gate_rain_sensor, 0, out_f1},
        {logic_gate_wind_sensor, 0, out_f1 | out_f2},
        {logic_gate_temperature_probe, 0, out_f1},
        {logic_gate_radiation_detector, 0, out_f1},
        {logic_gate_impact_sensor, 0, out_b},
        {logic_gate_pressure_sensor, 0, out_b},
        {logic_gate_physics_sensor, 0, electric | out_c},
        {logic_gate_player_sensor, 0, out_b | out_f1},
        {logic_gate_light_point_sensor, 0, in_f1 | electric | out_c},
        {logic_gate_radar, 0, radar_one},
        {logic_gate_radar, 1, radar_one},
        {logic_gate_radar, 2, radar_one | out_f4},
        {logic_gate_radar, 3, radar_in | out_c},
        {logic_gate_radar_detector, 0, out_b},
        {logic_gate_transponder, 0, in_b1 | electric},
        {logic_gate_transponder_locator, 0, in_b1 | electric | out_b},
        {logic_gate_mic, 0, in_b1 | electric | out_b | out_audio},
        {logic_gate_speaker, 0, in_audio | electric | out_b},
        {logic_gate_sonar_jammer, 0, in_b1 | electric},
    };

    for (const std::string& name : names_of_type(vehicle_component_type_logic_gate))
    {
        const component_definition* d = definition(name);
        ASSERT_NE(d, nullptr) << name;
        ASSERT_EQ(d->type, vehicle_component_type_logic_gate) << name;
        const auto type = e_logic_gate_type(d->logic_gate_type);
        // Types without variants keep 0 here. For a distance sensor the flag chooses between 0 and
        // 1, and for a radar the subtype number is used directly.
        uint32_t variant = 0;
        if (type == logic_gate_distance_sensor)
            variant = (d->flags & gate_t::flag_infrared) != 0 ? 1 : 0;
        else if (type == logic_gate_radar)
            variant = d->logic_gate_subtype;
        // A definition that matches no row passes without a check, so plain gates need no entry.
        // The scan does not stop at a match.
        for (row& r : rows)
        {
            if (r.type != type || r.variant != variant)
                continue;
            r.met = true;
            const gate_t* gate = make(name, {0, 0, 0});
            ASSERT_NE(gate, nullptr) << name;
            const std::string missing = unbound(*gate, r.ports);
            EXPECT_EQ(missing, "") << name;
            // The labels are read through the nodes, so this waits until the mask is known to be
            // bound. Otherwise a missing node would crash the test instead of being reported by
            // name.
            if (missing.empty() && type == logic_gate_radar && (r.ports & out_f4) != 0)
            {
                // The second and fourth numbers carry the signal and the bearing.
                EXPECT_EQ(text_of(gate->output_float_2.node->label), "Signal") << name;
                EXPECT_EQ(text_of(gate->output_float_4.node->label), "Bearing") << name;
            }
        }
    }
    // Without this pass a row whose type or variant has no definition would go unnoticed, since
    // the loop above checks rows only when a definition meets them.
    for (const row& r : rows)
        EXPECT_TRUE(r.met) << "no generated definition of type " << r.type << " variant " << r.variant;
}

// Steps each stateless gate once and checks both of its main outputs, so a gate that should leave
// one of them alone is covered as well.
TEST_F(logic_gate_blocks, gates_comparisons_and_arithmetic)
{
    // Inputs come first, then the two bounds, then the expected on/off and number outputs. Columns
    // that a gate does not use are left at zero.
    struct row
    {
        const char* name;
        bool b1, b2;
        float f1, f2;
        float min, max;
        bool ob;
        float o1;
    };
    // The threshold includes both ends, so 1 lies within 1 to 1, and crossed bounds of 2 and 1
    // accept nothing. The clamp applies its upper bound last, so with 5 and 3 both 0 and 10 end at
    // 3. Comparisons are strict. The remainder keeps the sign of the dividend, -7 by 3 giving -1,
    // and a divisor as small as 0.0000005 gives 0. Dividing 1 by 0 gives 0 and raises the on/off
    // output, while 1e30 times 1e30 overflows a float and is shown as 0.
    const row rows[] = {
        {"gate_bool_xor", true, true, 0, 0, 0, 0, false, 0},
        {"gate_bool_not", false, false, 0, 0, 0, 0, true, 0},
        {"gate_float_threshold", false, false, 1, 0, 1, 1, true, 0},
        {"gate_float_threshold", false, false, 1, 0, 2, 1, false, 0},
        {"gate_float_threshold", false, false, 1.5f, 0, 2, 1, false, 0},
        {"gate_float_clamp", false, false, 0, 0, 5, 3, false, 3},
        {"gate_float_clamp", false, false, 10, 0, 5, 3, false, 3},
        {"gate_float_less_than", false, false, 2, 2, 0, 0, false, 0},
        {"gate_float_greater_than", false, false, 2, 2, 0, 0, false, 0},
        {"gate_float_modulo", false, false, -7, 3, 0, 0, false, -1},
        {"gate_float_modulo", false, false, 7, 0.0000005f, 0, 0, false, 0},
        {"gate_float_divide", false, false, 1, 0, 0, 0, true, 0},
        {"gate_float_divide", false, false, 0, 0.5f, 0, 0, false, 0},
        {"gate_float_divide", false, false, 3, 2, 0, 0, false, 1.5f},
        {"gate_float_add", false, false, 1.5f, 2, 0, 0, false, 3.5f},
        {"gate_float_subtract", false, false, 1.5f, 2, 0, 0, false, -0.5f},
        {"gate_float_multiply", false, false, 1e30f, 1e30f, 0, 0, false, 0},
        {"gate_float_abs", false, false, -4, 0, 0, 0, false, 4},
        {"gate_float_switch_input", true, false, 4, 5, 0, 0, false, 4},
    };
    for (const row& r : rows)
    {
        // Each row gets a block of its own, so rows that name the same gate cannot inherit
        // remembered values from one another.
        c_scene_vehicle_component_logic_gate* gate = place(r.name);
        ASSERT_NE(gate, nullptr);
        gate->min_threshold = c_editable_float::construct_from_value(r.min);
        gate->max_threshold = c_editable_float::construct_from_value(r.max);
        gate->input_bool_1.value = r.b1;
        gate->input_bool_2.value = r.b2;
        gate->input_float_1.value = r.f1;
        gate->input_float_2.value = r.f2;
        tick(*gate);
        EXPECT_EQ(gate->output_bool.value, r.ob) << r.name << " " << r.f1 << " " << r.f2;
        EXPECT_FLOAT_EQ(gate->output_float_1.value, r.o1) << r.name << " " << r.f1 << " " << r.f2;
    }

    // The switch input is left off, so the value 4 goes to the second output and the first shows
    // 0. Both are checked because the unselected side must not keep or repeat the number.
    c_scene_vehicle_component_logic_gate* split = place("gate_float_switch");
    ASSERT_NE(split, nullptr);
    split->input_float_1.value = 4.0f;
    tick(*split);
    EXPECT_EQ(split->output_float_1.value, 0.0f);
    EXPECT_EQ(split->output_float_2.value, 4.0f);
}

// Covers gates that compute their output only when the input changed, including inputs for which
// the mathematical result does not exist.
TEST_F(logic_gate_blocks, functions_of_one_input_and_the_exponent)
{
    // Function 0 is a sine of turns, so 0.25 gives 1, and function 5 given 1e30 settles at 0.25, a
    // quarter turn. An unknown function number such as 9 gives 0. For the exponent, -3 squared is
    // 9, but -4 to the power 0.5 and -2 to the power 1.5 have no real result and must come out as
    // 0, not as NaN.
    const struct
    {
        const char* name;
        int32_t func_type;
        float e;
        float f1;
        float o1;
    } rows[] = {
        {"gate_float_sin", 3, 2, 1.5f, 0},     {"gate_float_sin", 0, 2, 0.25f, 1},
        {"gate_float_sin", 9, 2, 0.25f, 0},    {"gate_float_sin", 5, 2, 1e30f, 0.25f},
        {"gate_float_exponent", 0, 2, -3, 9},  {"gate_float_exponent", 0, 0.5f, -4, 0},
        {"gate_float_exponent", 0, 0.5f, 0, 0}, {"gate_float_exponent", 0, 1.5f, -2, 0},
    };
    for (const auto& r : rows)
    {
        c_scene_vehicle_component_logic_gate* gate = place(r.name);
        ASSERT_NE(gate, nullptr);
        gate->func_type = r.func_type;
        gate->tuning_for_write().exp = c_editable_float::construct_from_value(r.e);
        // Steps only on a change of the input.
        gate->input_float_1_val = std::nanf("");
        // Together with the NaN just stored as the last input, this proves that the step ran. NaN
        // differs from any number, so even the row with input 0 counts as a change; if the step
        // were skipped, 123 would remain and the row would fail.
        gate->output_float_1.value = 123.0f;
        gate->input_float_1.value = r.f1;
        tick(*gate);
        EXPECT_NEAR(gate->output_float_1.value, r.o1, 1e-6f) << r.name << " " << r.func_type << " " << r.f1;
    }

    // The output changes only with the input: a new function shows at the next change.
    c_scene_vehicle_component_logic_gate* sine = place("gate_float_sin");
    // The first tick remembers the input 0.25, so the second sees no change and leaves the 1 from
    // the old function in place even though func_type is new.
    ASSERT_NE(sine, nullptr);
    sine->input_float_1.value = 0.25f;
    tick(*sine);
    sine->func_type = 1;
    tick(*sine);
    EXPECT_NEAR(sine->output_float_1.value, 1.0f, 1e-6f);
}

// An input without a node reads as 0 in the formula even if its slot holds a value, and a formula
// that does not compile leaves the output untouched.
TEST_F(logic_gate_blocks, function_reads_only_the_inputs_its_definition_has)
{
    c_scene_vehicle_component_logic_gate* gate = place("gate_function_small");
    ASSERT_NE(gate, nullptr);
    gate->property_text = mm_string("x + y");
    // The definition keeps only one number input.
    gate->bind_logic_nodes();
    // The node is removed after the bind, as binding would attach it again. With it gone, x + y
    // for 2 and 5 gives 2 instead of 7.
    gate->input_float_2.node = nullptr;
    EXPECT_TRUE(gate->expression_compiled);
    gate->input_float_1.value = 2.0f;
    gate->input_float_2.value = 5.0f;
    tick(*gate);
    EXPECT_EQ(gate->output_float_1.value, 2.0f);

    c_scene_vehicle_component_logic_gate* broken = place("gate_function_small");
    ASSERT_NE(broken, nullptr);
    broken->property_text = mm_string("x +");
    broken->output_float_val = 7.0f;
    broken->bind_logic_nodes();
    // Taken after the bind and used as the expected value, so the check is only that a tick with
    // an incomplete formula changes nothing, whatever number the bind left in the output.
    const float bound = broken->output_float_1.value;
    broken->input_float_1.value = 3.0f;
    tick(*broken);
    EXPECT_EQ(broken->output_float_1.value, bound);
}

// The function text reads upper-case letters as their lower-case variables; characters
// outside the formula alphabet, spaces among them, are dropped.
TEST_F(logic_gate_blocks, function_text_reads_upper_case_variables)
{
    // All rows use x = 2 and y = 5. The third gives 2 * 2 - 5 = -1 despite its capitals and
    // spaces, and "x#+y" becomes x+y once the stray character is dropped.
    const struct
    {
        const char* text;
        float output;
    } rows[] = {{"x+y", 7.0f}, {"X+y", 7.0f}, {"2 * X - Y", -1.0f}, {"x#+y", 7.0f}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.text);
        c_scene_vehicle_component_logic_gate* gate = place("gate_function_small");
        ASSERT_NE(gate, nullptr);
        gate->property_text = mm_string(r.text);
        gate->bind_logic_nodes();
        EXPECT_TRUE(gate->expression_compiled);
        gate->input_float_1.value = 2.0f;
        gate->input_float_2.value = 5.0f;
        tick(*gate);
        EXPECT_EQ(gate->output_float_1.value, r.output);
    }
}

// Timer settings are in seconds while the gates count ticks, so this covers the conversion at
// ordinary, zero and unusable values.
TEST_F(logic_gate_blocks, timers_follow_their_seconds_at_sixty_ticks)
{
    c_scene_vehicle_component_logic_gate* blink = place("gate_bool_blink");
    ASSERT_NE(blink, nullptr);
    blink->input_bool_1.value = true;
    // Recording one character a tick makes a failure show the whole waveform. A placed blinker
    // starts with its on phase and changes every 10 ticks, so 40 ticks hold two full periods.
    std::string shown;
    for (int i = 0; i < 40; ++i)
    {
        tick(*blink);
        shown += blink->output_bool.value ? '1' : '0';
    }
    EXPECT_EQ(shown, std::string(10, '1') + std::string(10, '0') + std::string(10, '1') + std::string(10, '0'));

    // Without "timer_scalar_1" in its file the delay is 0 ticks: the output never follows.
    c_scene_vehicle_component_logic_gate* delay = read_xml("gate_bool_delay", "");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->timer_scalar_1, 0.0f);
    delay->input_bool_1.value = true;
    tick(*delay, 30);
    EXPECT_FALSE(delay->output_bool.value);

    // With both times at 0 the capacitor charges and discharges within a single tick, so the
    // output follows the input at once in either direction.
    c_scene_vehicle_component_logic_gate* cap = place("gate_bool_capacitor");
    ASSERT_NE(cap, nullptr);
    cap->timer_scalar_1 = 0.0f;
    cap->timer_scalar_2 = 0.0f;
    cap->input_bool_1.value = true;
    tick(*cap);
    EXPECT_TRUE(cap->output_bool.value);
    cap->input_bool_1.value = false;
    tick(*cap);
    EXPECT_FALSE(cap->output_bool.value);

    // Seconds from a file outside the sliders' range give 0 ticks or the largest count.
    for (const char* seconds : {"nan", "-1", "1e30"})
    {
        // The quotes belong to the attribute text assembled below. Both timers get the same odd
        // value, so each conversion from seconds to ticks meets it.
        const std::string value = std::string("\"") + seconds + "\"";
        for (const char* name : {"gate_bool_blink", "gate_bool_delay", "gate_bool_capacitor"})
        {
            c_scene_vehicle_component_logic_gate* odd =
                read_xml(name, "timer_scalar_1=" + value + " timer_scalar_2=" + value);
            ASSERT_NE(odd, nullptr);
            odd->input_bool_1.value = true;
            tick(*odd, 3);
            // Only the blinker has a checked output: 1e30 gives so long an on phase that it is
            // still on after three ticks, while NaN and -1 give zero ticks and leave it off. The
            // delay and the capacitor are just run with the same values.
            if (std::string(name) == "gate_bool_blink")
            {
                EXPECT_EQ(odd->output_bool.value, std::string(seconds) == "1e30") << seconds;
            }
        }
    }
}

// These gates keep state between ticks, so the order of the input changes and ticks below is part
// of what is tested.
TEST_F(logic_gate_blocks, latches_and_memories)
{
    c_scene_vehicle_component_logic_gate* sr = place("gate_sr_latch");
    c_scene_vehicle_component_logic_gate* jk = place("gate_jk_flipflop");
    c_scene_vehicle_component_logic_gate* memory = place("gate_float_register");
    ASSERT_TRUE(sr && jk && memory);
    for (c_scene_vehicle_component_logic_gate* gate : {sr, jk})
    {
        gate->input_bool_1.value = true;
        gate->input_bool_2.value = true;
    }
    // With set and reset both on, reset wins: the main output is off and the second output shows
    // its inverse.
    tick(*sr);
    EXPECT_FALSE(sr->output_bool.value);
    EXPECT_TRUE(sr->output_bool_2.value);
    // With both inputs on, the first tick turns the output on, and a second tick with the inputs
    // held must not turn it off again. The flip-flop reacts to an input turning on and not to its
    // being on.
    tick(*jk);
    EXPECT_TRUE(jk->output_bool.value);
    tick(*jk);
    EXPECT_TRUE(jk->output_bool.value);
    // Releasing the second input changes nothing; pressing it again is a new edge and turns the
    // output off, although the first input has been on all the time.
    jk->input_bool_2.value = false;
    tick(*jk);
    EXPECT_TRUE(jk->output_bool.value);
    jk->input_bool_2.value = true;
    tick(*jk);
    EXPECT_FALSE(jk->output_bool.value);
    EXPECT_TRUE(jk->output_bool_2.value);

    // The register puts its reset value first: with both inputs on it shows -2 and not 8. Once
    // reset is released, the set input that is still held stores 8, so set works by level and
    // needs no new edge.
    memory->property_output_float_val = c_editable_float::construct_from_value(-2.0f);
    memory->input_float_1.value = 8.0f;
    memory->input_bool_1.value = true;
    memory->input_bool_2.value = true;
    tick(*memory);
    EXPECT_EQ(memory->output_float_1.value, -2.0f);
    memory->input_bool_2.value = false;
    tick(*memory);
    EXPECT_EQ(memory->output_float_1.value, 8.0f);
}

// Checks gates that accumulate over ticks, with most of the interest at the points where they hit
// a limit.
TEST_F(logic_gate_blocks, counters_controllers_and_the_lever)
{
    c_scene_vehicle_component_logic_gate* pong = place("gate_float_counter_ping_pong");
    ASSERT_NE(pong, nullptr);
    pong->input_float_1.value = 0.3f;
    // The step of 0.3 would carry 0.9 to 1.2, so the value stops at 1 and the direction turns. The
    // following steps go down to 0.7 and 0.4, with no tick lost at the top.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 0.7f, 0.4f};
    for (float e : expected)
    {
        tick(*pong);
        EXPECT_NEAR(pong->output_float_1.value, e, 1e-5f);
    }

    c_scene_vehicle_component_logic_gate* pid = place("gate_pid_controller");
    ASSERT_NE(pid, nullptr);
    // The integral and derivative parts are switched off, which leaves the proportional part at
    // its default factor of 1. The output is then the second input minus the first: 4 - 10 = -6.
    pid->tuning_for_write().pid_controller_ki = c_editable_float::construct_from_value(0.0f);
    pid->tuning_for_write().pid_controller_kd = c_editable_float::construct_from_value(0.0f);
    pid->tuning_for_write().pid_controller_max_error = c_editable_float::construct_from_value(1.0f);
    pid->input_bool_1.value = true;
    pid->input_float_1.value = 10.0f;
    pid->input_float_2.value = 4.0f;
    tick(*pid);
    EXPECT_EQ(pid->output_float_1.value, -6.0f);
    // Makes the error about 3e8. The stored error must stop at 1e8, so extreme inputs cannot make
    // it grow without bound.
    pid->input_float_1.value = 4.0f - 3e8f;
    tick(*pid);
    EXPECT_EQ(pid->pid_controller_error, 1e8f);

    c_scene_vehicle_component_logic_gate* lever = place("gate_up_down");
    ASSERT_NE(lever, nullptr);
    lever->input_bool_1.value = true;
    tick(*lever);
    // The lever moves 0.4 a second, so one tick gives 0.4 / 60. With 200 more ticks it would reach
    // 1.34, but it stops at the upper bound of 1.
    EXPECT_FLOAT_EQ(lever->output_float_1.value, 0.4f / 60.0f);
    tick(*lever, 200);
    EXPECT_EQ(lever->output_float_1.value, 1.0f);
}

// Covers the search for a junction, the lag between switching it and showing it, and what a reset
// leaves behind.
TEST_F(logic_gate_blocks, rail_junction_switches_the_nearest_junction_within_thirty_metres)
{
    // Only nodes with three links are junctions. Each candidate links to nodes of its own
    // 5 m to the side, added after the four.
    const mm_vec3_f64 candidates[] = {{40, 0, 0}, {10, 0, 0}, {20, 0, 0}, {-20, 0, 0}};
    // Node 0 has three links but lies 40 m away, and node 1 is the nearest but has two. That
    // leaves nodes 2 and 3, both 20 m away, and the expectations below show that the one with the
    // lower index is taken on a tie.
    const uint32_t link_counts[] = {3, 2, 3, 3};
    // The candidates must be added before any of their neighbours, because the code after this
    // uses their array positions 0 to 3 as node indexes.
    for (const mm_vec3_f64& at : candidates)
        rail.add_node(at);
    // Each side node gets a single link, so none of them becomes a junction that could win the
    // search.
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < link_counts[i]; ++k)
            rail.connect(i, rail.add_node({candidates[i].x + double(k), 0.0, 5.0}));
    rail.update_edges();
    c_scene_vehicle_component_logic_gate* gate = place("rail_junction", {0, 0, 0});
    ASSERT_NE(gate, nullptr);
    // One tick with the input off comes first, so that the next tick sees the input turn on.
    tick(*gate);
    gate->input_bool_1.value = true;
    tick(*gate);
    // The node is switched in the tick that sees the input, yet the gate's own output is still off
    // then and follows one tick later.
    EXPECT_TRUE(rail.get_node(2)->switch_flag);
    EXPECT_FALSE(rail.get_node(3)->switch_flag);
    EXPECT_FALSE(gate->output_bool.value);
    tick(*gate);
    EXPECT_TRUE(gate->output_bool.value);

    // A reset junction keeps its searched flag and switches only its own output.
    gate->reset_state();
    // After the reset the input goes off and on again. Node 2 still has the flag it got before, so
    // its being set proves no new switching; the output that stays off shows that the gate no
    // longer follows the node.
    gate->input_bool_1.value = false;
    tick(*gate);
    gate->input_bool_1.value = true;
    tick(*gate, 2);
    EXPECT_TRUE(rail.get_node(2)->switch_flag);
    EXPECT_FALSE(gate->output_bool.value);
}

// Damage works through the outputs, and the result of a damage change shows at the next tick, not
// when it is set.
TEST_F(logic_gate_blocks, damage_and_the_tick_counter)
{
    c_scene_vehicle_component_logic_gate* gate = place("gate_bool_constant", {0, 0, 0});
    ASSERT_NE(gate, nullptr);
    // Replaces the phase that the bind derived from the voxel, so the expected pattern does not
    // depend on where the block stands. At damage 1 the 30 ticks show 12 on, 16 off and 2 on.
    gate->intermittent_phase = 7;
    gate->set_damage(1);
    std::string shown;
    for (int i = 0; i < 30; ++i)
    {
        tick(*gate);
        shown += gate->output_bool.value ? '1' : '0';
    }
    EXPECT_EQ(shown, std::string(12, '1') + std::string(16, '0') + "11");

    // Damage 2 switches the output off altogether, without the intermittent pattern, and damage 0
    // brings the constant back after one tick.
    gate->set_damage(2);
    tick(*gate);
    EXPECT_FALSE(gate->output_bool.value);
    gate->set_damage(0);
    tick(*gate);
    EXPECT_TRUE(gate->output_bool.value);

    // The counter stops at 36000 ticks, ten minutes at sixty ticks a second. Starting one below
    // and ticking three times shows that it saturates instead of counting on.
    gate->ticks_since_start = 35999;
    tick(*gate, 3);
    EXPECT_EQ(gate->ticks_since_start, 36000u);
}

// A powered block asks its network for charge in each tick and works only if it gets enough. The
// cases go from free power through an almost empty, a full and a disturbed supply to a network
// with no chosen pool.
TEST_F(logic_gate_blocks, powered_types_draw_from_their_network_pool)
{
    mm_physics_scene_object moved(1.0f, {100.0, 5.0, -30.0}, 1, 1);
    args.physics_object = &moved;
    game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    // The settings outlive the fixture, so the old value is put back at the end. The one assertion
    // that can leave this test early comes before the first change, so it cannot leave free power
    // on for other tests.
    const bool kept = mode.infinite_batteries;

    c_scene_vehicle_component_logic_gate* gps = place("gps_sensor", {4, 0, 0});
    ASSERT_NE(gps, nullptr);
    mode.infinite_batteries = true;
    tick(*gps);
    // The body is at x = 100 and the block's voxel x = 4 adds 1 m, so the sensor reports its own
    // position and not that of the body.
    EXPECT_EQ(gps->output_float_1.value, 101.0f);
    EXPECT_EQ(gps->output_float_2.value, -30.0f);

    // A pool that gives at most 1 % leaves it unpowered, yet what it got is taken.
    mode.infinite_batteries = false;
    electric_network network;
    // The block asks for 0.0001 a tick, so this charge covers exactly 1 % of the demand. That is
    // too little to run, and the outputs fall to 0, but the pool is still emptied by the attempt.
    network.pool.weighted_charge = 0.000001f;
    network.active_pool = &network.pool;
    gps->input_electric.island = &network;
    gps->input_electric.island_charge = 1.0f;
    tick(*gps);
    EXPECT_EQ(gps->output_float_1.value, 0.0f);
    EXPECT_EQ(network.pool.weighted_charge, 0.0f);

    network.pool.weighted_charge = 1.0f;
    tick(*gps);
    EXPECT_EQ(gps->output_float_1.value, 101.0f);
    // One powered tick costs 0.0001, which takes the pool from 1 to 0.9999.
    EXPECT_FLOAT_EQ(network.pool.weighted_charge, 0.9999f);

    // While emp is above zero a draw gives nothing, although the pool is nearly full. The function
    // is called directly, so the block's own behaviour does not enter into it.
    gps->input_electric.emp = 300;
    EXPECT_EQ(electric_slot_draw(gps->input_electric, 0.0001f), 0.0f);

    // Between balances no pool is chosen: what the network's own pool still shows went back
    // to its stores, so nothing is drawn and the block is unpowered.
    gps->input_electric.emp = 0;
    network.active_pool = nullptr;
    tick(*gps);
    EXPECT_EQ(gps->output_float_1.value, 0.0f);
    EXPECT_FLOAT_EQ(network.pool.weighted_charge, 0.9999f);
    mode.infinite_batteries = kept;
}

// The jammer reaches the world through pre_update and not through its output ports, so this calls
// that step by hand.
TEST_F(logic_gate_blocks, sonar_jammer_publishes_itself_while_active)
{
    // The overrides return nothing of use; the test needs a concrete object only for the list of
    // jammers that it inherits.
    struct sources_t : c_vehicle_world_sources
    {
        float get_field_intensity(const mm_vec3_f64&) const override { return 0.0f; }
        void add_to_accumulation_point(const mm_vec3_f64&, float) override {}
    } sources;
    c_scene_vehicle_component_logic_gate* jammer = place("sonar_jammer", {4, 0, 0});
    ASSERT_NE(jammer, nullptr);
    mm_physics_scene scene;
    jammer->pre_update(scene, &body_object, {0.0f, 0.0f, 0.0f}, 1.0f, &sources);
    EXPECT_EQ(sources.sonar_jammers.size(), 0u);
    // Set directly in place of powering and switching the block. The count of 1 after the second
    // call also shows that the first, inactive call added nothing.
    jammer->jammer_active = true;
    jammer->pre_update(scene, &body_object, {0.0f, 0.0f, 0.0f}, 1.0f, &sources);
    ASSERT_EQ(sources.sonar_jammers.size(), 1u);
    // The position is in world space: voxel x = 4 on a body at the origin gives 1 m.
    EXPECT_EQ(sources.sonar_jammers.get(0).position.x, 1.0);
    EXPECT_EQ(sources.sonar_jammers.get(0).radius, 170.0f);
}

// Two separate rules: which remembered value survives a reset, and when a block needs bounds
// beyond its own cells.
TEST_F(logic_gate_blocks, reset_keeps_the_constant_and_extra_bounds_follow_the_laser)
{
    c_scene_vehicle_component_logic_gate* constant = place("gate_float_constant");
    c_scene_vehicle_component_logic_gate* counter = place("gate_float_counter");
    c_scene_vehicle_component_logic_gate* laser = place("laser_distance_sensor");
    ASSERT_TRUE(constant && counter && laser);
    // Both blocks hold the same number before the reset. For the constant it is the player's
    // setting and must stay, while for the counter it is a running total and goes back to 0.
    constant->output_float_val = 3.0f;
    counter->output_float_val = 3.0f;
    constant->reset_state();
    counter->reset_state();
    EXPECT_EQ(constant->output_float_val, 3.0f);
    EXPECT_EQ(counter->output_float_val, 0.0f);

    // Both a hit point and an active switch are given, so whether extra bounds exist depends on
    // the definition's laser flag alone.
    laser->sensing_for_write().beam_hit_position = {100.0, 20.0, -50.0};
    laser->input_bool_1_val = true;
    const bool infrared = (laser->definition->flags & c_scene_vehicle_component_logic_gate::flag_infrared) != 0;
    EXPECT_EQ(laser->has_extra_bounds(), infrared);
    if (infrared)
    {
        mm_aabb_f64 box;
        laser->get_extra_bounds(box);
        // The box reaches 5 m beyond the hit point on each side: 100 - 5 gives 95 on x, and -50 +
        // 5 gives -45 on z.
        EXPECT_EQ(box.min.x, 95.0);
        EXPECT_EQ(box.max.z, -45.0);
    }
}

// A setting missing from the text does not always take the value of a new block: some read as 0,
// others fall back to a default of their own.
TEST_F(logic_gate_blocks, settings_read_their_absent_values)
{
    // The timer reads as 0 while the controller factors fall back to 1. The radius in the text is
    // ignored and stays at 5, because this type does not store one; the player sensor below
    // accepts the same attribute.
    c_scene_vehicle_component_logic_gate* pid = read_xml("gate_pid_controller", "sensor_radius=\"9\"");
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid->timer_scalar_1, 0.0f);
    EXPECT_EQ(pid->tuning().pid_controller_kp.value, 1.0f);
    EXPECT_EQ(pid->tuning().pid_controller_ki.value, 1.0f);
    EXPECT_EQ(pid->sensor_radius, 5.0f);

    c_scene_vehicle_component_logic_gate* player = read_xml("player_sensor", "sensor_radius=\"9\"");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->sensor_radius, 9.0f);
    EXPECT_EQ(player->sensor_mode, 1);

    c_scene_vehicle_component_logic_gate* radar = read_xml("radar_sensor", "");
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->radar_fov, 0.0f);

    // The bounds come in reversed and the start lies outside them. Binding swaps them to 1 and 5
    // and clamps the start from 9 to 5.
    c_scene_vehicle_component_logic_gate* lever = read_xml(
        "gate_up_down", "", "<min_lever_value text=\"5\" value=\"5\"/><max_lever_value text=\"1\" value=\"1\"/>"
                        "<starting_lever_value text=\"9\" value=\"9\"/>");
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->tuning().min_lever_value.value, 1.0f);
    EXPECT_EQ(lever->tuning().max_lever_value.value, 5.0f);
    EXPECT_EQ(lever->tuning().starting_lever_value.value, 5.0f);
    // The text must change with the clamped number, otherwise the editor and the next save would
    // still show 9. The output starts at the clamped value too, before any tick.
    EXPECT_EQ(lever->tuning().starting_lever_value.text(), "5");
    EXPECT_EQ(lever->output_float_1.value, 5.0f);
}

// Each child record of a gate reads from the element of its own name, whatever order a file
// lists them in and whatever else lies between; of two elements of one name the first counts.
TEST_F(logic_gate_blocks, child_records_read_from_their_own_elements_in_any_order)
{
    // Each element carries a different number, so a record read from the wrong place shows up at
    // once. The second pid_controller_kd holds 70 and must lose to the 7 before it. The unrelated
    // element and the bare text in between must not stop the search, and the lever values 10, 11
    // and 12 are already in order, so binding cannot alter them.
    c_scene_vehicle_component_logic_gate* pid = read_xml(
        "gate_pid_controller", "",
        "<starting_lever_value text=\"11\" value=\"11\"/><max_lever_value text=\"12\" value=\"12\"/>"
        "<min_lever_value text=\"10\" value=\"10\"/><exp text=\"9\" value=\"9\"/><logic_slots/>"
        "<pid_controller_max_error text=\"8\" value=\"8\"/><pid_controller_kd text=\"7\" value=\"7\"/>"
        "<pid_controller_kd text=\"70\" value=\"70\"/><pid_controller_kp text=\"6\" value=\"6\"/>"
        "<pid_controller_ki text=\"5\" value=\"5\"/>text<max_threshold text=\"4\" value=\"4\"/>"
        "<min_threshold text=\"3\" value=\"3\"/><property_output_float_val text=\"2\" value=\"2\"/>");
    ASSERT_NE(pid, nullptr);
    const std::pair<const c_editable_float*, float> reads[] = {
        {&pid->property_output_float_val, 2.0f},           {&pid->min_threshold, 3.0f},
        {&pid->max_threshold, 4.0f},                       {&pid->tuning().pid_controller_ki, 5.0f},
        {&pid->tuning().pid_controller_kp, 6.0f},          {&pid->tuning().pid_controller_kd, 7.0f},
        {&pid->tuning().pid_controller_max_error, 8.0f},   {&pid->tuning().exp, 9.0f},
        {&pid->tuning().min_lever_value, 10.0f},           {&pid->tuning().max_lever_value, 12.0f},
        {&pid->tuning().starting_lever_value, 11.0f}};
    // The comparison covers the numbers alone; the index in the message tells which pair of the
    // list failed.
    for (std::size_t i = 0; i < std::size(reads); ++i)
        EXPECT_EQ(reads[i].first->value, reads[i].second) << i;
}

// The rarely set tuning is kept apart from the block only once it differs from the defaults,
// and a value that differs only in its bits (-0) or its text ("1.0") counts as set.
TEST_F(logic_gate_blocks, tuning_is_kept_only_when_set_and_round_trips_exactly)
{
    using tuning_settings = c_scene_vehicle_component_logic_gate::tuning_settings;
    struct row
    {
        const char* name;
        void (*set)(tuning_settings&);
        // Whether the copy read back from XML, then from binary, keeps tuning of its own.
        bool kept[2];
    };
    // The captureless lambdas convert to plain function pointers, and each changes one thing in a
    // default set. The two entries of kept follow the order of the formats array below, XML first.
    const row rows[] = {
        {"gate_pid_controller", [](tuning_settings&) {}, {false, false}},
        // XML leaves a zero value out whatever its sign; binary keeps the bits.
        {"gate_pid_controller", [](tuning_settings& t) { t.pid_controller_max_error.value = -0.0f; }, {false, true}},
        {"gate_pid_controller", [](tuning_settings& t) { t.pid_controller_kp.set_text("1.0"); }, {true, true}},
        {"gate_pid_controller", [](tuning_settings& t) { t.pid_controller_kd.value = 0.5f; }, {true, true}},
        {"pressure_sensor",
         [](tuning_settings& t) { t.pressure_sensor_resistance = c_editable_float::construct_from_value(250.0f); },
         {true, true}},
        {"impact_sensor", [](tuning_settings& t) { t.impact_sensor_threshold.value = 7.0f; }, {true, true}},
        // Binding a lever orders its bounds and clamps its start, which must not make the block.
        {"gate_up_down", [](tuning_settings&) {}, {false, false}},
        {"gate_up_down", [](tuning_settings& t) { t.min_lever_value = c_editable_float::construct_from_value(-3.0f); },
         {true, true}},
    };
    const uint32_t both = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    for (const row& r : rows)
    {
        c_scene_vehicle_component_logic_gate* gate = place(r.name);
        ASSERT_NE(gate, nullptr) << r.name;
        // The settings are built apart from the block, and the writable tuning is asked for only
        // if they differ from the defaults. A block with default settings is thus never asked for
        // tuning of its own, which is the state the first row checks.
        tuning_settings set;
        r.set(set);
        if (!(set == tuning_settings{}))
            gate->tuning_for_write() = set;
        const std::string written = xml_of_block(*gate, both);
        const int32_t formats[2] = {mm_document_xml, mm_document_binary};
        for (int32_t f = 0; f < 2; ++f)
        {
            const int32_t format = formats[f];
            c_scene_vehicle_component_logic_gate* back = copy(*gate, format, both);
            ASSERT_NE(back, nullptr);
            back->bind_logic_nodes();
            // Checked after the bind, because ordering a lever's bounds is one of the steps that
            // must not leave a default block with its own tuning.
            EXPECT_EQ(back->keeps_tuning_settings(), r.kept[f]) << written << " " << format;
            // Compares bits, since -0 equals 0 as a float and would hide the difference. For the
            // negative zero row, XML has to give a plain 0 and binary the original -0.
            EXPECT_EQ(std::bit_cast<uint32_t>(back->tuning().pid_controller_max_error.value),
                      std::bit_cast<uint32_t>(r.kept[f] ? set.pid_controller_max_error.value : 0.0f))
                << format;
            // The text is compared for the binary copy as well, so both formats have to agree with
            // what the source block wrote.
            EXPECT_EQ(xml_of_block(*back, both), written) << format;
        }
    }
}

// A setting read without its "text" (a file's, or a box the player cleared) keeps its value
// through save and load, and the first save is already the one every later save writes.
TEST_F(logic_gate_blocks, a_setting_without_its_text_keeps_its_value_from_the_first_save)
{
    const uint32_t both = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    using gate = c_scene_vehicle_component_logic_gate;
    struct row
    {
        const char* element;
        const c_editable_float& (*setting)(const gate&);
        float value;
    };
    // Shared by the three rows that read the same setting. An empty pid_controller_kp element has
    // to give 0, unlike an absent one, which falls back to 1, so a save must not drop the element
    // or the value would change on the next load.
    const auto kp = [](const gate& g) -> const c_editable_float& { return g.tuning().pid_controller_kp; };
    const row rows[] = {{"<pid_controller_kp value=\"0\"/>", kp, 0.0f},
                        {"<pid_controller_kp/>", kp, 0.0f},
                        {"<pid_controller_kp value=\"2.5\"/>", kp, 2.5f},
                        {"<min_threshold/>", [](const gate& g) -> const c_editable_float& { return g.min_threshold; }, 0.0f},
                        {"<exp value=\"0\"/>", [](const gate& g) -> const c_editable_float& { return g.tuning().exp; }, 0.0f}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.element);
        gate* loaded = read_xml("gate_pid_controller", "", r.element);
        ASSERT_NE(loaded, nullptr);
        // Written from the block that was just loaded, before any copy. Comparing it with the
        // copy's own save shows that one save is enough to reach a stable form.
        const std::string first = xml_of_block(*loaded, both);
        gate* reloaded = copy(*loaded, mm_document_xml, both);
        ASSERT_NE(reloaded, nullptr);
        reloaded->bind_logic_nodes();
        EXPECT_EQ(r.setting(*reloaded).value, r.value);
        EXPECT_EQ(xml_of_block(*reloaded, both), first);
    }
}

// Sets a spread of fields on each logic gate definition, whether or not its type stores them, and
// requires the text written from the copy to match the source. A field skipped by both directions
// passes here unnoticed; the field-by-field test covers that.
TEST_F(logic_gate_blocks, every_type_round_trips_in_xml_and_binary)
{
    std::set<int32_t> types;
    const uint32_t both = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    for (const std::string& name : names_of_type(vehicle_component_type_logic_gate))
    {
        const component_definition* d = definition(name);
        ASSERT_NE(d, nullptr) << name;
        ASSERT_EQ(d->type, vehicle_component_type_logic_gate) << name;
        types.insert(d->logic_gate_type);
        c_scene_vehicle_component_logic_gate* gate = make(name, {1, 2, 3});
        ASSERT_NE(gate, nullptr);
        gate->timer_scalar_1 = 1.5f;
        gate->tuning_for_write().exp = c_editable_float::construct_from_text(mm_string("3.25"));
        gate->property_text = mm_string("x*2");
        gate->sensor_radius = 7.0f;
        gate->radar_rotation = 0.5f;
        gate->input_float_2_val = -4.0f;
        gate->timer_2 = 17;
        gate->output_float_2.value = 2.5f;
        gate->pivot = {0.5f, -0.5f};
        // The reference text is taken once from the source and used for both formats, so a value
        // that binary loses shows up as a difference in the XML of its copy.
        const std::string written = xml_of_block(*gate, both);
        for (int32_t format : {mm_document_xml, mm_document_binary})
        {
            c_scene_vehicle_component_logic_gate* back = copy(*gate, format, both);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(xml_of_block(*back, both), written) << name << " " << format;
        }
    }
    // Counts through the type numbers, so a new logic type without a definition fails here instead
    // of being left out of the round trips.
    for (int32_t t = 0; t < logic_gate_type_count; ++t)
        EXPECT_TRUE(types.count(t)) << "no definition of logic type " << t;
}

// Every stored field set away from its default survives a save into a new block, compared
// value by value: a field that both directions skip (a wrong type condition) leaves the text
// written again unchanged. The state alone is what a joining peer is sent.
TEST_F(logic_gate_blocks, every_type_keeps_each_stored_value_through_a_save)
{
    using gate = c_scene_vehicle_component_logic_gate;
    using gate_fields = saved_fields<gate>;
    using tuning_access = c_editable_float& (*)(gate&);
    // Builds the setting from text, so its number and its text are both given and both have to
    // survive.
    const auto editable = [](const char* text) { return c_editable_float::construct_from_text(mm_string(text)); };
    constexpr uint32_t both = saved_design | saved_state;

    // The fields that are expected from each block whatever its type. The part beside each name
    // says whether it belongs to the design, the state or both, and decides in which of the save
    // modes it is compared.
    gate_fields common;
    common.add(component_base_saved_fields());
    common.add(saved_design, "property_output_float_val",
               [](gate& g) -> c_editable_float& { return g.property_output_float_val; }, editable("2.5"));
    common.add(saved_design, "sensitivity", [](gate& g) -> float& { return g.sensitivity; }, 0.7f);
    common.add(saved_design, "timer_scalar_1", [](gate& g) -> float& { return g.timer_scalar_1; }, 1.5f);
    common.add(saved_design, "timer_scalar_2", [](gate& g) -> float& { return g.timer_scalar_2; }, 2.25f);
    common.add(saved_design, "min_threshold", [](gate& g) -> c_editable_float& { return g.min_threshold; },
               editable("-3"));
    common.add(saved_design, "max_threshold", [](gate& g) -> c_editable_float& { return g.max_threshold; },
               editable("4.5"));
    const std::pair<const char*, tuning_access> tuning[] = {
        {"pid_controller_ki", [](gate& g) -> c_editable_float& { return g.tuning_for_write().pid_controller_ki; }},
        {"pid_controller_kp", [](gate& g) -> c_editable_float& { return g.tuning_for_write().pid_controller_kp; }},
        {"pid_controller_kd", [](gate& g) -> c_editable_float& { return g.tuning_for_write().pid_controller_kd; }},
        {"pid_controller_max_error",
         [](gate& g) -> c_editable_float& { return g.tuning_for_write().pid_controller_max_error; }},
        {"exp", [](gate& g) -> c_editable_float& { return g.tuning_for_write().exp; }},
        {"min_lever_value", [](gate& g) -> c_editable_float& { return g.tuning_for_write().min_lever_value; }},
        {"max_lever_value", [](gate& g) -> c_editable_float& { return g.tuning_for_write().max_lever_value; }},
        {"starting_lever_value",
         [](gate& g) -> c_editable_float& { return g.tuning_for_write().starting_lever_value; }},
    };
    // Paired with the list above by position, so the two must keep the same order and length. The
    // values are all different, which exposes two settings stored under each other's names.
    const char* tuning_texts[] = {"0.5", "6", "7.25", "8", "3.25", "-4", "9", "1.5"};
    for (std::size_t i = 0; i < std::size(tuning); ++i)
        common.add(saved_design, tuning[i].first, tuning[i].second, editable(tuning_texts[i]));
    common.add(saved_design, "lss_mode", [](gate& g) -> int32_t& { return g.lss_mode; }, 3);
    common.add(saved_design, "func_type", [](gate& g) -> int32_t& { return g.func_type; }, 2);
    common.add(saved_design, "property_text", [](gate& g) -> mm_string& { return g.property_text; },
               mm_string("x*2+y"));

    // The ports go in the design's list of ports and by name in the state.
    using port_access = c_vehicle_logic_slot& (*)(gate&);
    const std::pair<const char*, port_access> ports[] = {
        {"input_bool_1", [](gate& g) -> c_vehicle_logic_slot& { return g.input_bool_1; }},
        {"input_bool_2", [](gate& g) -> c_vehicle_logic_slot& { return g.input_bool_2; }},
        {"input_float_1", [](gate& g) -> c_vehicle_logic_slot& { return g.input_float_1; }},
        {"input_float_2", [](gate& g) -> c_vehicle_logic_slot& { return g.input_float_2; }},
        {"input_float_3", [](gate& g) -> c_vehicle_logic_slot& { return g.input_float_3; }},
        {"output_float_1", [](gate& g) -> c_vehicle_logic_slot& { return g.output_float_1; }},
        {"output_float_2", [](gate& g) -> c_vehicle_logic_slot& { return g.output_float_2; }},
        {"output_float_3", [](gate& g) -> c_vehicle_logic_slot& { return g.output_float_3; }},
        {"output_float_4", [](gate& g) -> c_vehicle_logic_slot& { return g.output_float_4; }},
        {"output_bool", [](gate& g) -> c_vehicle_logic_slot& { return g.output_bool; }},
        {"output_bool_2", [](gate& g) -> c_vehicle_logic_slot& { return g.output_bool_2; }},
        {"input_audio", [](gate& g) -> c_vehicle_logic_slot& { return g.input_audio; }},
        {"output_audio", [](gate& g) -> c_vehicle_logic_slot& { return g.output_audio; }},
    };
    // The numbers run from 10 for the first port to 22 for the last, so a port restored from its
    // neighbour's data cannot pass.
    for (std::size_t i = 0; i < std::size(ports); ++i)
        add_saved_logic_port(common, both, ports[i].first, ports[i].second, 10.0f + float(i));
    add_saved_torque_port(common, saved_state, "output_torque", [](gate& g) -> c_vehicle_torque_slot& {
        return g.output_torque;
    });
    add_saved_electric_port(common, saved_state, "input_electric", [](gate& g) -> c_vehicle_electric_slot& {
        return g.input_electric;
    });
    // Remembered inputs, counters and errors are runtime values and belong to the state part
    // alone. The numbers differ between fields of the same type for the same reason as those of
    // the ports.
    common.add(saved_state, "input_bool_1_val", [](gate& g) -> bool& { return g.input_bool_1_val; }, true);
    common.add(saved_state, "input_bool_2_val", [](gate& g) -> bool& { return g.input_bool_2_val; }, true);
    common.add(saved_state, "input_float_1_val", [](gate& g) -> float& { return g.input_float_1_val; }, -4.0f);
    common.add(saved_state, "input_float_2_val", [](gate& g) -> float& { return g.input_float_2_val; }, -5.0f);
    common.add(saved_state, "input_float_3_val", [](gate& g) -> float& { return g.input_float_3_val; }, -6.0f);
    common.add(saved_state, "output_float_val", [](gate& g) -> float& { return g.output_float_val; }, 7.5f);
    common.add(saved_state, "output_bool_val", [](gate& g) -> bool& { return g.output_bool_val; }, true);
    common.add(saved_state, "pid_controller_error", [](gate& g) -> float& { return g.pid_controller_error; }, 0.125f);
    common.add(saved_state, "pid_controller_prev_error", [](gate& g) -> float& { return g.pid_controller_prev_error; },
               -0.375f);
    common.add(saved_state, "timer", [](gate& g) -> uint32_t& { return g.timer; }, 17u);
    common.add(saved_state, "timer_2", [](gate& g) -> uint32_t& { return g.timer_2; }, 23u);
    common.add(saved_state, "damage_counter", [](gate& g) -> uint32_t& { return g.damage_counter; }, 5u);

    // The fields only some types keep.
    struct owned_fields
    {
        std::vector<int32_t> types;
        gate_fields fields;
    };
    // Wraps a single field as a list of its own, which is the form that the table of type-specific
    // fields needs.
    const auto one = [](uint32_t part, const char* name, auto access, auto value) {
        gate_fields f;
        f.add(part, name, access, value);
        return f;
    };
    gate_fields player;
    player.add(saved_design, "sensor_radius", [](gate& g) -> float& { return g.sensor_radius; }, 7.0f);
    player.add(saved_design, "sensor_type", [](gate& g) -> int32_t& { return g.sensor_type; }, 2);
    player.add(saved_design, "sensor_mode", [](gate& g) -> int32_t& { return g.sensor_mode; }, 2);
    gate_fields radar;
    radar.add(saved_design, "radar_fov", [](gate& g) -> float& { return g.radar_fov; }, 0.4f);
    radar.add(saved_design, "radar_rotation", [](gate& g) -> float& { return g.radar_rotation; }, 0.5f);
    // For this type the composite output is also kept in the state, beyond its place in the
    // design's port list that all blocks share.
    gate_fields light_point;
    add_saved_logic_port(light_point, saved_state, "output_composite state",
                         [](gate& g) -> c_vehicle_logic_slot& { return g.output_composite; }, 31.0f);
    // Fields listed here are expected only from the named types. A type missing from a row would
    // have its value neither set nor compared, so a setting newly stored for a type needs an entry
    // here.
    const owned_fields owned[] = {
        {{logic_gate_distance_sensor, logic_gate_light_point_sensor},
         one(saved_design, "is_infrared", [](gate& g) -> bool& { return g.is_infrared; }, true)},
        {{logic_gate_mic, logic_gate_temperature_probe},
         one(saved_design, "is_inverted", [](gate& g) -> bool& { return g.is_inverted; }, true)},
        {{logic_gate_player_sensor}, player},
        {{logic_gate_radar}, radar},
        {{logic_gate_impact_sensor},
         one(saved_design, "impact_sensor_threshold",
             [](gate& g) -> c_editable_float& { return g.tuning_for_write().impact_sensor_threshold; }, editable("7"))},
        {{logic_gate_pressure_sensor},
         one(saved_design, "pressure_sensor_resistance",
             [](gate& g) -> c_editable_float& { return g.tuning_for_write().pressure_sensor_resistance; },
             editable("250"))},
        {{logic_gate_light_point_sensor}, light_point},
        {{logic_gate_rail_junction},
         one(saved_state, "rail_node_state", [](gate& g) -> bool& { return g.rail_node_state; }, true)},
    };
    // A pivoting block keeps its composite input and its pivot in the state; every block keeps
    // both composite ports in the design's list.
    gate_fields pivoting;
    add_saved_logic_port(pivoting, saved_state, "input_composite state",
                         [](gate& g) -> c_vehicle_logic_slot& { return g.input_composite; }, 32.0f);
    pivoting.add(saved_state, "pivot", [](gate& g) -> mm_vec2& { return g.pivot; }, mm_vec2{0.5f, -0.25f});
    // Added after the type-specific lists but before the loop, which copies the common list for
    // each definition, so all of them include the two composite ports.
    add_saved_logic_port(common, saved_design, "input_composite",
                         [](gate& g) -> c_vehicle_logic_slot& { return g.input_composite; }, 33.0f);
    add_saved_logic_port(common, saved_design, "output_composite",
                         [](gate& g) -> c_vehicle_logic_slot& { return g.output_composite; }, 34.0f);

    for (const std::string& name : names_of_type(vehicle_component_type_logic_gate))
    {
        SCOPED_TRACE(name);
        // Used just to ask for the type and the definition's flags; the saves below work on blocks
        // of their own.
        gate* sample = make(name, {});
        ASSERT_NE(sample, nullptr);
        gate_fields fields;
        fields.add(common);
        for (const owned_fields& o : owned)
            if (std::find(o.types.begin(), o.types.end(), sample->get_logic_type()) != o.types.end())
                fields.add(o.fields);
        if ((sample->definition->flags & gate::flag_pivot) != 0)
            fields.add(pivoting);
        for (int32_t format : {mm_document_xml, mm_document_binary})
            for (uint32_t parts : {both, saved_state})
            {
                SCOPED_TRACE(testing::Message() << "format " << format << " parts " << parts);
                // New blocks for each combination of format and parts, so values restored by an
                // earlier pass cannot make a later one succeed.
                gate* saved = make(name, {});
                gate* read = make(name, {});
                fields.set(*saved);
                // A chosen value that equals the default would survive even if it were never
                // saved. This rules that out, once for each definition, since the defaults depend
                // on neither the format nor the parts.
                if (format == mm_document_xml && parts == both)
                    fields.expect_all_differ(*saved, *read);
                copy_into(*saved, *read, format, parts);
                // The parts are passed on because a state-only save leaves the design fields at
                // their defaults, so those must not be compared in that mode.
                fields.expect_same(*saved, *read, parts);
            }
    }
}

// Local +y turned onto world +x (and local +x onto world -y).
constexpr int32_t facing_world_x[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
// Local +x turned onto world +z.
constexpr int32_t x_along_world_z[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
// Local +x turned onto world -x.
constexpr int32_t x_along_world_minus_x[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
// Local +x turned upright.
constexpr int32_t x_upright[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

// Copies a rotation into the block without binding or moving it. Each group of three numbers is
// the world direction of one local axis: in facing_world_x the second group is 1, 0, 0, so local
// +y points along world +x. The array reference makes the compiler reject tables of another
// length.
void turn(c_scene_vehicle_component_logic_gate& gate, const int32_t (&rotation)[9])
{
    for (int i = 0; i < 9; ++i)
        gate.rotation[i] = rotation[i];
}

// Ticks do not move the physics object, so velocities and positions stay as the test sets them and
// each sensor can be checked against exact numbers.
TEST_F(logic_gate_blocks, motion_sensors_read_the_moving_body)
{
    mm_physics_scene_object moving(1.0f, {0.0, 12.5, 0.0}, 1, 1);
    args.physics_object = &moving;

    c_scene_vehicle_component_logic_gate* altimeter = place("altimeter");
    ASSERT_NE(altimeter, nullptr);
    tick(*altimeter);
    EXPECT_EQ(altimeter->output_float_1.value, 12.5f);
    // An unchanged height is not written again.
    altimeter->output_float_1.value = 99.0f;
    // The height equals the remembered one, so the 99 written by hand stays.
    tick(*altimeter);
    EXPECT_EQ(altimeter->output_float_1.value, 99.0f);

    // Upright the block faces world +y; turned, world +x. Only mode 1 reads along the facing.
    constexpr int32_t upright[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct speed_case
    {
        int32_t mode;
        const int32_t (&rotation)[9];
        mm_vec3 velocity;
        float expected;
    };
    // Mode 3 is the signed vertical speed and mode 2 the horizontal speed, with 3 and 4 giving 5.
    // Mode 0 is the full speed: 3, -5 and 4 give the root of 50, about 7.071. Mode 1 is the part
    // along the facing, so the same velocity gives 3 once the block faces world +x. Mode 7 is
    // unknown and gives 0. The turned rows show that the other modes ignore the facing.
    const speed_case speeds[] = {
        {3, upright, {0.0f, -5.0f, 0.0f}, -5.0f},        {2, upright, {3.0f, 0.0f, 4.0f}, 5.0f},
        {7, upright, {3.0f, 0.0f, 4.0f}, 0.0f},          {0, upright, {3.0f, 0.0f, 4.0f}, 5.0f},
        {1, upright, {0.0f, -5.0f, 0.0f}, -5.0f},        {1, facing_world_x, {3.0f, -5.0f, 4.0f}, 3.0f},
        {0, facing_world_x, {3.0f, -5.0f, 4.0f}, 7.0710678f}, {2, facing_world_x, {3.0f, -5.0f, 4.0f}, 5.0f},
        {3, facing_world_x, {3.0f, -5.0f, 4.0f}, -5.0f},
    };
    c_scene_vehicle_component_logic_gate* speed = place("linear_speed_sensor");
    ASSERT_NE(speed, nullptr);
    for (const speed_case& c : speeds)
    {
        turn(*speed, c.rotation);
        speed->lss_mode = c.mode;
        moving.linear_velocity = c.velocity;
        // Both the shown and the remembered value are set to 42, which no row expects. Each result
        // thus counts as a change and has to be written, and a skipped write cannot pass.
        speed->output_float_1.value = 42.0f;
        speed->input_float_1_val = 42.0f;
        tick(*speed);
        EXPECT_FLOAT_EQ(speed->output_float_1.value, c.expected)
            << "mode " << c.mode << (&c.rotation == &upright ? " upright" : " turned");
    }
    // A spinning body moves a block away from its axis.
    moving.linear_velocity = {};
    moving.angular_velocity = {0.0f, 1.0f, 0.0f};
    // The block sits 2 m from the spin axis, so 1 radian a second moves it at 2 m/s. The body
    // itself has no linear speed, so the whole reading comes from the block's own position.
    c_scene_vehicle_component_logic_gate* off_axis = place("linear_speed_sensor", {8, 8, 0});
    tick(*off_axis);
    EXPECT_FLOAT_EQ(off_axis->output_float_1.value, 2.0f);

    // One turn a second about the block's facing axis.
    moving.angular_velocity = {0.0f, 6.2831855f, 0.0f};
    c_scene_vehicle_component_logic_gate* angular = place("angular_speed_sensor");
    ASSERT_NE(angular, nullptr);
    tick(*angular);
    EXPECT_FLOAT_EQ(angular->output_float_1.value, 1.0f);
    turn(*angular, facing_world_x);
    tick(*angular);
    EXPECT_FLOAT_EQ(angular->output_float_1.value, 0.0f);

    // Gives the tilt of the facing in turns: straight up is a quarter turn, or 0.25, and level is
    // 0. The spin still set on the body has no part in it.
    c_scene_vehicle_component_logic_gate* rotation = place("rotation_sensor");
    ASSERT_NE(rotation, nullptr);
    tick(*rotation);
    EXPECT_FLOAT_EQ(rotation->output_float_1.value, 0.25f);
    turn(*rotation, facing_world_x);
    tick(*rotation);
    EXPECT_FLOAT_EQ(rotation->output_float_1.value, 0.0f);

    c_scene_vehicle_component_logic_gate* accelerometer = place("accelerometer");
    ASSERT_NE(accelerometer, nullptr);
    // The first tick puts out the number remembered in this field, so it is seeded to give a known
    // reading.
    accelerometer->input_float_1_val = 3.0f;
    tick(*accelerometer);
    EXPECT_EQ(accelerometer->output_float_1.value, 3.0f);
}

// A block whose x axis points straight up has no heading, so that case has to give 0 and not an
// undefined angle.
TEST_F(logic_gate_blocks, compass_gives_the_heading_of_its_x_axis_with_or_without_power)
{
    struct heading_case
    {
        const int32_t* rotation;
        float expected;
    };
    static constexpr int32_t identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Headings are in turns and are 0 when local +x points along world +z. An axis along world +x
    // reads -0.25 and one along world -x reads 0.25.
    const heading_case headings[] = {
        {x_along_world_z, 0.0f}, {identity, -0.25f}, {x_along_world_minus_x, 0.25f}, {x_upright, 0.0f}};
    c_scene_vehicle_component_logic_gate* compass = place("compass_sensor", {0, 0, 0});
    ASSERT_NE(compass, nullptr);
    // Unpowered and switched off: the heading is shown all the same.
    electric_network network;
    network.active_pool = &network.pool;
    compass->input_electric.island = &network;
    for (const heading_case& c : headings)
    {
        for (int i = 0; i < 9; ++i)
            compass->rotation[i] = c.rotation[i];
        // No heading in the table is 42, so a compass that fell silent without power would be
        // caught even in the rows that expect 0.
        compass->output_float_1.value = 42.0f;
        tick(*compass);
        EXPECT_NEAR(compass->output_float_1.value, c.expected, 1e-6f);
    }
}

// One ready-made world supplies all the surroundings, and each sensor is expected to read its own
// field of it.
TEST_F(logic_gate_blocks, weather_clock_and_radiation_come_from_the_world)
{
    flat_world outside;
    args.world = &outside.services;
    outside.weather.rain = 0.3f;
    outside.weather.humidity = 0.7f;
    outside.clock.ticks_per_day = 1000;
    // 2250 ticks at 1000 a day are two full days and 250 ticks, so the clock shows 0.25: the part
    // of the current day and not the total.
    outside.clock.ticks = 2250;
    outside.environment.radiation = 3.0f;

    c_scene_vehicle_component_logic_gate* rain = place("rain_sensor");
    c_scene_vehicle_component_logic_gate* humidity = place("humidity_sensor");
    c_scene_vehicle_component_logic_gate* clock = place("clock");
    c_scene_vehicle_component_logic_gate* radiation = place("radiation_detector");
    c_scene_vehicle_component_logic_gate* pressure = place("pressure_sensor");
    ASSERT_TRUE(rain && humidity && clock && radiation && pressure);
    // Set to on beforehand, so the later check proves that the tick wrote off and did not merely
    // leave the default.
    pressure->output_bool.value = true;
    for (c_scene_vehicle_component_logic_gate* gate : {rain, humidity, clock, radiation, pressure})
        tick(*gate);
    EXPECT_FLOAT_EQ(rain->output_float_1.value, 0.3f);
    EXPECT_FLOAT_EQ(humidity->output_float_1.value, 0.7f);
    EXPECT_FLOAT_EQ(clock->output_float_1.value, 0.25f);
    EXPECT_EQ(radiation->output_float_1.value, 3.0f);
    // Without a plunger the pressure sensor is off.
    EXPECT_FALSE(pressure->output_bool.value);

    // An intermittent detector reads nothing; a world without a clock day gives 0.
    radiation->set_damage(1);
    radiation->intermittent_phase = 7;
    tick(*radiation);
    EXPECT_EQ(radiation->output_float_1.value, 0.0f);
    // A day of zero ticks would otherwise be a division by zero; the clock answers 0 instead.
    outside.clock.ticks_per_day = 0;
    tick(*clock);
    EXPECT_EQ(clock->output_float_1.value, 0.0f);
}

// The sensor shows the speed and the direction of the air relative to its own movement, and the
// direction eases toward its target over several ticks.
TEST_F(logic_gate_blocks, wind_sensor_turns_toward_the_relative_wind)
{
    flat_world outside;
    args.world = &outside.services;
    c_scene_vehicle_component_logic_gate* wind = place("wind_sensor");
    ASSERT_NE(wind, nullptr);

    // Still air on a resting body leaves the direction alone; wind along the up axis is ignored.
    wind->output_float_2.value = 0.1f;
    // With no wind there is no direction to turn to, so the 0.1 set by hand has to remain while
    // the speed goes to 0.
    tick(*wind);
    EXPECT_EQ(wind->output_float_1.value, 0.0f);
    EXPECT_EQ(wind->output_float_2.value, 0.1f);
    args.wind_velocity = {0.0f, 30.0f, 0.0f};
    tick(*wind);
    EXPECT_EQ(wind->output_float_1.value, 0.0f);
    EXPECT_EQ(wind->output_float_2.value, 0.1f);

    // 50 m/s from the block's right closes half the gap to a quarter turn each tick.
    wind->output_float_2.value = 0.0f;
    // The target is 0.25. The first tick covers half of the gap and gives 0.125, the second half
    // of the remaining 0.125 and gives 0.1875.
    args.wind_velocity = {50.0f, 0.0f, 0.0f};
    tick(*wind);
    EXPECT_FLOAT_EQ(wind->output_float_1.value, 50.0f);
    EXPECT_FLOAT_EQ(wind->output_float_2.value, 0.125f);
    tick(*wind);
    EXPECT_FLOAT_EQ(wind->output_float_2.value, 0.1875f);
    EXPECT_GT(wind->output_float_val, 0.0f);

    // Moving with the wind is still air; the way across the half turn is the short one.
    mm_physics_scene_object drifting(1.0f, {0.0, 0.0, 0.0}, 1, 1);
    drifting.linear_velocity = {50.0f, 0.0f, 0.0f};
    args.physics_object = &drifting;
    tick(*wind);
    EXPECT_EQ(wind->output_float_1.value, 0.0f);
    wind->output_float_2.value = -0.45f;
    args.physics_object = &body_object;
    // The target is now a half turn. From -0.45 the short way is -0.05, across the wrap, and not
    // +0.95. One tick covers a fifth of it and gives -0.46; a fifth at 20 m/s and a half at 50 m/s
    // both fit a share of the speed divided by 100.
    args.wind_velocity = {0.0f, 0.0f, -20.0f};
    tick(*wind);
    EXPECT_FLOAT_EQ(wind->output_float_2.value, -0.46f);
}

// The sampling depends on the world's tick count and not on the number of updates, so the loops
// use the world clock itself as their counter.
TEST_F(logic_gate_blocks, temperature_probe_samples_every_sixteen_world_ticks_and_eases)
{
    flat_world outside;
    args.world = &outside.services;
    // Lies 16 degrees above the starting 20, so easing by a sixteenth of the change moves exactly
    // one degree a tick.
    outside.environment.temperature = 36.0f;
    c_scene_vehicle_component_logic_gate* probe = place("temperature_probe");
    ASSERT_NE(probe, nullptr);

    std::vector<float> readings;
    for (outside.clock.ticks = 1; outside.clock.ticks <= 33; ++outside.clock.ticks)
    {
        tick(*probe);
        readings.push_back(probe->output_float_1.value);
    }
    // Ticks 1 to 16 read 20 (the sample at 16 only starts the ease), then one sixteenth of
    // the change a tick until the target.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(readings[i], 20.0f) << "tick " << i + 1;
    // Index 16 is tick 17, the first after the sample at 16, and shows one degree of change. Index
    // 23 is tick 24 with eight, and by index 32 the target is reached.
    EXPECT_FLOAT_EQ(readings[16], 21.0f);
    EXPECT_FLOAT_EQ(readings[23], 28.0f);
    EXPECT_FLOAT_EQ(readings[32], 36.0f);

    // A change between samples waits for the next sixteenth tick.
    outside.environment.temperature = 0.0f;
    // The last sample was at tick 32, before the change, so ticks 34 to 47 keep showing 36.
    for (outside.clock.ticks = 34; outside.clock.ticks < 48; ++outside.clock.ticks)
        tick(*probe);
    EXPECT_EQ(probe->output_float_1.value, 36.0f);

    // A compartment's fluid is read instead of the world.
    c_vehicle_compartment room;
    // Again 16 degrees from the current reading. Tick 48 takes the sample, and ticks 49 to 64
    // raise 36 to 52. The world stays at 0 degrees, so reading from it would have pulled the value
    // down.
    room.contents.temp = 52.0f;
    probe->sensing_for_write().compartment = &room;
    for (outside.clock.ticks = 48; outside.clock.ticks <= 64; ++outside.clock.ticks)
        tick(*probe);
    EXPECT_FLOAT_EQ(probe->output_float_1.value, 52.0f);

    probe->set_damage(1);
    tick(*probe);
    EXPECT_EQ(probe->output_float_1.value, 0.0f);
}

// The sensor compares the velocity between ticks, so a steady speed, however high, gives no
// impact.
TEST_F(logic_gate_blocks, impact_sensor_fires_for_one_tick_after_the_first_sixty)
{
    mm_physics_scene_object moving(1.0f, {0.0, 0.0, 0.0}, 1, 1);
    args.physics_object = &moving;
    c_scene_vehicle_component_logic_gate* impact = place("impact_sensor");
    ASSERT_NE(impact, nullptr);
    tick(*impact, 10);
    // The jump of 1.5 is above the threshold, but it comes at the eleventh tick and must be
    // ignored, so a vehicle that has just appeared does not trigger its sensors.
    moving.linear_velocity = {1.5f, 0.0f, 0.0f};
    tick(*impact);
    EXPECT_FALSE(impact->output_bool.value);
    // Brings the count to 66, beyond the first sixty. The speed stays at 1.5 throughout, so the
    // next change is measured from there.
    tick(*impact, 55);
    ASSERT_GT(impact->ticks_since_start, 60u);
    moving.linear_velocity = {0.0f, 0.0f, 0.0f};
    // Stopping from 1.5 exceeds the threshold. One tick later the velocity is unchanged and the
    // output falls again, so the signal lasts a single tick.
    tick(*impact);
    EXPECT_TRUE(impact->output_bool.value);
    tick(*impact);
    EXPECT_FALSE(impact->output_bool.value);
    // A jump at the threshold is not an impact.
    moving.linear_velocity = {0.0f, 1.0f, 0.0f};
    tick(*impact);
    EXPECT_FALSE(impact->output_bool.value);
}

// Without power the first three channels, the position, fall to 0, while speeds and turning rates
// go on being reported.
TEST_F(logic_gate_blocks, physics_sensor_keeps_all_but_its_position_without_power)
{
    game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    const bool kept = mode.infinite_batteries;
    // Free power has to be off for the first half, so that the network decides, and is turned on
    // below for the other half. The old setting is put back at the end for the sake of other
    // tests.
    mode.infinite_batteries = false;
    mm_physics_scene_object moving(1.0f, {100.0, 5.0, -30.0}, 1, 1);
    moving.linear_velocity = {3.0f, 0.0f, 4.0f};
    moving.angular_velocity = {0.0f, 6.2831855f, 0.0f};
    args.physics_object = &moving;
    c_scene_vehicle_component_logic_gate* sensor = place("physics_sensor", {0, 0, 0});
    ASSERT_NE(sensor, nullptr);
    electric_network network;
    network.active_pool = &network.pool;
    sensor->input_electric.island = &network;
    sensor->input_electric.island_charge = 1.0f;
    for (float& v : sensor->output_composite.edit_value().values)
        v = 42.0f;
    // The channels were filled with 42 beforehand, so the zeros expected below must have been
    // written, and channel 18, still 42, shows that the sensor stops at 17.
    tick(*sensor);

    // Shifted by one so that channels can be counted from 1, as the composite numbers them here;
    // entry 0 of the expected list is just a filler.
    const float* channel = sensor->output_composite.value().values - 1;
    // Channels 7 to 9 hold the linear velocity 3, 0, 4 and channels 10 to 12 the spin in turns a
    // second, so 2 pi radians about y gives 1 in channel 11. Channel 13 is the speed, 5, and
    // channel 14 the overall turning rate, 1.
    const float expected[18] = {0, 0, 0, 0, 0, 0, 0, 3, 0, 4, 0, 1, 0, 5, 1, 0, 0, 0};
    for (int n = 1; n <= 17; ++n)
        EXPECT_NEAR(channel[n], expected[n], 1e-5f) << "channel " << n;
    EXPECT_EQ(channel[18], 42.0f);

    mode.infinite_batteries = true;
    tick(*sensor);
    EXPECT_EQ(channel[1], 100.0f);
    EXPECT_EQ(channel[2], 5.0f);
    EXPECT_EQ(channel[3], -30.0f);
    // Turned so that its +z runs along world -x: heading a quarter turn.
    turn(*sensor, x_along_world_z);
    tick(*sensor);
    // Channel 17 is the heading in turns. It was 0 for the unturned block and is a quarter turn
    // now.
    EXPECT_NEAR(channel[17], 0.25f, 1e-6f);
    mode.infinite_batteries = kept;
}

} // namespace
