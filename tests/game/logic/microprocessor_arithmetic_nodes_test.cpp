/*
 * Drives logic nodes, picked by type number, through their group and compares the outputs with
 * worked values. The usual path is to set inputs by index, tick the rig once and read the outputs
 * by index; the link test instead builds a group by hand, to control node order and wiring. Nodes
 * that remember something (delta and memory) are ticked several times on one rig, then saved, read
 * back and copied. The design and state flags passed to the save helpers decide which fields
 * appear, so the expected XML differs between the two.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_clamp.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_constant_number.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_delta.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_equal.h"
#include "game/logic/nodes/control/c_microprocessor_component_memory.h"
#include "game/logic/nodes/control/c_microprocessor_component_threshold.h"
#include "game/logic/nodes/logical/c_microprocessor_component_logic_gates.h"

#include "support/microprocessor_node_files.h"
#include "support/microprocessor_node_rig.h"
#include "support/component_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// NaN matches NaN; otherwise the values and their signs agree (+0 is not -0).
bool same(double a, double b)
{
    // Handled first because NaN compares unequal to itself, so the plain comparison below would
    // reject a NaN that was expected.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// One row of the table: a node type, its inputs in slot order and the outputs expected after one
// tick. Expected values that a float cannot hold exactly are computed in float and then widened,
// as in double(1.0f / 2e-6f), because the comparison has no tolerance.
struct node_case
{
    uint32_t type;
    std::vector<double> inputs;
    std::vector<double> outputs;
};

} // namespace

TEST(microprocessor_arithmetic_nodes, compute_through_a_group_in_one_tick)
{
    // Divide (9) has a second output that is 1 when the divisor is refused, and the quotient is
    // then 0. The limit applies to the magnitude: -0.5 divides to -2, while -1e-6 is refused. The
    // remainder (38) takes the sign of the dividend, so -7 by 3 gives -1 and 7 by -3 gives 1.
    // Comparisons with a NaN on either side give 0.
    const std::vector<node_case> cases = {
        {6, {1.5, 2}, {3.5}},
        {7, {infinity, infinity}, {not_a_number}},
        {8, {3, -2}, {-6}},
        // Divide: the divisor must exceed the f32 nearest 1e-6.
        {9, {1, 1e-6}, {0, 1}},
        {9, {1, -1e-6}, {0, 1}},
        {9, {1, 2e-6}, {double(1.0f / 2e-6f), 0}},
        {9, {1, -0.5}, {-2, 0}},
        {9, {1, not_a_number}, {0, 1}},
        {38, {-7, 3}, {-1}},
        {38, {7, -3}, {1}},
        {38, {5.5, 2}, {1.5}},
        {38, {1, 0}, {0}},
        {38, {1, 1e-6}, {0}},
        {38, {1, not_a_number}, {0}},
        // Widened to double: the f32 remainder of 1e10 by 3 would be far off.
        {38, {1e10, 3}, {double(float(std::fmod(double(1e10f), 3.0)))}},
        {14, {-0.0}, {0.0}},
        {14, {-3.5}, {3.5}},
        {16, {}, {1}},
        {17, {2, 1}, {1}},
        {17, {1, 1}, {0}},
        {17, {not_a_number, 1}, {0}},
        {17, {1, not_a_number}, {0}},
        {18, {1, 2}, {1}},
        {18, {1, 1}, {0}},
        {18, {not_a_number, 1}, {0}},
        {18, {1, not_a_number}, {0}},
        // Clamp and threshold with the default window 0 to 1.
        {11, {-2}, {0}},
        {11, {0.25}, {0.25}},
        {11, {7}, {1}},
        {11, {not_a_number}, {0}},
        {12, {0}, {1}},
        {12, {1}, {1}},
        {12, {-0.001}, {0}},
        {12, {1.001}, {0}},
        {12, {not_a_number}, {0}},
        // Memory: set, reset, number. Reset wins.
        {13, {1, 1, 4}, {0}},
        {13, {1, 0, 4}, {4}},
        {15, {}, {0}},
        // Equal with the default epsilon 0.0001.
        {42, {1, 1.00005}, {1}},
        {42, {1, 1.0002}, {0}},
        {42, {not_a_number, not_a_number}, {0}},
    };
    for (const node_case& c : cases)
    {
        // A new rig per row keeps a stored number, such as that of the memory rows of type 13,
        // from leaking into the next case.
        microprocessor_node_rig rig(c.type);
        // The slot counts must match before slots are reached by index, so a mismatch ends the
        // test here.
        ASSERT_EQ(rig.node->inputs.size(), c.inputs.size()) << c.type;
        ASSERT_EQ(rig.node->outputs.size(), c.outputs.size()) << c.type;
        for (uint32_t k = 0; k < c.inputs.size(); ++k)
            rig.set(k, c.inputs[k]);
        rig.tick();
        for (uint32_t j = 0; j < c.outputs.size(); ++j)
        {
            const double got = rig.get(j);
            // EXPECT_EQ would accept -0 for +0 and could not match NaN. The row {14, {-0.0},
            // {0.0}} depends on the sign check.
            EXPECT_TRUE(same(got, c.outputs[j])) << "type " << c.type << " output " << j << ": " << got
                                                 << ", expected " << c.outputs[j] << " (inputs "
                                                 << (c.inputs.empty() ? not_a_number : c.inputs[0]) << ", ...)";
        }
    }
}

// One rig serves the four rows of a gate, so the result must follow from the present inputs and
// not from the row before.
TEST(microprocessor_arithmetic_nodes, gates_follow_their_truth_tables)
{
    // Type: output for (A, B) = (0, 0), (0, 1), (1, 0), (1, 1).
    const std::vector<std::pair<uint32_t, std::vector<double>>> tables = {
        {1, {0, 0, 0, 1}}, {2, {0, 1, 1, 1}}, {3, {0, 1, 1, 0}}, {4, {1, 1, 1, 0}}, {5, {1, 0, 0, 0}}};
    for (const auto& [type, expected] : tables)
    {
        microprocessor_node_rig rig(type);
        for (uint32_t row = 0; row < 4; ++row)
        {
            // The high bit of the row is A and the low bit is B. Row 2 is binary 10, so A = 1 and
            // B = 0, which picks expected[2].
            rig.set(0, row >> 1);
            rig.set(1, row & 1);
            rig.tick();
            EXPECT_EQ(rig.get(0), expected[row]) << "type " << type << " row " << row;
        }
    }
    // NOT has a single input, so it is checked apart from the two-input tables.
    microprocessor_node_rig not_gate(0);
    for (double a : {0.0, 1.0})
    {
        not_gate.set(0, a);
        not_gate.tick();
        EXPECT_EQ(not_gate.get(0), 1.0 - a);
    }
}

// Nodes read what other nodes put out in the previous tick, while the bridges pass values on
// within the tick. A chain therefore settles step by step, and the order of the node list must not
// change the result.
TEST(microprocessor_arithmetic_nodes, each_link_costs_a_tick_and_a_self_wired_not_alternates)
{
    // input bridge 100 -> NOT 1 -> NOT 2 -> NOT 3 -> output bridge 200.
    for (bool reversed : {false, true})
    {
        c_microprocessor_component_group root;
        std::vector<c_microprocessor_component_base*> chain;
        for (uint32_t i = 1; i <= 3; ++i)
        {
            c_microprocessor_component_base* n = create_microprocessor_node(0);
            n->id = i;
            // An input is wired by naming the id of its source: node 1 reads the bridge 100, node
            // 2 reads node 1 and node 3 reads node 2.
            n->inputs.get(0)->component_id = i == 1 ? 100 : i - 1;
            chain.push_back(n);
        }
        // Reversed, the list is 3, 2, 1. Evaluation that let a node see a value from the same tick
        // would give different results for the two orders.
        for (uint32_t i = 0; i < 3; ++i)
            root.nodes.push_back(chain[reversed ? 2 - i : i]);
        auto* in = static_cast<c_microprocessor_component_bridge_bool_input*>(create_microprocessor_bridge(0));
        in->id = 100;
        auto* out = static_cast<c_microprocessor_component_bridge_bool_output*>(create_microprocessor_bridge(1));
        out->id = 200;
        out->in1.component_id = 3;
        root.bridges.push_back(in);
        root.bridges.push_back(out);
        // A NOT reading its own output.
        c_microprocessor_component_base* self = create_microprocessor_node(0);
        self->id = 9;
        self->inputs.get(0)->component_id = 9;
        root.nodes.push_back(self);
        // Wires are given as ids, so the refresh comes after the nodes and bridges are in their
        // lists and before the first evaluation.
        root.refresh();

        // The input goes on at tick 4, when the chain has settled; three inversions answer
        // with off two ticks later.
        std::vector<bool> seen, alternating;
        // The outputs start off. At tick 0 the three NOTs read off and turn on, so the bridge
        // shows true; at tick 1 NOT 3 sees NOT 2 on and shows false; from tick 2 it settles at
        // true. The input of tick 4 turns NOT 1 off in that tick, NOT 2 on at tick 5 and NOT 3 off
        // at tick 6.
        for (int t = 0; t < 8; ++t)
        {
            in->in1.value = t >= 4;
            evaluate_microprocessor_group(root, nullptr);
            seen.push_back(out->out1.value);
            alternating.push_back(static_cast<c_microprocessor_component_not*>(self)->out1.value);
        }
        EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true, true, true, false, false}))
            << (reversed ? "reversed" : "in order");
        // Reading its own output of the tick before, the node flips on each evaluation, starting
        // from off.
        EXPECT_EQ(alternating, (std::vector<bool>{true, false, true, false, true, false, true, false}));
    }
}

TEST(microprocessor_arithmetic_nodes, delta_measures_the_change_per_tick_and_keeps_it_in_the_state)
{
    microprocessor_node_rig rig(35);
    std::vector<double> seen;
    // The first tick has no earlier value and gives 0 instead of 5. After that 7.5 - 5 = 2.5 and 7
    // - 7.5 = -0.5.
    for (double x : {5.0, 7.5, 7.0})
    {
        rig.set(0, x);
        rig.tick();
        seen.push_back(rig.get(0));
    }
    EXPECT_EQ(seen, (std::vector<double>{0.0, 2.5, -0.5}));
    // A group reset keeps the previous value.
    rig.root.reset_all();
    rig.set(0, 8.0);
    rig.tick();
    // 8 - 7 = 1 shows that the 7 survived the reset; a forgotten value would give 0, as on a first
    // tick.
    EXPECT_EQ(rig.get(0), 1.0);

    c_microprocessor_component_delta saved;
    saved.has_previous = true;
    saved.previous_value = 2.5f;
    const std::string state_xml = microprocessor_node_xml(saved, test_state_flags);
    // Both fields are needed: the number alone would not tell a remembered 0 from no value at all.
    EXPECT_EQ(state_xml, "<object vp=\"2.5\" ip=\"true\"/>");
    // Neither is design structure.
    EXPECT_EQ(microprocessor_node_xml(saved, test_design_flags), "<object/>");

    microprocessor_node_rig restored(35);
    microprocessor_node_read_xml(*restored.node, state_xml, test_state_flags);
    restored.set(0, 3.0);
    restored.tick();
    // The restored node continues from 2.5, so its first tick gives 3 - 2.5 = 0.5 rather than the
    // 0 of a new node.
    EXPECT_EQ(restored.get(0), 0.5);

    c_microprocessor_component_delta copy;
    microprocessor_node_binary_copy(saved, copy, test_design_flags | test_state_flags);
    EXPECT_TRUE(copy.has_previous);
    EXPECT_EQ(copy.previous_value, 2.5f);
}

TEST(microprocessor_arithmetic_nodes, settings_change_what_the_nodes_compute)
{
    microprocessor_node_rig clamp(11);
    // The bounds are given the wrong way round on purpose. The node still clamps to 1 to 5, so 0
    // becomes 1 and 7 becomes 5, and NaN goes to the lower bound.
    clamp.as<c_microprocessor_component_clamp>().min = c_editable_float::construct_from_value(5.0f);
    clamp.as<c_microprocessor_component_clamp>().max = c_editable_float::construct_from_value(1.0f);
    const std::pair<double, double> clamped[] = {{0, 1}, {7, 5}, {3, 3}, {not_a_number, 1}};
    for (auto [x, y] : clamped)
    {
        clamp.set(0, x);
        clamp.tick();
        EXPECT_EQ(clamp.get(0), y) << x;
    }

    microprocessor_node_rig threshold(12);
    threshold.as<c_microprocessor_component_threshold>().min = c_editable_float::construct_from_value(2.0f);
    threshold.as<c_microprocessor_component_threshold>().max = c_editable_float::construct_from_value(-2.0f);
    // Swapped bounds work here too, and both ends belong to the window: -2 and 2 are on, 2.5 is
    // off.
    for (auto [x, on] : {std::pair{-2.0, 1.0}, {2.0, 1.0}, {2.5, 0.0}})
    {
        threshold.set(0, x);
        threshold.tick();
        EXPECT_EQ(threshold.get(0), on) << x;
    }

    microprocessor_node_rig equal(42);
    equal.as<c_microprocessor_component_equal>().epsilon = c_editable_float::construct_from_value(0.0f);
    equal.set(0, 1.0);
    equal.set(1, 1.0);
    equal.tick();
    // The difference must be strictly below epsilon. Equal inputs differ by 0, and 0 < 0 is false.
    EXPECT_EQ(equal.get(0), 0.0) << "an epsilon of 0 is never met";

    microprocessor_node_rig constant(15);
    // Built from text, so this also covers parsing the typed number into the value that the node
    // puts out.
    constant.as<c_microprocessor_component_constant_number>().value = c_editable_float::construct_from_text(mm_string("-4.25"));
    constant.tick();
    EXPECT_EQ(constant.get(0), -4.25);
}

TEST(microprocessor_arithmetic_nodes, memory_register_holds_its_number_across_a_save)
{
    microprocessor_node_rig rig(13);
    auto& memory = rig.as<c_microprocessor_component_memory>();
    memory.reset_value = c_editable_float::construct_from_value(-1.0f);
    // Set, then neither: the stored number stays.
    rig.set(0, 1);
    rig.set(2, 6);
    rig.tick();
    // With set off, the number input moves to 9. Still reading 6 after three more ticks shows that
    // the output comes from the store and not from the input.
    rig.set(0, 0);
    rig.set(2, 9);
    for (int t = 0; t < 3; ++t)
        rig.tick();
    EXPECT_EQ(rig.get(0), 6.0);
    // The number input is still 9, so the three possible outcomes differ: 9 for set, 6 for hold
    // and -1 for reset.
    rig.set(0, 1);
    rig.set(1, 1);
    rig.tick();
    EXPECT_EQ(rig.get(0), -1.0) << "reset wins over set";

    // A design saved with a stored 3 carries it under any flags.
    c_microprocessor_component_memory saved;
    saved.stored = 3.0f;
    saved.reset_value = c_editable_float::construct_from_value(-1.0f);
    const std::string design = microprocessor_node_xml(saved, test_design_flags);
    // The reset value is a setting and appears with the design flags only, while the stored number
    // appears in both forms.
    EXPECT_EQ(design, "<object memory=\"3\"><r text=\"-1\" value=\"-1\"/></object>");
    EXPECT_EQ(microprocessor_node_xml(saved, test_state_flags), "<object memory=\"3\"/>");

    microprocessor_node_rig loaded(13);
    microprocessor_node_read_xml(*loaded.node, design, test_design_flags);
    auto& restored = loaded.as<c_microprocessor_component_memory>();
    // Initializing copies the stored number to the output, so readers see 3 before any tick has
    // run.
    loaded.root.initialize_all();
    EXPECT_EQ(restored.out1.value, 3.0f) << "on the output before the first update";
    loaded.root.reset_all();
    // The reset replaces the store with the reset value at once but leaves the output alone, hence
    // -1 and 3 side by side.
    EXPECT_EQ(restored.stored, -1.0f);
    EXPECT_EQ(restored.out1.value, 3.0f) << "a reset shows only at the next update";
    loaded.set(1, 1);
    loaded.tick();
    EXPECT_EQ(loaded.get(0), -1.0);

    c_microprocessor_component_memory copy;
    microprocessor_node_binary_copy(saved, copy, test_design_flags | test_state_flags);
    EXPECT_EQ(copy.stored, 3.0f);
    // The binary form has to carry both the typed text and its parsed value.
    EXPECT_EQ(copy.reset_value.text(), "-1");
    EXPECT_EQ(copy.reset_value.value, -1.0f);
}

TEST(microprocessor_arithmetic_nodes, settings_are_saved_as_typed_and_described_in_rows)
{
    c_microprocessor_component_clamp clamp;
    // A value of 0 is left out of the element while its text is still written, so min has no value
    // attribute and max has one.
    EXPECT_EQ(microprocessor_node_xml(clamp, test_design_flags),
              "<object><min text=\"0\"/><max text=\"1\" value=\"1\"/></object>");
    EXPECT_EQ(microprocessor_node_xml(clamp, test_state_flags), "<object/>")
        << "settings belong to the design";
    // An empty text with the value 0 leaves the element out.
    clamp.min = c_editable_float::construct_from_text(mm_string(""));
    clamp.max = c_editable_float::construct_from_text(mm_string("2.50"));
    // The text keeps its trailing zero, "2.50", beside the parsed 2.5.
    EXPECT_EQ(microprocessor_node_xml(clamp, test_design_flags),
              "<object><max text=\"2.50\" value=\"2.5\"/></object>");

    c_microprocessor_component_equal equal;
    equal.epsilon = c_editable_float::construct_from_text(mm_string("1e-3"));
    c_microprocessor_component_equal equal_copy;
    microprocessor_node_binary_copy(equal, equal_copy, test_design_flags);
    EXPECT_EQ(equal_copy.epsilon.text(), "1e-3");
    c_microprocessor_component_equal equal_xml;
    microprocessor_node_read_xml(equal_xml, microprocessor_node_xml(equal, test_design_flags),
                  test_design_flags);
    EXPECT_EQ(equal_xml.epsilon.value, 1e-3f);

    struct described
    {
        uint32_t type;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Rows are compared in order, labels and formatting included: two decimals for most settings,
    // six for epsilon. Type 6 has no settings and covers the empty case.
    const described table[] = {
        {11, {{"Min", "0.00"}, {"Max", "1.00"}}},
        {12, {{"Low", "0.00"}, {"High", "1.00"}}},
        {13, {{"Reset Value", "0.00"}}},
        {15, {{"Value", "0.00"}}},
        {42, {{"epsilon", "0.000100"}}},
        {6, {}},
    };
    for (const described& d : table)
    {
        // These nodes are not put into a group, so the test itself owns and frees them.
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(d.type));
        // A node reports properties exactly when it describes at least one row.
        EXPECT_EQ(node->has_properties(), !d.rows.empty()) << d.type;
        microprocessor_describe_rows rows;
        node->describe(rows);
        std::vector<std::pair<std::string, std::string>> got;
        for (const microprocessor_describe_row& row : rows)
            got.emplace_back(text_of(row.label), text_of(row.value));
        EXPECT_EQ(got, d.rows) << d.type;
    }
}
