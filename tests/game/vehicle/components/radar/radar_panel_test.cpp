#include "engine/ui/widgets/properties/c_ui_properties_element_slider_radar.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The radar's panel on a real drawer: the sweep and beam rows for the sweeping kinds, only
// the "Infrared" checkbox for the beacon locator.
class radar_panel : public generated_block_panel_test
{
protected:
    // Every text of the panel, row after row.
    std::vector<std::string> panel_of(const char* name)
    {
        radar = make_component<c_scene_vehicle_component_radar>(load_definition(name));
        EXPECT_NE(radar, nullptr);
        std::vector<std::string> texts;
        if (radar == nullptr)
            return texts;
        for (const std::vector<std::string>& row : panel_rows(*radar))
            texts.insert(texts.end(), row.begin(), row.end());
        return texts;
    }

    std::unique_ptr<c_scene_vehicle_component_radar> radar;
};

TEST_F(radar_panel, sweeping_radars_show_the_sweep_and_beam_rows)
{
    const std::vector<std::string> texts = panel_of("radar");
    for (const char* label : {"Sweep Mode", "Clockwise", "Sweep Speed", "Sweep Limit", "Pitch Angle", "FOV X", "FOV Y",
                              "Effective Range"})
        EXPECT_TRUE(panel_row_shows(texts, label)) << label;
    EXPECT_FALSE(panel_row_shows(texts, "#1749"));

    // "FOV X" is the opening about the sweep axis: it edits the field's y.
    c_ui_properties_element_slider_radar* fov = nullptr;
    for (uint32_t i = 0; i < builder.rows.size() && fov == nullptr; ++i)
        fov = dynamic_cast<c_ui_properties_element_slider_radar*>(builder.rows.get(i));
    ASSERT_NE(fov, nullptr);
    EXPECT_EQ(fov->fov_x, &radar->m_fov_y);
    EXPECT_EQ(fov->fov_y, &radar->m_fov_x);
    EXPECT_EQ(fov->range, 20000.0f);
    builder.clear(ui.ctx);
}

TEST_F(radar_panel, the_beacon_locator_shows_only_infrared)
{
    const std::vector<std::string> texts = panel_of("radar_advanced_awacs");
    EXPECT_TRUE(panel_row_shows(texts, "#1749"));
    for (const char* label : {"Sweep Mode", "Sweep Speed", "FOV X"})
        EXPECT_FALSE(panel_row_shows(texts, label)) << label;
    builder.clear(ui.ctx);
}

} // namespace
