/*
 * Places a row of blocks on the fixture's vehicle and plays a table of link gestures on their
 * ports, each ending in a call to link_to_port. After each gesture the vehicle's complete list of
 * links is compared with the expected one, along with the link start the editor kept or dropped.
 * The gestures share one vehicle, so each row builds on the links left by the row before. Links
 * store voxels, not ports, so both lists are turned into text naming the ports at their ends
 * before they are compared.
 */
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vehicle_editor_links = vehicle_editor_test;

// The blocks of the table, in a row along x clear of the new vehicle's block.
enum linked_block : uint32_t
{
    button_1,
    button_2,
    lamp,
    engine_1,
    engine_2,
    pump,
    hook_1,
    hook_2,
    fluid_hook_1,
    fluid_hook_2,
    fluid_hook_3,
    winch,
    // Comes last so that its value is the number of blocks; it sizes the name table and the array
    // of placed blocks.
    linked_block_count,
};
// Indexed by linked_block, so the names must stay in the order of the enumerators.
const char* const linked_block_names[linked_block_count] = {
    "button_push", "button_push", "small_light", "engine", "engine", "water_pump",
    "rope_hook", "rope_hook", "rope_hook_fluid", "rope_hook_fluid", "rope_hook_fluid", "rope_hook_winch"};

// Names a port by its block and the label of a logic node in that block's definition. The label
// has to match exactly.
struct port
{
    linked_block block;
    const char* label;
};

// The order of the ends counts, since the comparison writes them in the order the link stores
// them: a stands for voxel_pos_0 and b for voxel_pos_1.
struct expected_link
{
    port a;
    port b;
};

