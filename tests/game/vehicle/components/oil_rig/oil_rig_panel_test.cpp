#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/app/services/c_localisation_table.h"
#include "game/vehicle/components/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "engine/ui/widgets/c_ui_properties_element_checkbox.h"

#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The rig parts' panels on a real drawer, for the build's generated definitions.
class oil_rig_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        block = create_vehicle_component(*definition, vehicle_voxel_address{}, 1);
        std::vector<std::vector<std::string>> rows;
        EXPECT_NE(block, nullptr);
        if (block == nullptr)
            return rows;
        builder.clear(ui.ctx);
        block->populate_properties(ui.ctx, builder);
        frame();
        for (uint32_t i = 0; i < builder.rows.size(); ++i)
        {
            rows.emplace_back();
            panel_collect_texts(builder.rows.get(i), rows.back());
        }
        return rows;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::unique_ptr<component_definition> definition;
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
