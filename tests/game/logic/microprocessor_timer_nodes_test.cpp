#include "game/logic/nodes/control/c_microprocessor_component_blinker.h"
#include "game/logic/nodes/control/c_microprocessor_component_capacitor.h"
#include "game/logic/nodes/control/c_microprocessor_component_timers.h"
#include "game/logic/nodes/control/c_microprocessor_component_up_down.h"
#include "game/logic/nodes/logical/c_microprocessor_component_pulse.h"

#include "support/microprocessor_node_rig_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

template <class T>
T& as(microprocessor_node_rig& rig)
{
    return *static_cast<T*>(rig.node);
}

// One tick of a timer: its enable and reset inputs and the output expected
// after it.
struct timer_step
{
    bool enable;
    bool reset;
    bool out;
};

template <class timer_t>
void count_ticks(c_microprocessor_component_base& node)
{
    static_cast<timer_t&>(node).time_unit = timer_t::time_unit_ticks;
}

// A timer in ticks with the duration, run through the steps.
void run_timer(uint32_t type, float duration, const std::vector<timer_step>& steps)
{
    microprocessor_node_rig rig(type);
    ASSERT_NE(rig.node, nullptr);
    if (type == 49)
        count_ticks<c_microprocessor_component_ton>(*rig.node);
    if (type == 50)
        count_ticks<c_microprocessor_component_tof>(*rig.node);
    if (type == 51)
        count_ticks<c_microprocessor_component_rto>(*rig.node);
    if (type == 52)
        count_ticks<c_microprocessor_component_rtf>(*rig.node);
    rig.set(1, duration);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        rig.set(0, steps[i].enable);
        if (rig.node->inputs.size() > 2)
            rig.set(2, steps[i].reset);
        rig.tick();
        EXPECT_EQ(out_bool(rig), steps[i].out) << "type " << type << " duration " << duration << " tick " << i;
    }
}

} // namespace

TEST(microprocessor_timer_nodes, timers_in_ticks)
{
    // TON of 3: on at the third enabled tick, off with the enable.
    run_timer(49, 3.0f, {{1, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 0}, {1, 0, 0}});
    // TOF of 2: on for the first enabled tick only, again after the enable
    // cycles.
    run_timer(50, 2.0f, {{1, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}});
    // RTO of 4 paused half-way keeps its time and completes two enabled ticks
    // later.
    run_timer(51, 4.0f, {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}});
    // RTO with "Reset" held with the enable: the time is cleared after every
    // tick, so only a duration one increment reaches completes.
    run_timer(51, 2.0f, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}});
    run_timer(51, 1.0f, {{1, 1, 1}, {1, 1, 1}, {0, 1, 0}});
    // RTF of 3: on while timing, kept time across the pause, cleared by "Reset".
    run_timer(52, 3.0f, {{1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 1}});
    // A duration that is not a number never completes; a negative one at once.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    run_timer(49, nan, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    run_timer(50, nan, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}});
    run_timer(49, -1.0f, {{1, 0, 1}, {1, 0, 1}});
}

TEST(microprocessor_timer_nodes, a_completed_ton_stays_on_when_its_duration_is_raised)
{
    microprocessor_node_rig rig(49);
    as<c_microprocessor_component_ton>(rig).time_unit = c_microprocessor_component_ton::time_unit_ticks;
    rig.set(0, true);
    rig.set(1, 1.0f);
    rig.tick();
    ASSERT_TRUE(out_bool(rig));
    rig.set(1, 10.0f);
    for (int i = 0; i < 3; ++i)
    {
        rig.tick();
        EXPECT_TRUE(out_bool(rig));
    }
}

