/*
 * Drives a number junction and switchboxes for numbers, composites, video and audio through a test
 * rig: inputs are set by index, one tick runs the node, and the outputs are read back. The on/off
 * input that selects comes after the value inputs, and its effect is expected in the same tick.
 * Apart from the composite case, the selector changes on a live rig, so a value left over from the
 * previous tick would fail the checks.
 */
#include "game/logic/nodes/control/c_microprocessor_component_numerical_junction.h"
#include "game/logic/nodes/control/c_microprocessor_component_switchbox.h"

#include "support/microprocessor_node_files.h"
#include "support/microprocessor_node_rig.h"
#include "support/component_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Builds a ramp that rises by 1 per sample: first -1000 with count 240 ends at -761. These are
// whole numbers a float holds exactly, so blocks can be compared with plain equality.
c_vehicle_logic_data_audio samples_counting_from(float first, uint32_t count)
{
    c_vehicle_logic_data_audio audio;
    audio.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        audio.samples[i] = first + float(i);
    audio.level = first;
    return audio;
}

} // namespace

TEST(microprocessor_switch_nodes, a_junction_sends_its_number_down_one_path)
{
    microprocessor_node_rig rig(21);
    rig.set(0, 7.5);
    std::vector<std::pair<double, double>> seen;
    // Each path is chosen twice, so both outputs have to fall back to 0 after carrying 7.5.
    for (bool on : {true, false, true, false})
    {
        rig.set(1, on);
        rig.tick();
        seen.emplace_back(rig.get(0), rig.get(1));
    }
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{7.5, 0}, {0, 7.5}, {7.5, 0}, {0, 7.5}}));

    // Both outputs come back from a state save.
    c_microprocessor_component_numerical_junction saved;
    // Two different values of opposite sign, so swapped fields can't pass the checks below.
    saved.out1.value = 2.0f;
    saved.out2.value = -3.0f;
    const std::string state_xml = microprocessor_node_xml(saved, test_state_flags);
    EXPECT_EQ(state_xml, "<object><out1 v=\"2\"/><out2 v=\"-3\"/></object>");
    c_microprocessor_component_numerical_junction restored;
    microprocessor_node_read_xml(restored, state_xml, test_state_flags);
    EXPECT_EQ(restored.out1.value, 2.0f);
    EXPECT_EQ(restored.out2.value, -3.0f);
    c_microprocessor_component_numerical_junction copy;
    microprocessor_node_binary_copy(saved, copy, test_design_flags | test_state_flags);
    EXPECT_EQ(copy.out1.value, 2.0f);
    EXPECT_EQ(copy.out2.value, -3.0f);
}

TEST(microprocessor_switch_nodes, a_switchbox_passes_its_own_first_input_even_unwired)
{
    // The {0} leaves input 0 without a wire. With the selector on, the output must be 0 and not
    // fall back to the 4.0 on input 1.
    microprocessor_node_rig numbers(22, {0});
    numbers.set(1, 4.0);
    numbers.set(2, 1);
    numbers.tick();
    EXPECT_EQ(numbers.get(0), 0.0) << "the unwired first input, not the second";
    numbers.set(2, 0);
    numbers.tick();
    EXPECT_EQ(numbers.get(0), 4.0);

    // Composite: the whole value of the chosen input, nothing of the other.
    microprocessor_node_rig composites(53);
    auto& first = composites.in_value<c_vehicle_logic_data_composite>(0);
    auto& second = composites.in_value<c_vehicle_logic_data_composite>(1);
    // A mixed bit pattern against all ones, and 0 to 31 against -1, so bits merged in or values
    // taken from the second input would show.
    first.bools = 0x12345678u;
    second.bools = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < 32; ++i)
    {
        first.values[i] = float(i);
        second.values[i] = -1.0f;
    }
    composites.set(2, 1);
    composites.tick();
    const auto& out = composites.out_value<c_vehicle_logic_data_composite>(0);
    EXPECT_EQ(out.bools, 0x12345678u);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(out.values[i], float(i)) << i;

    microprocessor_node_rig video(57);
    video.in_value<c_vehicle_logic_data_video>(1).camera_vehicle_id = 8;
    video.in_value<c_vehicle_logic_data_video>(1).script_count = 2;
    // Input 2 has not been set yet and the second input is expected to pass, so an unset selector
    // counts as off.
    video.tick();
    EXPECT_EQ(video.out_value<c_vehicle_logic_data_video>(0).camera_vehicle_id, 8u);
    EXPECT_EQ(video.out_value<c_vehicle_logic_data_video>(0).script_count, 2u);
    // Nothing was written to the first input, so the 8 from the last tick must give way to 0.
    video.set(2, 1);
    video.tick();
    EXPECT_EQ(video.out_value<c_vehicle_logic_data_video>(0).camera_vehicle_id, 0u);
}

TEST(microprocessor_switch_nodes, an_audio_switchbox_copies_blocks_of_either_length_exactly)
{
    microprocessor_node_rig rig(59);
    rig.in_value<c_vehicle_logic_data_audio>(0) = samples_counting_from(1.0f, 480);
    rig.in_value<c_vehicle_logic_data_audio>(1) = samples_counting_from(-1000.0f, 240);
    // The lengths run 480, 240, 240, 480, which covers a shrink, a repeat and a growth of the same
    // output block.
    for (bool on : {true, false, false, true})
    {
        rig.set(2, on);
        rig.tick();
        const c_vehicle_logic_data_audio expected = samples_counting_from(on ? 1.0f : -1000.0f, on ? 480 : 240);
        const auto& out = rig.out_value<c_vehicle_logic_data_audio>(0);
        // A mismatch has to end the test here, because the loop below runs to out.count and uses
        // it to index the expected block.
        ASSERT_EQ(out.count, expected.count);
        EXPECT_EQ(out.level, expected.level);
        for (uint32_t i = 0; i < out.count; ++i)
            ASSERT_EQ(out.samples[i], expected.samples[i]) << i;
    }
}
