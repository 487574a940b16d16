/*
 * Builds rocket and gyro blocks from generated definitions, opens their panels and compares the
 * rows shown with the expected label ids and percentages. The rows are collected by a template on
 * the block type, because the two kinds are different classes, and the table's flag picks which
 * one to make.
 */
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The rocket sections' and the gyro's panels on a real drawer (they have no name row).
class rocket_gyro_panel : public generated_block_panel_test
{
protected:
    template <class block_t>
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        auto block = make_component<block_t>(load_definition(name));
        // A fatal assertion cannot be used in a function that returns a value. The empty result
        // makes the caller's row count check stop the case instead.
        EXPECT_NE(block, nullptr);
        if (block == nullptr)
            return {};
        std::vector<std::vector<std::string>> rows = panel_rows(*block);
        // Clears the drawn panel while the block still exists, so the next case starts without
        // these rows.
        builder.clear(ui.ctx);
        return rows;
    }
};

TEST_F(rocket_gyro_panel, sliders_by_kind)
{
    const struct
    {
        const char* name;
        bool gyro;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"solid_rocket_nozzle_small", false, {{"#1748", "100%"}, {"#2161", "100%"}}},
        {"solid_rocket_small_fins", false, {{"#2034", "100%"}}},
        {"gyro", true, {{"#1620", "1%"}, {"#1621", "100%"}, {"#1632", "100%"}, {"#1633", "100%"}, {"#1634", "100%"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto rows = c.gyro ? rows_of<c_scene_vehicle_component_gyro>(c.name)
                                 : rows_of<c_scene_vehicle_component_solid_rocket>(c.name);
        // Fatal, because the loop below indexes the expected rows by the position of the shown
        // ones.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
    }
    // The rows above are matched by text id; these two lines tie the first and last gyro ids to
    // real wording.
    EXPECT_EQ(text_of(localisation_get_text(1620)), "Min Throttle");
    EXPECT_EQ(text_of(localisation_get_text(1634)), "Yaw");
}

} // namespace
