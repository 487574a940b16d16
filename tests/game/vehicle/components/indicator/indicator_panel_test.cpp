#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/app/services/c_localisation_table.h"
#include "game/vehicle/components/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The indicator's panel on a real drawer, for indicators of the build's generated definitions.
class indicator_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // The texts of each row; the block is kept for the caller to look at.
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        block = make_component<c_scene_vehicle_component_indicator>(*definition);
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
        builder.clear(ui.ctx);
        return rows;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::unique_ptr<component_definition> definition;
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
