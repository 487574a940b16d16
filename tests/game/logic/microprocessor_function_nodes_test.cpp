/*
 * Runs the formula nodes in a small rig: a test stores a formula, sets inputs, calls initialize to
 * take the formula up, then ticks and reads the output. Types 10, 45 and 36 give numbers from
 * three, one and eight inputs; 46 and 47 give on/off from four and eight. Several tests write -1
 * straight into an output as a marker, which survives a tick only if the node did not evaluate.
 * The save tests pass a design through XML or binary, and a restored node has to be initialized
 * before it evaluates again.
 */
#include "game/logic/nodes/arithmetic/c_microprocessor_component_functions.h"

#include "support/microprocessor_node_rig_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

// The cast is unchecked, so T must be the class that belongs to the type number the rig was made
// with.
template <class T>
T& as(microprocessor_node_rig& rig)
{
    return *static_cast<T*>(rig.node);
}

// Each class declares its own expression member, so the type number picks the cast. The result is
// a reference, and tests assign the formula through it. Type 47 takes the default branch, so a
// further type needs its own case before it can be used here.
mm_string& expression_of(microprocessor_node_rig& rig)
{
    switch (rig.node->get_type())
    {
    case 10:
        return as<c_microprocessor_component_function>(rig).expression;
    case 45:
        return as<c_microprocessor_component_function_1_input>(rig).expression;
    case 36:
        return as<c_microprocessor_component_function_8_inputs>(rig).expression;
    case 46:
        return as<c_microprocessor_component_function_bool_4_inputs>(rig).expression;
    default:
        return as<c_microprocessor_component_function_bool_8_inputs>(rig).expression;
    }
}

} // namespace

TEST(microprocessor_function_nodes, three_inputs_evaluate_at_start_and_then_only_on_a_change)
{
    microprocessor_node_rig rig(10);
    auto& f = as<c_microprocessor_component_function>(rig);
    f.expression = mm_string("(x+y)*z");
    rig.set(0, 1.0f);
    rig.set(1, 2.0f);
    rig.set(2, 3.0f);
    // The node's inputs latch in the first tick; initialize evaluates what they
    // hold.
    f.in[0].value = 1.0f;
    f.in[1].value = 2.0f;
    f.in[2].value = 3.0f;
    f.initialize();
    EXPECT_TRUE(f.valid);
    // (1+2)*3 = 9, already present before any tick.
    EXPECT_EQ(out_f32(rig), 9.0f);

    // Unchanged inputs do not evaluate: a value written over the output stays.
    rig.tick();
    EXPECT_EQ(out_f32(rig), 9.0f);
    // The formula cannot give -1 for these inputs, so finding it after the tick proves that
    // nothing was evaluated.
    f.out1.value = -1.0f;
    rig.tick();
    EXPECT_EQ(out_f32(rig), -1.0f);
    // Only z changes, from 3 to 4, which is enough: (1+2)*4 = 12.
    rig.set(2, 4.0f);
    rig.tick();
    EXPECT_EQ(out_f32(rig), 12.0f);
    // NaN counts as a change on every tick.
    rig.set(0, std::numeric_limits<float>::quiet_NaN());
    // This tick stores NaN as the previous input. NaN is unequal even to itself, so the next tick
    // sees a change again and overwrites the marker.
    rig.tick();
    f.out1.value = -1.0f;
    rig.tick();
    EXPECT_NE(out_f32(rig), -1.0f);
}

TEST(microprocessor_function_nodes, one_input_starts_from_x_zero_and_evaluates_every_tick)
{
    microprocessor_node_rig rig(45);
    auto& f = as<c_microprocessor_component_function_1_input>(rig);
    f.expression = mm_string("x * 2");
    rig.set(0, 5.0f);
    f.in[0].value = 5.0f;
    f.initialize();
    EXPECT_TRUE(f.valid);
    // The latched input already holds 5, yet the start evaluates with x = 0, giving 0*2 = 0. The
    // three-input node, by contrast, starts from its latched inputs.
    EXPECT_EQ(out_f32(rig), 0.0f);
    rig.tick();
    EXPECT_EQ(out_f32(rig), 10.0f);
    // x stays 5, so the return to 10 shows that this type does not wait for a change.
    f.out1.value = -1.0f;
    rig.tick();
    EXPECT_EQ(out_f32(rig), 10.0f);

    // An edit takes effect at the next start only.
    f.expression = mm_string("x+1");
    rig.tick();
    // Still 5*2 from the old formula; after the restart it is 5+1 = 6.
    EXPECT_EQ(out_f32(rig), 10.0f);
    f.initialize();
    rig.tick();
    EXPECT_EQ(out_f32(rig), 6.0f);
}