TEST(microprocessor_timer_nodes, up_down_counter)
{
    struct step
    {
        bool up, down, reset;
        float out;
    };
    struct scenario
    {
        const char* name;
        float reset_value, increment;
        bool clamp;
        float min, max;
        std::vector<step> steps;
    };
    const scenario scenarios[] = {
        // The first tick starts from the reset value, with or without a count on
        // top.
        {"idle first tick", 5, 1, false, 0, 0, {{0, 0, 0, 5}, {0, 0, 0, 5}}},
        {"up held first tick", 5, 1, false, 0, 0, {{1, 0, 0, 6}, {1, 0, 0, 7}}},
        // Up wins over down, reset over both.
        {"both held", 0, 2, false, 0, 0, {{1, 1, 0, 2}, {1, 1, 0, 4}, {0, 1, 0, 2}, {1, 1, 1, 0}}},
        // min 10 and max 0 clamp to 0 to 10.
        {"clamped",
         3,
         4,
         true,
         10,
         0,
         {{1, 0, 0, 7}, {1, 0, 0, 10}, {1, 0, 0, 10}, {0, 1, 0, 6}, {0, 1, 0, 2}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
    };
    for (const scenario& s : scenarios)
    {
        microprocessor_node_rig rig(37);
        auto& counter = as<c_microprocessor_component_up_down>(rig);
        counter.reset_value = c_editable_float::construct_from_value(s.reset_value);
        counter.increment = c_editable_float::construct_from_value(s.increment);
        counter.mode = s.clamp ? c_microprocessor_component_up_down::mode_enabled
                               : c_microprocessor_component_up_down::mode_disabled;
        counter.min = c_editable_float::construct_from_value(s.min);
        counter.max = c_editable_float::construct_from_value(s.max);
        for (size_t i = 0; i < s.steps.size(); ++i)
        {
            rig.set(0, s.steps[i].up);
            rig.set(1, s.steps[i].down);
            rig.set(2, s.steps[i].reset);
            rig.tick();
            EXPECT_EQ(out_f32(rig), s.steps[i].out) << s.name << " tick " << i;
        }
    }
}

TEST(microprocessor_timer_nodes, pulse_in_each_mode)
{
    // The input is already on in the first tick (the previous input starts off);
    // the last two changes come in consecutive ticks.
    const std::string input = "110010";
    struct row
    {
        int32_t mode;
        const char* pulses;
    };
    const row rows[] = {{1, "100010"}, {0, "001001"}, {2, "101011"}, {7, "000000"}};
    for (const row& r : rows)
    {
        microprocessor_node_rig rig(48);
        as<c_microprocessor_component_pulse>(rig).mode = c_microprocessor_component_pulse::e_mode(r.mode);
        std::string seen;
        for (char c : input)
        {
            rig.set(0, c == '1');
            rig.tick();
            seen += out_bool(rig) ? '1' : '0';
        }
        EXPECT_EQ(seen, r.pulses) << "mode " << r.mode;
    }
    // A new pulse node is in "Off -> On".
    microprocessor_node_rig rig(48);
    EXPECT_EQ(as<c_microprocessor_component_pulse>(rig).mode, c_microprocessor_component_pulse::mode_off_to_on);
}

namespace
{
// The output over `ticks` ticks with the input on throughout, as '1' and '0'.
std::string run_held(microprocessor_node_rig& rig, int ticks)
{
    std::string seen;
    rig.set(0, true);
    for (int i = 0; i < ticks; ++i)
    {
        rig.tick();
        seen += out_bool(rig) ? '1' : '0';
    }
    return seen;
}

} // namespace

TEST(microprocessor_timer_nodes, blinker_phases)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct row
    {
        float on, off;
        int ticks;
        std::string expected;
    };
    const row rows[] = {
        {1.0f, 1.0f, 121, std::string(60, '1') + std::string(60, '0') + "1"},
        {1.0f / 60.0f, 1.0f / 60.0f, 6, "101010"},
        {0.05f, 0.0f, 4, "1111"},
        // Durations only a file can hold: negative and NaN count as 0 ticks, one
        // beyond the u32 range as the largest count.
        {-1.0f, 1.0f / 60.0f, 3, "000"},
        {nan, nan, 3, "000"},
        {1.0f / 30.0f, nan, 3, "111"},
        {1e30f, 1e30f, 3, "111"},
        {-1.0f, -1.0f, 3, "000"},
    };
    for (const row& r : rows)
    {
        microprocessor_node_rig rig(27);
        auto& blinker = as<c_microprocessor_component_blinker>(rig);
        blinker.on_duration = r.on;
        blinker.off_duration = r.off;
        EXPECT_EQ(run_held(rig, r.ticks), r.expected) << r.on << " / " << r.off;
        // Switching off restarts the cycle with its on phase.
        rig.set(0, false);
        rig.tick();
        EXPECT_FALSE(out_bool(rig));
        EXPECT_EQ(blinker.counter, 0u);
    }
}

TEST(microprocessor_timer_nodes, capacitor_charges_and_discharges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct row
    {
        float charge, discharge;
        std::string input, output;
    };
    const row rows[] = {
        // 0 and 0: the output follows the input in the same tick.
        {0.0f, 0.0f, "0110100", "0110100"},
        // 2 ticks each: on at the third tick of input, off at the third without
        // it; an
        // interruption restarts the count.
        {2.0f / 60.0f, 2.0f / 60.0f, "1101110001", "0000011100"},
        // Negative and NaN times are 0 ticks.
        {-1.0f, nan, "0110", "0110"},
    };
    for (const row& r : rows)
    {
        microprocessor_node_rig rig(26);
        auto& capacitor = as<c_microprocessor_component_capacitor>(rig);
        capacitor.charge_time = r.charge;
        capacitor.discharge_time = r.discharge;
        std::string seen;
        for (char c : r.input)
        {
            rig.set(0, c == '1');
            rig.tick();
            seen += out_bool(rig) ? '1' : '0';
        }
        EXPECT_EQ(seen, r.output) << r.charge << " / " << r.discharge;
    }

    // The default second of charge: on at the 61st tick.
    microprocessor_node_rig rig(26);
    EXPECT_EQ(run_held(rig, 61), std::string(60, '0') + "1");
}

TEST(microprocessor_timer_nodes, a_capacitor_whose_charge_time_drops_below_its_count_waits_for_the_input_to_cycle)
{
    microprocessor_node_rig rig(26);
    auto& capacitor = as<c_microprocessor_component_capacitor>(rig);
    EXPECT_EQ(run_held(rig, 30), std::string(30, '0'));
    capacitor.charge_time = 10.0f / 60.0f;
    EXPECT_EQ(run_held(rig, 200), std::string(200, '0'));
    rig.set(0, false);
    rig.tick();
    EXPECT_EQ(run_held(rig, 11), std::string(10, '0') + "1");
}

TEST(microprocessor_timer_nodes, a_half_run_node_read_back_resumes_exactly)
{
    // A running RTO, up/down counter, blinker and capacitor are copied through
    // their design and state documents in both forms; then both copies tick on
    // side by side.
    for (int32_t format : {mm_document_xml, mm_document_binary})
    {
        for (uint32_t type : {51u, 37u, 27u, 26u, 48u})
        {
            microprocessor_node_rig rig(type);
            if (type == 51)
            {
                as<c_microprocessor_component_rto>(rig).time_unit = c_microprocessor_component_rto::time_unit_seconds;
                rig.set(1, 0.5f);
            }
            if (type == 37)
            {
                auto& counter = as<c_microprocessor_component_up_down>(rig);
                counter.increment = c_editable_float::construct_from_text(mm_string("0.25 per tick"));
                counter.reset_value = c_editable_float::construct_from_value(-3.0f);
            }
            if (type == 27)
                as<c_microprocessor_component_blinker>(rig).on_duration = 0.3f;
            if (type == 48)
                as<c_microprocessor_component_pulse>(rig).mode = c_microprocessor_component_pulse::mode_always;
            auto feed = [](microprocessor_node_rig& r, int tick) {
                r.set(0, tick % 23 < 17);
                if (r.node->get_type() == 51)
                    r.set(2, false);
            };
            for (int i = 0; i < 16; ++i)
            {
                feed(rig, i);
                rig.tick();
            }

            microprocessor_node_rig copy(type);
            ASSERT_TRUE(microprocessor_rig_copy(rig, copy, format)) << type;
            ASSERT_EQ(copy.node->get_type(), type);
            if (type == 51)
                copy.set(1, 0.5f);
            // Settings came with the design.
            if (type == 37)
            {
                EXPECT_STREQ(as<c_microprocessor_component_up_down>(copy).increment.c_str(), "0.25 per tick");
            }
            for (int i = 16; i < 80; ++i)
            {
                feed(rig, i);
                feed(copy, i);
                rig.tick();
                copy.tick();
                if (type == 37)
                {
                    ASSERT_EQ(out_f32(copy), out_f32(rig)) << "type " << type << " tick " << i;
                }
                else
                {
                    ASSERT_EQ(out_bool(copy), out_bool(rig)) << "type " << type << " tick " << i;
                }
            }
        }
    }
}

TEST(microprocessor_timer_nodes, settings_at_their_defaults_are_left_out_of_xml)
{
    microprocessor_node_rig rig(49);
    const std::string xml = microprocessor_rig_write(rig.root, mm_document_xml, 5);
    EXPECT_EQ(xml.find(" u="), std::string::npos) << xml;
    EXPECT_EQ(xml.find(" t="), std::string::npos) << xml;
    auto& timer = as<c_microprocessor_component_ton>(rig);
    timer.time_unit = c_microprocessor_component_ton::time_unit_ticks;
    timer.t = 2.0f;
    const std::string changed = microprocessor_rig_write(rig.root, mm_document_xml, 5);
    EXPECT_NE(changed.find("u=\"1\""), std::string::npos) << changed;
    EXPECT_NE(changed.find("t=\"2\""), std::string::npos) << changed;
}
