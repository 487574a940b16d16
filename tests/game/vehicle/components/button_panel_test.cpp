/*
 * Fills a real properties builder from buttons loaded out of the generated definition files and
 * compares the texts of the resulting rows with a table per kind. The fixture holds the file
 * system, resources, sounds and audio that loading needs, and sets up audio and the built-in texts
 * before a definition is read. For each case rows_of loads a definition, makes the button, lets it
 * populate the builder, runs a frame and gathers the texts.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/c_ui_element_text.h"
#include "game/app/services/c_localisation_table.h"
#include "game/vehicle/components/c_scene_vehicle_component_button.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The button's panel on a real drawer, for buttons of the build's generated definitions.
class button_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the audio and texts that this class adds.
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // The texts of each row after the name row every button has.
    std::vector<std::vector<std::string>> rows_of(const std::string& name)
    {
        // Declared before the button and therefore destroyed after it.
        auto definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        auto button = make_component<c_scene_vehicle_component_button>(*definition);
        EXPECT_NE(button, nullptr);
        std::vector<std::vector<std::string>> rows;
        if (button == nullptr)
            return rows;
        // Starts from an empty builder, so that index 0 below is this button's name row.
        builder.clear(ui.ctx);
        button->populate_properties(ui.ctx, builder);
        // Runs a frame on the populated panel before its texts are read.
        frame();
        // Starts at 1 to pass over the name row; a button with nothing else gives an empty list,
        // as button_push does.
        for (uint32_t i = 1; i < builder.rows.size(); ++i)
        {
            rows.emplace_back();
            panel_collect_texts(builder.rows.get(i), rows.back());
        }
        // The rows go while the button that filled them still exists.
        builder.clear(ui.ctx);
        return rows;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
};

TEST_F(button_panel, rows_by_kind)
{
    // The wanted texts are a minimum for each row, whereas the number of rows must match exactly.
    const struct
    {
        const char* name;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"button_push", {}},
        {"button_toggle", {{"#1579", "#1156"}}},
        {"button_key", {{"#1579"}, {"#1580", "1.0 sec"}}},
        {"button_lock", {{"#1579"}}},
        {"button_throttle_lever", {{"#510", "100%"}, {"#1581"}, {"#1582"}, {"#1583"}}},
        {"button_keypad_small", {{"#1584"}}},
        {"button_keypad_large", {{"#1585"}, {"#1586"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto rows = rows_of(c.name);
        // Stops the case on a different count, since the loop indexes both lists with the same i.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
    }
}

} // namespace
