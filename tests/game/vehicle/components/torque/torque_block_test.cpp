/*
 * Tests the torque blocks at three levels: the gear ratio table alone, single components updated
 * by hand, and a gearbox joined to a crank, a meter and a battery in a spawned vehicle. The
 * vehicle test writes inputs and charge straight into the components, ticks the world, then reads
 * back ratios, shaft speeds, charge and sounds. The last test passes a gearbox's saved state
 * through XML and bytes and back.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using torque = c_scene_vehicle_component_torque;
using electric = c_scene_vehicle_component_electric;

class torque_blocks : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"torque_clutch", "torque_gearbox", "torque_meter", "torque_crank", "battery_small"});
    }

    // A gearbox with a crank on its first side and a meter on its second, powered by a
    // battery: "Ratio Off" 2:1, "Ratio On" 1:-1.
    void spawn_gearbox()
    {
        torque* gearbox = add<torque>("torque_gearbox", {0, 0, 0});
        ASSERT_NE(gearbox, nullptr);
        // Both ratios are chosen before spawn(), so the first state a test reads after spawning
        // already holds them.
        gearbox->gear_ratio_1 = gear_ratio_2_1;
        gearbox->gear_ratio_2 = gear_ratio_reverse;
        // The crank's shaft end turned to face the gearbox's first side.
        torque* crank = add<torque>("torque_crank", {0, 0, 1});
        ASSERT_NE(crank, nullptr);
        // A half turn about y: x and z change sign and y stays, so a direction of (0, 0, 1)
        // becomes (0, 0, -1).
        const int32_t half_turn[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
        std::copy(std::begin(half_turn), std::end(half_turn), crank->rotation);
        // The meter past the gearbox's two cells along -z.
        add<torque>("torque_meter", {0, 0, -2});
        electric* cell = add<electric>("battery_small", {1, 0, 0});
        ASSERT_NE(cell, nullptr);
        // The gearbox draws the charge for a shift through this link, from the same cell whose
        // charge the test reads and drains.
        link({0, 0, 0}, {1, 0, 0}, logic_node_type_electric);
        spawn();
    }
};

TEST(gear_ratio, factors_and_labels_of_the_table)
{
    // A label a:b stands for the factor b / a, so "6:5" is 5/6, "5:2" is 0.4 and the reverse gear
    // "1:-1" is -1.
    const float factors[] = {-1.0f, 1.0f, 5.0f / 6.0f, 2.0f / 3.0f, 5.0f / 9.0f, 0.5f, 0.4f, 1.0f / 3.0f};
    const char* labels[] = {"1:-1", "1:1", "6:5", "3:2", "9:5", "2:1", "5:2", "3:1"};
    for (int32_t i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(gear_ratio_factor(i), factors[i]) << i;
        EXPECT_STREQ(gear_ratio_label(i), labels[i]);
    }
    // An index past either end of the table counts as a plain 1:1 factor.
    EXPECT_EQ(gear_ratio_factor(8), 1.0f);
    EXPECT_EQ(gear_ratio_factor(-1), 1.0f);
    EXPECT_STREQ(gear_ratio_label(8), "");
    // The jointed block's ratio comes from the same table.
    c_scene_vehicle_component_multibody joint;
    EXPECT_EQ(joint.gear_ratio, gear_ratio_6_5);
}

// A gearbox on real shafts: "2:1" gives 0.5 and 2.0 and the far shaft turns at half the
// crank's speed; shifting to "1:-1" costs one 0.001 draw and one gear sound; without charge
// it does not shift until charge returns.
TEST_F(torque_blocks, a_gearbox_sets_its_ratios_and_shifts_on_power)
{
    spawn_gearbox();
    torque* gearbox = at<torque>({0, 0, 0});
    torque* crank = at<torque>({0, 0, 1});
    torque* meter = at<torque>({0, 0, -2});
    electric* cell = at<electric>({1, 0, 0});
    ASSERT_NE(gearbox, nullptr);
    ASSERT_NE(crank, nullptr);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(gearbox->torque_1.island, nullptr);
    ASSERT_NE(gearbox->torque_2.island, nullptr);
    // Equal island pointers prove that the crank and the meter are joined to the gearbox side
    // meant for them. The speed comparison below rests on this.
    ASSERT_EQ(gearbox->torque_1.island, crank->torque_1.island);
    ASSERT_EQ(gearbox->torque_2.island, meter->torque_1.island);
    // The second side holds the reciprocal of the first: 0.5 against 2.0. For "1:-1" the
    // reciprocal is -1 again, which is why both sides read -1 after the shift.
    EXPECT_FLOAT_EQ(gearbox->torque_1.ratio, 0.5f);
    EXPECT_FLOAT_EQ(gearbox->torque_2.ratio, 2.0f);
    EXPECT_EQ(gearbox->torque_1.partner, &gearbox->torque_2);
    ASSERT_EQ(gearbox->gear_sounds.size(), 4u);
    for (const looped_sound_instance& sound : gearbox->gear_sounds)
        EXPECT_NE(sound.definition, nullptr);

    crank->set_input_value(true, {});
    // Long enough for the shafts to come up to speed together: at 60 ticks a second this is
    // fifteen seconds of cranking.
    tick(900);
    const float driven = gearbox->torque_1.island->speed;
    ASSERT_GT(driven, 0.1f);
    // With the crank side at 0.4, for example, the meter has to read about 0.2.
    EXPECT_NEAR(meter->number_output_1.value / driven, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(meter->number_output_1.value, meter->torque_1.island->speed);
    EXPECT_FLOAT_EQ(meter->number_output_2.value, meter->torque_1.island_mass);
    EXPECT_EQ(gearbox->torque_1.factor, 1.0f);

    // Counts the gear sounds that have left the idle state; it reads the live states, so it can be
    // called again after the shift.
    const auto started = [&] {
        uint32_t count = 0;
        for (const looped_sound_instance& sound : gearbox->gear_sounds)
            count += sound.state != looped_state_idle ? 1u : 0u;
        return count;
    };
    EXPECT_EQ(started(), 0u);
    const float before = cell->electric_a.charge;
    const uint32_t heard = world.sources.sound_sources.size();
    gearbox->switch_input.value = true;
    tick();
    EXPECT_EQ(world.sources.sound_sources.size(), heard + 1) << "the shift is heard once";
    EXPECT_FLOAT_EQ(gearbox->torque_1.ratio, -1.0f);
    EXPECT_FLOAT_EQ(gearbox->torque_2.ratio, -1.0f);
    // The drop is scaled by 100 before it is compared, so a draw of 0.001 is a fall of 0.00001 in
    // the charge value. The tolerance leaves room for the rounding of so small a difference.
    EXPECT_NEAR((before - cell->electric_a.charge) * 100.0f, 0.001f, 2e-5f);
    EXPECT_EQ(started(), 1u);
    const float after = cell->electric_a.charge;
    tick(3);
    EXPECT_FLOAT_EQ(cell->electric_a.charge, after) << "a held input shifts once";

    // The cell is emptied before the switch is turned, so the shift is asked for while there is
    // nothing to pay for it.
    cell->electric_a.charge = 0.0f;
    gearbox->switch_input.value = false;
    tick(2);
    EXPECT_FLOAT_EQ(gearbox->torque_1.ratio, -1.0f) << "no shift without charge";
    // The switch is not touched again here: the refused shift has to stay wanted and happen once
    // charge is back, not be lost with the change of input.
    cell->electric_a.charge = 1.0f;
    tick(2);
    EXPECT_FLOAT_EQ(gearbox->torque_1.ratio, 0.5f);
    EXPECT_FLOAT_EQ(gearbox->torque_2.ratio, 2.0f);

    gearbox->set_damage(2);
    tick();
    EXPECT_EQ(gearbox->torque_1.factor, 0.0f);
    EXPECT_EQ(gearbox->torque_2.factor, 0.0f);
}

// The clutch engages with the sixth power of its input, held fully only from a hundredth of
// supply; an EMP of 150 halves the supply.
TEST_F(torque_blocks, a_clutch_engages_by_its_input_and_supply)
{
    auto clutch = make_component<torque>(*definition("torque_clutch"));
    ASSERT_NE(clutch, nullptr);
    ASSERT_EQ(clutch->torque_1.partner, &clutch->torque_2);
    // The factor is input^6 times min(1, supply / 0.01) times (1 - emp / 300). Input 0.5 gives
    // 0.015625 at full supply; a supply of 0.005 halves that to 0.0078125. Full input at supply
    // 0.01 with a pulse of 150 gives 0.5, and a pulse of 300 leaves nothing.
    struct
    {
        float input, supply;
        uint32_t emp;
        float factor;
    } rows[] = {
        {0.5f, 1.0f, 0, 0.015625f},    {1.0f, 1.0f, 0, 1.0f},       {0.5f, 0.005f, 0, 0.0078125f},
        {1.0f, 0.01f, 150, 0.5f},      {1.0f, 1.0f, 300, 0.0f},     {0.0f, 1.0f, 0, 0.0f},
    };
    vehicle_component_update_args none;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.factor);
        clutch->number_input.value = row.input;
        // The clutch stands alone, outside a vehicle, so the test writes its supply and pulse
        // itself before the update.
        clutch->electric_port.island_charge = row.supply;
        clutch->electric_port.emp = row.emp;
        clutch->update(none);
        EXPECT_FLOAT_EQ(clutch->torque_1.factor, row.factor);
        EXPECT_FLOAT_EQ(clutch->torque_2.factor, row.factor);
    }
    // The supply is still 1.0 from the last row, and the table showed that full input under a
    // pulse of 300 gives 0. The setting alone turns that into 1.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    clutch->number_input.value = 1.0f;
    clutch->electric_port.emp = 300;
    clutch->update(none);
    EXPECT_FLOAT_EQ(clutch->torque_1.factor, 1.0f) << "infinite batteries ignore the pulse";

    // Damage wins over the setting, which is still on: one point of it opens both sides.
    clutch->set_damage(1);
    clutch->update(none);
    EXPECT_EQ(clutch->torque_1.factor, 0.0f);
    EXPECT_EQ(clutch->torque_2.factor, 0.0f);
}

// A held crank settles at 0.9 turns per second and clicks once per turn; let go, its speed
// falls by 0.9 a tick once the grip has eased off.
TEST_F(torque_blocks, a_held_crank_settles_and_clicks_once_per_turn)
{
    auto crank = make_component<torque>(*definition("torque_crank"));
    ASSERT_NE(crank, nullptr);
    // Sounds and pool come before the first update because the clicks are counted through the
    // sound the crank holds.
    crank->assign_sounds(sounds, file_system);
    crank->attach_runtime(&pool);
    EXPECT_TRUE(crank->accepts_input_at({}));
    crank->set_input_value(true, {});
    vehicle_component_update_args none;
    uint32_t clicks = 0;
    uint32_t wraps = 0;
    float turns = 0.0f;
    const c_audio_positional_sound* last = nullptr;
    for (int i = 0; i < 600; ++i)
    {
        const float phase = crank->crank_phase;
        crank->update(none);
        // The speed is in turns per second, so a tick adds a sixtieth of it: 0.015 of a turn at
        // the settled 0.9.
        turns += crank->crank_speed / 60.0f;
        // The phase grows while the crank turns, so a lower value than before the update means a
        // full turn was completed.
        wraps += crank->crank_phase < phase ? 1u : 0u;
        // A changed sound pointer marks a new click. The comparison starts from null, so the first
        // click is counted too.
        if (crank->crank_sound.get() != last)
        {
            last = crank->crank_sound.get();
            ++clicks;
        }
    }
    EXPECT_NEAR(crank->crank_speed, 0.9f, 1e-4f);
    // The cast drops the unfinished turn: 8.6 turns in total would mean 8 wraps.
    EXPECT_EQ(wraps, uint32_t(turns));
    EXPECT_EQ(clicks, wraps);
    EXPECT_GT(clicks, 5u);

    crank->clear_input();
    // While the grip is still easing off the speed does not yet fall by a fixed factor, so the
    // ratio is measured on one further tick after these 70.
    for (int i = 0; i < 70; ++i)
        crank->update(none);
    const float speed = crank->crank_speed;
    crank->update(none);
    EXPECT_FLOAT_EQ(crank->crank_speed, speed * 0.9f);
    crank->detach_runtime();
}

// One state has to survive both saved forms, and a byte record that ends early has to be refused.
TEST_F(torque_blocks, saved_keys_round_trip_and_cut_records_fail)
{
    auto read = make_component<torque>(*definition("torque_gearbox"));
    // An empty element leaves the defaults in place, and they differ between the two ratios.
    ASSERT_TRUE(read_component_xml(*read, "<c/>", test_all_flags));
    EXPECT_EQ(read->gear_ratio_1, gear_ratio_1_1);
    EXPECT_EQ(read->gear_ratio_2, gear_ratio_2_1) << "a file without the key holds 2:1";

    auto written = make_component<torque>(*definition("torque_gearbox"));
    // These values differ from the defaults checked above, so a ratio lost on the way would show.
    written->gear_ratio_1 = gear_ratio_3_1;
    written->gear_ratio_2 = gear_ratio_reverse;
    written->number_input.value = 0.25f;
    written->switch_input.value = true;
    written->number_output_2.value = 3.5f;
    written->torque_1.ratio = -1.0f;
    written->torque_2.mass = 4.0f;
    written->electric_port.emp = 9;
    written->input_interactive = true;
    const std::string xml = component_xml(*written, test_all_flags);
    auto from_xml = make_component<torque>(*definition("torque_gearbox"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->gear_ratio_1, gear_ratio_3_1);
    EXPECT_TRUE(from_xml->input_interactive);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<torque>(*definition("torque_gearbox"));
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    // The state has gone from XML to a component, to bytes, to another component and back to XML,
    // so one string comparison covers both formats.
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    // Tries the lengths from 0 up to one byte short of the whole record. All must fail, so the
    // reader may not treat a missing tail as optional. A fresh component is used for each length
    // so that a partial read cannot carry over.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make_component<torque>(*definition("torque_gearbox"));
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

} // namespace