TEST(microprocessor_function_nodes, an_invalid_formula_keeps_the_output)
{
    // Empty, malformed, an unknown name, and too few arguments (which fails only
    // the trial run with every variable 0).
    for (const char* text : {"", "x+", "foo(x)", "max(x)", "((x)"})
    {
        // Only the types with a number output are listed, because the output is cast to the f32
        // kind below.
        for (uint32_t type : {10u, 45u, 36u})
        {
            microprocessor_node_rig rig(type);
            // As restored from a save.
            static_cast<c_microprocessor_logic_node_output_f32*>(rig.node->outputs.get(0))->value = 7.0f;
            expression_of(rig) = mm_string(text);
            rig.node->initialize();
            rig.set(0, 3.0f);
            rig.tick();
            // The changed input and the second tick give the node two chances to overwrite the 7,
            // and it must take neither.
            rig.tick();
            EXPECT_EQ(out_f32(rig), 7.0f) << "'" << text << "' type " << type;
        }
    }
}

TEST(microprocessor_function_nodes, on_off_formulas)
{
    struct row
    {
        uint32_t type;
        const char* text;
        const char* inputs; // x, y, z, w, a, b, c, d as '1' and '0'
        bool out;
    };
    // Inputs go by position: in "00001001" the ones are a (index 4) and d (index 7), so d&a is on
    // and d&!a is off.
    const row rows[] = {
        {46, "x&!y", "10", true},  {46, "x&!y", "11", false},     {46, "x&!y", "00", false},
        {46, "x|w", "0001", true}, {47, "d&a", "00001001", true}, {47, "d&!a", "00001001", false},
        {47, "true", "", true},
    };
    for (const row& r : rows)
    {
        microprocessor_node_rig rig(r.type);
        // Stops at the end of the text, so inputs beyond its length are left as the rig made them.
        for (size_t i = 0; r.inputs[i] != 0; ++i)
            rig.set(uint32_t(i), r.inputs[i] == '1');
        expression_of(rig) = mm_string(r.text);
        rig.node->initialize();
        for (int tick = 0; tick < 2; ++tick)
        {
            rig.tick();
            EXPECT_EQ(out_bool(rig), r.out) << r.text << " " << r.inputs << " tick " << tick;
        }
    }
}

TEST(microprocessor_function_nodes, eight_inputs_name_all_variables)
{
    microprocessor_node_rig rig(36);
    auto& f = as<c_microprocessor_component_function_8_inputs>(rig);
    // The weights are distinct powers of two that add up to 255. A variable that read as 0 would
    // show by its weight: without c the result would be 191.
    f.expression = mm_string("x+2*y+4*z+8*w+16*a+32*b+64*c+128*d");
    for (uint32_t i = 0; i < 8; ++i)
        rig.set(i, 1.0f);
    f.initialize();
    rig.tick();
    EXPECT_EQ(out_f32(rig), 255.0f);
}

TEST(microprocessor_function_nodes, a_saved_three_input_node_waits_for_an_input_to_differ_from_its_last)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        microprocessor_node_rig rig(10);
        auto& f = as<c_microprocessor_component_function>(rig);
        f.expression = mm_string("x*y+z");
        f.initialize();
        // Set after the start, so it is the tick that sees the change and evaluates 2*3+1 = 7.
        rig.set(0, 2.0f);
        rig.set(1, 3.0f);
        rig.set(2, 1.0f);
        rig.tick();
        ASSERT_EQ(out_f32(rig), 7.0f);

        microprocessor_node_rig copy(10);
        ASSERT_TRUE(microprocessor_rig_copy(rig, copy, format));
        auto& g = as<c_microprocessor_component_function>(copy);
        EXPECT_STREQ(g.expression.c_str(), "x*y+z");
        // The previous inputs are saved with the node, but the valid flag is not: the copy has no
        // usable formula until initialize runs.
        EXPECT_EQ(g.p1, 2.0f);
        EXPECT_FALSE(g.valid);
        g.initialize();
        // The start evaluates once; then the same inputs do not.
        EXPECT_EQ(out_f32(copy), 7.0f);
        g.out1.value = -1.0f;
        copy.tick();
        EXPECT_EQ(out_f32(copy), -1.0f);
        // Only y is set on the copy. 2*4+1 = 9 comes out only if x and z were carried over by the
        // save.
        copy.set(1, 4.0f);
        copy.tick();
        EXPECT_EQ(out_f32(copy), 9.0f);
    }
}

