/*
 * Fills the property panel from an emitter and checks which rows it offers and what they do to its
 * values. The fixture adds audio, files, resources and sounds to the panel base so that
 * definitions can be loaded; a test then populates the builder, runs a frame and reads the
 * emitter.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The property panel on a real drawer, for emitters of the build's generated definitions.
class force_emitter_panel : public properties_builder_test
{
protected:
    void SetUp() override
    {
        // The base sets up the panel first, and audio is started before a test body loads a
        // definition with the sound bank.
        properties_builder_test::SetUp();
        audio.init();
    }

    std::unique_ptr<component_definition> load(const std::string& name)
    {
        auto definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        definition->file_name = mm_string(name.c_str());
        return definition;
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
};

} // namespace

TEST_F(force_emitter_panel, bladed_rotors_offer_count_pitch_and_length_solid_propellers_nothing)
{
    auto rotor = load("rotor_bladed");
    auto emitter = make_component<c_scene_vehicle_component_force_emitter>(*rotor);
    ASSERT_NE(emitter, nullptr);
    // Five is not the usual four, so a row that wrote back a default of its own would be noticed.
    emitter->blade_count = 5;
    emitter->populate_properties(ui.ctx, builder);
    ASSERT_EQ(builder.rows.size(), 3u);
    frame();
    // Committing the rows leaves the values they were placed on.
    EXPECT_EQ(emitter->blade_count, 5u);
    EXPECT_EQ(emitter->blade_pitch, 1);
    EXPECT_FLOAT_EQ(emitter->blade_length, 0.5f);
    // Clearing removes the rows placed on the first emitter, so the zero counted below belongs to
    // the solid propeller alone.
    builder.clear(ui.ctx);

    auto solid = load("propeller_solid");
    auto plain = make_component<c_scene_vehicle_component_force_emitter>(*solid);
    ASSERT_NE(plain, nullptr);
    plain->populate_properties(ui.ctx, builder);
    EXPECT_EQ(builder.rows.size(), 0u);
    builder.clear(ui.ctx);
}