TEST_F(vehicle_editor_links, link_rules_by_port_type)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    c_scene_vehicle_component_base* blocks[linked_block_count] = {};
    // Blocks stand three voxels apart, so button_1 is at x = 0, lamp at x = 6 and winch at x = 33.
    for (uint32_t i = 0; i < linked_block_count; ++i)
        blocks[i] = test_place_block(scene().components, body, linked_block_names[i], {int32_t(i) * 3, 4, 4});

    // Returns the node inside the block's definition, so that pointers can be compared with the
    // editor's link start. An unknown label records a failure and gives null, which the callers
    // below do not check, so a port in the table must exist.
    auto node_of = [&](const port& p) -> const component_logic_node_definition* {
        for (const component_logic_node_definition& node : blocks[p.block]->definition->logic_nodes)
            if (node.label == mm_string(p.label))
                return &node;
        ADD_FAILURE() << linked_block_names[p.block] << " has no " << p.label;
        return nullptr;
    };
    // Adds the node's offset to the block's position with no rotation, which fits blocks that are
    // placed unturned.
    auto voxel_of = [&](const port& p) {
        const mm_vec3_s32 at = blocks[p.block]->voxel_position;
        const mm_vec3_s32 offset = node_of(p)->position;
        return mm_vec3_s32{at.x + offset.x, at.y + offset.y, at.z + offset.z};
    };
    auto text_of = [&](const port& p) { return std::string(linked_block_names[p.block]) + "." + p.label; };
    // Writes a link as its type followed by the ports found at each end. An end where no port of
    // that type sits adds no name, so a link to a wrong voxel shows up as a difference in the
    // text.
    auto link_text = [&](const mm_vec3_s32& a, const mm_vec3_s32& b, int32_t type) {
        std::string out = std::to_string(type) + ":";
        for (const mm_vec3_s32& end : {a, b})
            for (uint32_t i = 0; i < linked_block_count; ++i)
                for (const component_logic_node_definition& node : blocks[i]->definition->logic_nodes)
                {
                    const port p{linked_block(i), node.label.c_str()};
                    const mm_vec3_s32 v = voxel_of(p);
                    // The type is compared as well as the voxel, so a port of another type in the
                    // same voxel is not named.
                    if (node.type == type && v.x == end.x && v.y == end.y && v.z == end.z)
                        out += " " + text_of(p);
                }
        return out;
    };

    const port b1_out{button_1, "Output"}, b2_out{button_2, "Output"}, b2_in{button_2, "Input"};
    const port b1_electric{button_1, "Electric"}, lamp_switch{lamp, "Switch"};
    const port torque_1{engine_1, "Torque"}, torque_2{engine_2, "Torque"}, fuel{engine_1, "Fuel"};
    const port pump_in{pump, "Fluid In"}, pump_electric{pump, "Electric"};
    const port rope_1{hook_1, "Rope"}, rope_2{hook_2, "Rope"};
    const port fluid_rope_1{fluid_hook_1, "Rope"}, fluid_rope_2{fluid_hook_2, "Rope"}, fluid_rope_3{fluid_hook_3, "Rope"};
    const port winch_rope{winch, "Rope"};

    struct gesture
    {
        const char* what;
        port start;
        port end;
        bool control;
        // The complete list expected after the gesture, in the vehicle's order, not just the link
        // that changed.
        std::vector<expected_link> links;
        // The start left for the next release, or none.
        const port* start_after;
    };
    // The links that many rows leave untouched, shared to keep the table short; the second list
    // adds the fluid link.
    const std::vector<expected_link> wired = {{b1_out, lamp_switch}, {b1_out, b2_in}};
    const std::vector<expected_link> wired_fluid = {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}};
    // The order of the rows is part of the test. The first adds a link to the lamp, the second
    // replaces it with one from the other button, and the third removes that and leaves an empty
    // list for the Control rows. A row added or moved changes what the later ones must expect.
    const gesture gestures[] = {
        {"an output to an input", b1_out, lamp_switch, false, {{b1_out, lamp_switch}}, nullptr},
        {"a second output replaces the first", b2_out, lamp_switch, false, {{b2_out, lamp_switch}}, nullptr},
        {"the same pair from the input removes it", lamp_switch, b2_out, false, {}, nullptr},
        {"from an input with Control: the start becomes the output", lamp_switch, b1_out, true,
         {{b1_out, lamp_switch}}, &b1_out},
        {"a further input from the kept output", b1_out, b2_in, true, wired, &b1_out},
        {"releasing on the start port drops it", b1_out, b1_out, false, wired, nullptr},
        {"two outputs are refused", b1_out, b2_out, false, wired, nullptr},
        {"ports of two types are refused", b1_out, torque_1, false, wired, nullptr},
        {"torque links either way", torque_1, torque_2, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {torque_1, torque_2}}, nullptr},
        {"torque toggles from the other end", torque_2, torque_1, false, wired, nullptr},
        {"fluid between two outputs", pump_in, fuel, false, wired_fluid, nullptr},
        {"electric links", pump_electric, b1_electric, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {pump_electric, b1_electric}}, nullptr},
        {"electric toggles back", b1_electric, pump_electric, false, wired_fluid, nullptr},
        {"plain hooks link", rope_1, rope_2, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {rope_1, rope_2}}, nullptr},
        {"plain hooks toggle", rope_1, rope_2, false, wired_fluid, nullptr},
        {"hooks of two kinds are refused", rope_1, fluid_rope_1, false, wired_fluid, nullptr},
        {"plain hooks link again", rope_1, rope_2, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {rope_1, rope_2}}, nullptr},
        // A winch takes any kind, and its kind counts: the plain hook's rope goes first.
        {"a winch takes the plain hook", rope_1, winch_rope, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {rope_1, winch_rope}}, nullptr},
        {"the winch pair again only removes", winch_rope, rope_1, false, wired_fluid, nullptr},
        {"typed hooks link", fluid_rope_1, fluid_rope_2, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {fluid_rope_1, fluid_rope_2}}, nullptr},
        {"a typed hook's rope goes first", fluid_rope_1, fluid_rope_3, false,
         {{b1_out, lamp_switch}, {b1_out, b2_in}, {pump_in, fuel}, {fluid_rope_1, fluid_rope_3}}, nullptr},
        {"the same typed pair only removes", fluid_rope_3, fluid_rope_1, false, wired_fluid, nullptr},
    };
    bool start_kept = false;
    for (const gesture& g : gestures)
    {
        // After a gesture that kept its start, the next one begins from it.
        if (!start_kept)
        {
            // Node and voxel are set together, as a port is identified by both: the node gives its
            // type and label, the voxel its place on the body.
            editor->link_start_node = node_of(g.start);
            editor->link_start_voxel = {voxel_of(g.start), &body};
        }
        // Set for each row, so that Control from an earlier gesture does not carry over.
        editor->control_down = g.control ? 1 : 0;
        editor->link_to_port(node_of(g.end), {voxel_of(g.end), &body});

        std::vector<std::string> got;
        for (const vehicle_link& link : vehicle().links)
            got.push_back(link_text(link.voxel_pos_0, link.voxel_pos_1, int32_t(link.type)));
        std::vector<std::string> want;
        for (const expected_link& link : g.links)
            want.push_back(link_text(voxel_of(link.a), voxel_of(link.b), node_of(link.a)->type));
        // Compares number, order and ends at once, so a refused gesture must leave the list
        // exactly as it was. The error check that follows picks its row by the text of what, so
        // renaming "electric links" means changing it there too.
        EXPECT_EQ(got, want) << g.what;
        // The button needs its electric port linked: the link's ends are told of it.
        EXPECT_EQ(blocks[button_1]->has_error(), std::string(g.what) != "electric links") << g.what;
        // Makes the next row start from the port the editor kept. After the Control row from the
        // lamp that is b1_out, although the drag began at lamp_switch.
        start_kept = g.start_after != nullptr;
        if (g.start_after == nullptr)
            EXPECT_EQ(editor->link_start_node, nullptr) << g.what;
        else
        {
            EXPECT_EQ(editor->link_start_node, node_of(*g.start_after)) << g.what;
            const mm_vec3_s32 v = voxel_of(*g.start_after);
            // The node pointer does not say which placed block it was picked on, so the voxel is
            // checked as well; the blocks differ in x.
            EXPECT_TRUE(editor->link_start_voxel.voxel_position.x == v.x && editor->link_start_voxel.voxel_position.z == v.z)
                << g.what;
        }
    }
}

}
