/*
 * Loads lamp definitions from the data files, builds a lamp from each and checks whether it offers
 * a properties panel. The fixture readies audio and the built-in texts before a test loads
 * anything; the test then lets the lamp fill the builder, runs a frame and inspects the row it
 * left.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/document_text.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A lamp's panel on a real drawer, for lamps of the build's generated definitions.
class light_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // The caller owns the result and must keep it alive for as long as the lamp made from it.
    std::unique_ptr<component_definition> load(const char* name)
    {
        auto definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string((std::string("data/definitions/") + name + ".xml").c_str()),
                              resources, 0, sounds);
        return definition;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
};

} // namespace

// Only a lamp that may be infrared has a panel, and its one row (under the heading) is the
// "Infrared" checkbox on the lamp's setting.
TEST_F(light_panel, lamps_that_may_be_infrared_offer_the_checkbox)
{
    auto plain_definition = load("small_light");
    auto plain = make_component<c_scene_vehicle_component_light>(*plain_definition);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->has_properties());

    auto infrared_definition = load("small_light_infrared");
    auto infrared = make_component<c_scene_vehicle_component_light>(*infrared_definition);
    ASSERT_NE(infrared, nullptr);
    EXPECT_TRUE(infrared->has_properties());
    builder.clear(ui.ctx);
    infrared->populate_properties(ui.ctx, builder);
    frame();
    ASSERT_EQ(builder.rows.size(), 1u);
    // The cast gives null for a row of another type, so the next check also proves the kind of
    // widget.
    auto* row = dynamic_cast<c_ui_properties_element_checkbox*>(builder.rows.get(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bound, &infrared->ir);
    EXPECT_EQ(text_of(row->label), "Infrared");
    // The row holds a pointer into `infrared`, a local that dies before the fixture's builder, so
    // the row goes first.
    builder.clear(ui.ctx);
}
