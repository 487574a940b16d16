#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The indicator's panel on a real drawer, for indicators of the build's generated definitions.
class indicator_panel : public generated_block_panel_test
{
protected:
    // The texts of each row; the block is kept for the caller to look at.
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        block = make_component<c_scene_vehicle_component_indicator>(load_definition(name));
        EXPECT_NE(block, nullptr);
        if (block == nullptr)
            return {};
        std::vector<std::vector<std::string>> rows = panel_rows(*block);
        builder.clear(ui.ctx);
        return rows;
    }

    std::unique_ptr<c_scene_vehicle_component_indicator> block;
};

TEST_F(indicator_panel, rows_by_kind)
{
    const struct
    {
        const char* name;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"indicator", {}},
        {"dial", {{"#1581"}, {"#1582"}}},
        {"digital_display", {{"#1622", "000.00"}}},
        {"gauge_display", {{"#1581"}, {"#1582"}}},
        {"beacon", {{"#1749"}}},
        {"buzzer", {{"#1624", "#1625"}, {"#1631", "100%"}, {"#1633", "100%"}, {"#1635"}}},
        {"siren", {{"#1633", "100%"}, {"#1635"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto rows = rows_of(c.name);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
    }
    // The siren's preview plays its own sound.
    rows_of("siren");
    EXPECT_STREQ(block->preview_sound_path.c_str(), "audio/fx4/siren.ogg");
}

} // namespace
