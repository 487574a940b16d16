/*
 * Builds a camera component from its XML definition, lets it fill the properties builder and
 * searches the texts of the resulting rows. The fixture first readies the audio and registers the
 * built-in texts, so that the definition can load its sounds and the labels can be looked up by
 * number. One definition_files object serves both the texts and the definition.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/panel_row_texts.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The camera's panel on a real drawer: a movable head adds the "Infrared" checkbox, which
// writes the laser's setting.
class camera_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
};

TEST_F(camera_panel, a_movable_head_offers_the_infrared_laser)
{
    // Declared before the camera, so it is destroyed after it and the component never outlives its
    // definition.
    auto definition = std::make_unique<component_definition>();
    definition->load_file(definition_files, mm_string("data/definitions/camera_gimbal.xml"), resources, 0, sounds);
    auto camera = make_component<c_scene_vehicle_component_camera>(*definition);
    ASSERT_NE(camera, nullptr);
    builder.clear(ui.ctx);
    camera->populate_properties(ui.ctx, builder);
    frame();
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < builder.rows.size(); ++i)
        panel_collect_texts(builder.rows.get(i), texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), text_of(localisation_get_text(1749))), texts.end());
    // The search above compares the rows with the table itself and would pass whatever entry 1749
    // said; this pins the wording.
    EXPECT_EQ(text_of(localisation_get_text(1749)), "Infrared");
    // The builder belongs to the fixture and outlives the local camera, so its rows are emptied
    // while the camera they were made from still exists.
    builder.clear(ui.ctx);
}

} // namespace
