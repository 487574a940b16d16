#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"

#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The rig parts' panels on a real drawer, for the build's generated definitions.
class oil_rig_panel : public generated_block_panel_test
{
protected:
    // The block of the definition, and the texts of each row.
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

// Only the rack has a row of its own: "Spawn Drill Rod", bound to its setting.
TEST_F(oil_rig_panel, only_the_rack_offers_spawn_drill_rod)
{
    for (const char* name : {"oil_rig_drill_grabber", "oil_rig_drill_connector", "oil_rig_drill_driver",
                             "oil_rig_drill_swivel", "oil_rig_well_head", "oil_rig_end_hook"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rows_of(name).empty());
        EXPECT_FALSE(block->has_properties());
        builder.clear(ui.ctx);
    }
    const auto rows = rows_of("oil_rig_drill_storage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(panel_row_shows(rows[0], "#2381"));
    auto* rack = block->as_oil_rig();
    ASSERT_NE(rack, nullptr);
    auto* checkbox = dynamic_cast<c_ui_properties_element_checkbox*>(builder.rows.get(0));
    ASSERT_NE(checkbox, nullptr);
    EXPECT_EQ(checkbox->bound, &rack->spawn_rod);
    builder.clear(ui.ctx);
}

} // namespace
