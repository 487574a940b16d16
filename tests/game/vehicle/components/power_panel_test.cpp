#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/c_scene_vehicle_component_pump.h"
#include "game/vehicle/components/torque/c_scene_vehicle_component_torque.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The panels of the electric, shaft, pump and wheel blocks on a real drawer, for the build's
// generated definitions.
class power_panel : public generated_block_panel_test
{
protected:
    // The block of the definition, and the texts of each row (these blocks take no name, so
    // no name row comes first).
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        block = create_vehicle_component(load_definition(name), vehicle_voxel_address{}, 1);
        EXPECT_NE(block, nullptr);
        if (block == nullptr)
            return {};
        return panel_rows(*block);
    }

    std::unique_ptr<c_scene_vehicle_component_base> block;
};

TEST_F(power_panel, rows_by_kind)
{
    const struct
    {
        const char* name;
        bool has_properties;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"motor_small", false, {}},
        {"battery_small", true, {{"Charge Level", "100%"}}},
        {"electric_curcuit_breaker", true, {{"#1579", "#1156"}}},
        {"electric_relay", false, {}},
        {"torque_clutch", false, {}},
        {"torque_gearbox", true, {{"#1674", "1:1"}, {"#1675", "1:1"}}},
        {"torque_crank", true, {}},
        {"water_pump", true, {{"#1660", "100%"}}},
        {"wheel_small", true, {{"#1687", "100%"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto rows = rows_of(c.name);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->has_properties(), c.has_properties);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
        builder.clear(ui.ctx);
    }
}

// The gearbox's selectors offer the eight ratios in table order and write the one chosen.
TEST_F(power_panel, the_gearbox_ratio_selector_writes_the_ratio)
{
    rows_of("torque_gearbox");
    auto* gearbox = block->as_torque();
    ASSERT_NE(gearbox, nullptr);
    auto* row = dynamic_cast<c_ui_properties_element_selector<e_gear_ratio>*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->picker->values.size(), 8u);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(row->picker->values.get(uint32_t(i)), e_gear_ratio(i));
    row->picker->set_value(gear_ratio_2_1, true);
    frame();
    EXPECT_EQ(gearbox->gear_ratio_1, gear_ratio_2_1);
    builder.clear(ui.ctx);
}

} // namespace
