/*
 * Checks what the settings of timer, counter, pulse, blinker, capacitor, PID and function nodes
 * look like to a user, in two forms. The fixture tests fill one shared builder from a node, then
 * look rows up by position and check their type, label and the address of the field they edit. The
 * last test needs no UI: it asks each node to describe itself, formats the result and compares the
 * whole text. Expected row numbers are the order in which a node adds its rows, so reordering a
 * panel means changing them here.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_infix_expression.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/arithmetic/c_microprocessor_component_functions.h"
#include "game/logic/nodes/control/c_microprocessor_component_blinker.h"
#include "game/logic/nodes/control/c_microprocessor_component_capacitor.h"
#include "game/logic/nodes/control/c_microprocessor_component_pid_controller.h"
#include "game/logic/nodes/control/c_microprocessor_component_timers.h"
#include "game/logic/nodes/control/c_microprocessor_component_up_down.h"
#include "game/logic/nodes/logical/c_microprocessor_component_pulse.h"
#include "game/logic/nodes/logical/c_microprocessor_component_push_to_toggle.h"

#include "support/document_text.h"
#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A property builder with its drawer on a UI root that lays texts out, without GL, as the
// editor holds one.
class microprocessor_timer_function_panels : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        // Comes after the base SetUp, since the drawer is created on the UI root that the base
        // fixture owns.
        builder.create_drawer(ui);
    }

    // The node's rows, built afresh.
    void populate(c_microprocessor_component_base& node)
    {
        // The builder is shared by all nodes of a test; without the clear, row 0 would still
        // belong to the node shown before.
        builder.clear(ui.ctx);
        // In a helper, a failed ASSERT leaves only the helper, not the calling test.
        ASSERT_TRUE(node.has_properties());
        node.populate_properties(ui.ctx, builder);
    }

    // Gives null both for an index past the end and for a row of another type, so callers check
    // the pointer before they use it.
    template <class row_t>
    row_t* row(uint32_t index)
    {
        if (index >= builder.rows.size())
            return nullptr;
        return dynamic_cast<row_t*>(builder.rows.get(index));
    }

    // A selector row's label, its options as "value:label" and the selected
    // option.
    template <class T>
    void expect_selector(uint32_t index, const char* label, const std::vector<std::string>& options, T selected,
                         T* bound)
    {
        // T is the node's own enum type, so a selector built for another node's units gives null
        // here even if its options read the same.
        auto* selector = row<c_ui_properties_element_selector<T>>(index);
        ASSERT_NE(selector, nullptr) << label;
        EXPECT_EQ(text_of(selector->label), label);
        // Compares addresses, not values: the row has to edit this very field, and an equal value
        // elsewhere would not do.
        EXPECT_EQ(selector->bound, bound);
        std::vector<std::string> seen;
        for (uint32_t i = 0; i < selector->picker->values.size(); ++i)
            seen.push_back(std::to_string(int32_t(selector->picker->values.get(i))) + ":" +
                           text_of(selector->picker->labels.get(i)->text));
        EXPECT_EQ(seen, options) << label;
        EXPECT_EQ(selector->picker->get_value(), selected) << label;
    }

    // The bound address tells apart fields with equal contents, such as two gains that both start
    // at 0.
    void expect_text_float(uint32_t index, const char* label, c_editable_float* bound)
    {
        auto* r = row<c_ui_properties_element_text_float>(index);
        ASSERT_NE(r, nullptr) << label;
        EXPECT_EQ(text_of(r->label), label);
        EXPECT_EQ(r->bound, bound);
    }

    // Only the label, range and field differ between the time sliders; the format, the 0.1 step
    // and the scale of 1 are required of each one.
    void expect_slider(uint32_t index, const char* label, float min, float max, float* bound)
    {
        auto* r = row<c_ui_properties_element_slider>(index);
        ASSERT_NE(r, nullptr) << label;
        EXPECT_EQ(text_of(r->label), label);
        EXPECT_EQ(text_of(r->format), "%1.1f sec");
        EXPECT_FLOAT_EQ(r->min, min);
        EXPECT_FLOAT_EQ(r->max, max);
        EXPECT_FLOAT_EQ(r->step, 0.1f);
        EXPECT_FLOAT_EQ(r->scale, 1.0f);
        EXPECT_EQ(r->bound, bound);
    }

    c_ui_properties_builder builder;
};

} // namespace

TEST_F(microprocessor_timer_function_panels, timers_pick_their_unit_with_a_selector_of_their_own_type)
{
    c_microprocessor_component_ton ton;
    // Starts from ticks so that picking index 0, Seconds, makes a change that can be seen after
    // the commit.
    ton.time_unit = c_microprocessor_component_ton::time_unit_ticks;
    populate(ton);
    ASSERT_EQ(builder.rows.size(), 1u);
    expect_selector(0, "Units", {"0:Seconds", "1:Ticks"}, c_microprocessor_component_ton::time_unit_ticks,
                    &ton.time_unit);
    // The panel writes the picked unit back.
    row<c_ui_properties_element_selector<c_microprocessor_component_ton::e_time_unit>>(0)->picker->set_index(0);
    // The picked index is expected in the node's field once the rows are committed, so the check
    // follows this call.
    builder.commit_all(platform, ui.ctx, nullptr);
    EXPECT_EQ(ton.time_unit, c_microprocessor_component_ton::time_unit_seconds);

    // Left untouched, so this also pins seconds as the starting unit.
    c_microprocessor_component_rtf rtf;
    populate(rtf);
    expect_selector(0, "Units", {"0:Seconds", "1:Ticks"}, c_microprocessor_component_rtf::time_unit_seconds,
                    &rtf.time_unit);
}

TEST_F(microprocessor_timer_function_panels, counter_pulse_blinker_and_capacitor_rows)
{
    c_microprocessor_component_up_down counter;
    counter.mode = c_microprocessor_component_up_down::mode_enabled;
    populate(counter);
    ASSERT_EQ(builder.rows.size(), 5u);
    expect_text_float(0, "Increment", &counter.increment);
    expect_text_float(1, "Reset Value", &counter.reset_value);
    expect_selector(2, "Clamp", {"0:Disabled", "1:Enabled"}, c_microprocessor_component_up_down::mode_enabled,
                    &counter.mode);
    expect_text_float(3, "Min", &counter.min);
    expect_text_float(4, "Max", &counter.max);

    c_microprocessor_component_pulse pulse;
    pulse.mode = c_microprocessor_component_pulse::mode_always;
    populate(pulse);
    ASSERT_EQ(builder.rows.size(), 1u);
    // The options are in display order, which is not the order of their values: index 0 holds
    // value 1. An index can't stand in for a mode here.
    expect_selector(0, "Mode", {"1:Off -> On", "0:On -> Off", "2:Always"},
                    c_microprocessor_component_pulse::mode_always, &pulse.mode);

    c_microprocessor_component_blinker blinker;
    populate(blinker);
    ASSERT_EQ(builder.rows.size(), 2u);
    // Blink durations start at 0.1, while the capacitor times below may go down to 0.
    expect_slider(0, "Blink On Duration", 0.1f, 5.0f, &blinker.on_duration);
    expect_slider(1, "Blink Off Duration", 0.1f, 5.0f, &blinker.off_duration);

    c_microprocessor_component_capacitor capacitor;
    populate(capacitor);
    ASSERT_EQ(builder.rows.size(), 2u);
    expect_slider(0, "Charge Time", 0.0f, 10.0f, &capacitor.charge_time);
    expect_slider(1, "Discharge Time", 0.0f, 10.0f, &capacitor.discharge_time);
}

TEST_F(microprocessor_timer_function_panels, pid_gains_and_function_formulas)
{
    c_microprocessor_component_pid_controller pid;
    populate(pid);
    ASSERT_EQ(builder.rows.size(), 3u);
    expect_text_float(0, "Proportional Gain", &pid.kp);
    expect_text_float(1, "Integral Gain", &pid.ki);
    expect_text_float(2, "Derivative Gain", &pid.kd);

    c_microprocessor_component_function f3;
    populate(f3);
    auto* numeric = row<c_ui_properties_element_text_infix_expression>(0);
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->bound, &f3.expression);
    // The cast in row() would also accept a derived type, so this rules out the on/off variant for
    // a numeric function.
    EXPECT_EQ(dynamic_cast<c_ui_properties_element_text_infix_expression_bool*>(numeric), nullptr);

    c_microprocessor_component_function_bool_8_inputs b8;
    populate(b8);
    auto* on_off = row<c_ui_properties_element_text_infix_expression_bool>(0);
    ASSERT_NE(on_off, nullptr);
    EXPECT_EQ(on_off->bound, &b8.expression);

    // The latches, the toggle and the advanced controller have no panel.
    for (uint32_t type : {24u, 25u, 28u, 39u})
    {
        // The factory returns a raw pointer; the unique_ptr frees each node at the end of its
        // pass.
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(type));
        EXPECT_FALSE(node->has_properties()) << type;
    }
}

TEST(microprocessor_timer_function_describe, settings_under_the_node_name)
{
    c_microprocessor_component_tof tof;
    c_microprocessor_component_rto rto;
    rto.time_unit = c_microprocessor_component_rto::time_unit_ticks;
    // Clamping stays disabled, so its text ends at the clamp line and has no range.
    c_microprocessor_component_up_down plain;
    c_microprocessor_component_up_down clamped;
    clamped.mode = c_microprocessor_component_up_down::mode_enabled;
    // The max stays at 0, and the expected range reads "10.00 - 0.00": the limits are printed as
    // stored, not sorted.
    clamped.min = c_editable_float::construct_from_value(10.0f);
    clamped.increment = c_editable_float::construct_from_value(0.5f);
    // The middle element keeps its default mode, which has to read "off -> on".
    c_microprocessor_component_pulse pulses[3];
    pulses[0].mode = c_microprocessor_component_pulse::mode_on_to_off;
    // 9 matches none of the three modes, and the text expected for it is "always".
    pulses[2].mode = c_microprocessor_component_pulse::e_mode(9);
    c_microprocessor_component_blinker blinker;
    // 0.25 lies halfway between two one-decimal values and is exact in binary, so it prints as
    // 0.2, not 0.3.
    blinker.on_duration = 0.25f;
    c_microprocessor_component_capacitor capacitor;
    // The charge time is not set, so its line shows the default of 1.0 sec.
    capacitor.discharge_time = 2.0f;
    c_microprocessor_component_pid_controller pid;
    // Gains print with six decimals, 1.500000, where the counter's numbers print with two.
    pid.kp = c_editable_float::construct_from_value(1.5f);
    c_microprocessor_component_function_bool_4_inputs f;
    f.expression = mm_string("x&!y");
    c_microprocessor_component_push_to_toggle toggle;

    // Points at the nodes declared above, which outlive the table.
    struct row
    {
        c_microprocessor_component_base* node;
        const char* text;
    };
    const row rows[] = {
        {&tof, "<0>units: <1>seconds"},
        {&rto, "<0>units: <1>ticks"},
        {&plain, "<0>increment: <1>1.00\n<0>reset value: <1>0.00\n<0>clamp: <1>Disabled"},
        {&clamped, "<0>increment: <1>0.50\n<0>reset value: <1>0.00\n<0>clamp: "
                   "<1>Enabled\n<0>Range: <1>10.00 - 0.00"},
        {&pulses[0], "<0>mode: <1>on -> off"},
        {&pulses[1], "<0>mode: <1>off -> on"},
        {&pulses[2], "<0>mode: <1>always"},
        {&blinker, "<0>On: <1>0.2 sec\n<0>Off: <1>1.0 sec"},
        {&capacitor, "<0>Charge: <1>1.0 sec\n<0>Discharge: <1>2.0 sec"},
        {&pid, "<0>P: <1>1.500000\n<0>I: <1>0.000000\n<0>D: <1>0.000000"},
        {&f, "<0>expression: <1>x&!y"},
        {&toggle, ""},
    };
    for (const row& r : rows)
    {
        // A new list for each node, so lines from the one before can't end up in its text.
        microprocessor_describe_rows described;
        r.node->describe(described);
        mm_string formatted;
        microprocessor_describe_rows_format(described, formatted);
        // Compares the full text, line breaks included, so an extra, lost or reordered line fails;
        // the node type in the message tells which entry it was.
        EXPECT_EQ(text_of(formatted), r.text) << r.node->get_type();
    }
}