TEST(microprocessor_function_nodes, a_three_input_node_without_saved_inputs_reads_them_as_zero)
{
    microprocessor_node_rig rig(10);
    auto& f = as<c_microprocessor_component_function>(rig);
    // The largest finite float as the starting value makes an ordinary first input, 0 included,
    // differ from it.
    EXPECT_EQ(f.p1, 3.4028235e38f);
    microprocessor_node_rig copy(10);
    // A new node's previous inputs are written; dropping them from the text
    // leaves zeros.
    std::string state =
        microprocessor_rig_write(rig.root, mm_document_xml, vehicle_serialise_context::flag_runtime_state);
    for (const char* key : {"p1=", "p2=", "p3="})
    {
        const size_t at = state.find(key);
        ASSERT_NE(at, std::string::npos) << state;
        // Renames the attribute and keeps its value, so the reader no longer finds the key it
        // looks for.
        state.replace(at, 2, "q");
    }
    const std::string design =
        microprocessor_rig_write(rig.root, mm_document_xml, vehicle_serialise_context::flag_structure);
    // The structure goes first because run-time state is read into nodes that already exist.
    ASSERT_TRUE(microprocessor_rig_read(design, copy.root, mm_document_xml, vehicle_serialise_context::flag_structure));
    ASSERT_TRUE(
        microprocessor_rig_read(state, copy.root, mm_document_xml, vehicle_serialise_context::flag_runtime_state));
    // Fetched from the list, since reading the structure makes new nodes.
    auto& g = *static_cast<c_microprocessor_component_function*>(copy.root.nodes.get(0));
    EXPECT_EQ(g.p1, 0.0f);
    EXPECT_EQ(g.p3, 0.0f);
}

// A saved design's formula is read in any letter case: the stored text keeps the case the
// player typed, and the start lowers it before the formula filter, which would drop "X".
TEST(microprocessor_function_nodes, a_saved_design_reads_upper_case_letters_as_their_variables)
{
    struct row
    {
        uint32_t type;
        const char* text;
        const char* inputs; // for on/off types '1' and '0'; number types take the digit
        float out;          // on/off types: 1 for on
    };
    // In "10000008" x is 1 and d is 8, so X+D gives 9.
    const row rows[] = {
        {10, "X+y", "34", 7.0f},   {45, "2*X", "5", 10.0f},  {36, "X+D", "10000008", 9.0f},
        {46, "X&!Y", "10", 1.0f}, {47, "TRUE", "", 1.0f},
    };
    for (int32_t format : {mm_document_xml, mm_document_binary})
        for (const row& r : rows)
        {
            SCOPED_TRACE(testing::Message() << r.text << " type " << r.type << " format " << format);
            microprocessor_node_rig rig(r.type);
            expression_of(rig) = mm_string(r.text);
            microprocessor_node_rig copy(r.type);
            ASSERT_TRUE(microprocessor_rig_copy(rig, copy, format));
            // The save must not change the letter case; lowering happens at the start, on the way
            // to the parser.
            EXPECT_STREQ(expression_of(copy).c_str(), r.text);
            for (size_t i = 0; r.inputs[i] != 0; ++i)
                copy.set(uint32_t(i), double(r.inputs[i] - '0'));
            copy.node->initialize();
            copy.tick();
            copy.tick();
            const bool on_off = r.type == 46 || r.type == 47;
            // On/off results are turned into 1 or 0 so that one float column serves both kinds of
            // node.
            EXPECT_EQ(on_off ? (out_bool(copy) ? 1.0f : 0.0f) : out_f32(copy), r.out);
        }
}
