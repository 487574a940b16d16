#include "game/logic/nodes/control/c_microprocessor_component_pid_controller.h"
#include "game/logic/nodes/logical/c_microprocessor_component_latch.h"

#include "support/microprocessor_node_rig_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Runs a two-input node over pairs of inputs ("10" is first on, second off) and
// gives the outputs after each tick as "Q/NOT Q" pairs.
std::string run_pairs(uint32_t type, const std::vector<std::string>& inputs)
{
    microprocessor_node_rig rig(type);
    std::string seen;
    for (const std::string& in : inputs)
    {
        rig.set(0, in[0] == '1');
        rig.set(1, in[1] == '1');
        rig.tick();
        seen += out_bool(rig, 0) ? '1' : '0';
        seen += out_bool(rig, 1) ? '1' : '0';
        seen += ' ';
    }
    return seen;
}

} // namespace

TEST(microprocessor_latch_nodes, latches_act_on_changes_of_their_inputs)
{
    // SR: both coming on together is off (reset wins); reset dropping while set
    // stays on sets Q in that tick.
    EXPECT_EQ(run_pairs(24, {"00", "11", "11", "10", "00", "01", "00"}), "01 01 01 10 10 01 01 ");
    // JK: both held toggles once, on the tick the second came on; J held with K
    // pulsed toggles when K comes and sets again when it goes.
    EXPECT_EQ(run_pairs(25, {"10", "11", "11", "11", "00", "11", "10", "01", "00"}), "10 01 01 01 01 10 10 01 01 ");
    EXPECT_EQ(run_pairs(25, {"10", "11", "10"}), "10 01 10 ");

    // "NOT Output" is off until the first tick.
    for (uint32_t type : {24u, 25u})
    {
        microprocessor_node_rig rig(type);
        EXPECT_FALSE(out_bool(rig, 1));
        rig.tick();
        EXPECT_TRUE(out_bool(rig, 1));
    }
}

TEST(microprocessor_latch_nodes, a_latch_restored_on_keeps_its_state_until_an_input_changes)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        microprocessor_node_rig rig(24);
        rig.set(0, true);
        rig.tick();
        rig.set(0, false);
        rig.tick();
        ASSERT_TRUE(out_bool(rig, 0));
        microprocessor_node_rig copy(24);
        ASSERT_TRUE(microprocessor_rig_copy(rig, copy, format));
        copy.tick();
        EXPECT_TRUE(out_bool(copy, 0));
        copy.set(1, true);
        copy.tick();
        EXPECT_FALSE(out_bool(copy, 0));
    }
}

TEST(microprocessor_latch_nodes, push_to_toggle_toggles_once_per_rising_edge)
{
    microprocessor_node_rig rig(28);
    // Already on in the first tick: that is a rising edge.
    const std::string input = "1110110";
    const std::string state = "1111000";
    std::string seen;
    for (char c : input)
    {
        rig.set(0, c == '1');
        rig.tick();
        seen += out_bool(rig) ? '1' : '0';
    }
    EXPECT_EQ(seen, state);
}

TEST(microprocessor_latch_nodes, pid_controllers_per_tick)
{
    struct step
    {
        bool active;
        float setpoint, process;
        float out;
    };
    struct scenario
    {
        const char* name;
        float kp, ki, kd;
        std::vector<step> steps;
    };
    const scenario scenarios[] = {
        {"proportional", 1, 0, 0, {{1, 5, 2, 3}, {1, 5, 2, 3}}},
        // The integral restarts after one inactive tick.
        {"integral", 0, 1, 0, {{1, 1, 0, 1}, {1, 1, 0, 2}, {1, 1, 0, 3}, {0, 1, 0, 0}, {1, 1, 0, 1}, {1, 1, 0, 2}}},
        // No derivative on the first active tick.
        {"derivative", 0, 0, 1, {{1, 0, 0, 0}, {1, 2, 0, 2}, {1, 2, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}}},
        {"all three", 2, 0.5f, 3, {{1, 4, 1, 7.5f}, {1, 3, 1, 3.5f}}},
    };
    for (const scenario& s : scenarios)
    {
        microprocessor_node_rig basic(23);
        auto& pid = *static_cast<c_microprocessor_component_pid_controller*>(basic.node);
        pid.kp = c_editable_float::construct_from_value(s.kp);
        pid.ki = c_editable_float::construct_from_value(s.ki);
        pid.kd = c_editable_float::construct_from_value(s.kd);
        // The advanced one takes the same gains on its inputs.
        microprocessor_node_rig advanced(39);
        advanced.set(2, s.kp);
        advanced.set(3, s.ki);
        advanced.set(4, s.kd);
        for (size_t i = 0; i < s.steps.size(); ++i)
        {
            const step& st = s.steps[i];
            basic.set(0, st.setpoint);
            basic.set(1, st.process);
            basic.set(2, st.active);
            advanced.set(0, st.setpoint);
            advanced.set(1, st.process);
            advanced.set(5, st.active);
            basic.tick();
            advanced.tick();
            EXPECT_EQ(out_f32(basic), st.out) << s.name << " tick " << i;
            EXPECT_EQ(out_f32(advanced), st.out) << s.name << " tick " << i;
        }
    }
}

TEST(microprocessor_latch_nodes, a_pid_read_back_mid_run_continues_its_integral_and_derivative)
{
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        microprocessor_node_rig rig(23);
        auto& pid = *static_cast<c_microprocessor_component_pid_controller*>(rig.node);
        pid.kp = c_editable_float::construct_from_text(mm_string("0.5"));
        pid.ki = c_editable_float::construct_from_text(mm_string("0.125"));
        pid.kd = c_editable_float::construct_from_text(mm_string("2"));
        rig.set(2, true);
        for (int i = 0; i < 5; ++i)
        {
            rig.set(0, float(i * i));
            rig.tick();
        }
        microprocessor_node_rig copy(23);
        ASSERT_TRUE(microprocessor_rig_copy(rig, copy, format));
        for (int i = 5; i < 10; ++i)
        {
            rig.set(0, float(i * i));
            copy.set(0, float(i * i));
            rig.tick();
            copy.tick();
            EXPECT_EQ(out_f32(copy), out_f32(rig)) << i;
        }
    }
}
