/*
 * Fills a properties panel from a wheel component and checks which rows it offers and what they
 * write back. The open helper loads a definition into the fixture, makes the wheel and lets it
 * populate the builder; a later frame() commits the rows' values to the wheel's fields. The rows
 * work on that wheel, so each test clears the builder while the wheel still exists.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/mm_audio.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_base.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/properties_builder_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The suspension wheel's panel on a real drawer, for the build's generated definitions.
class wheel_advanced_panel : public properties_builder_test
{
protected:
    // The tests compare labels as displayed text, so the built-in texts have to be registered
    // before open() builds any row.
    void SetUp() override
    {
        properties_builder_test::SetUp();
        audio.init();
        localisation_register_builtin_texts(definition_files);
    }

    // A wheel of another kind comes back as null after a failure that does not stop the test, so
    // callers assert on the result. The definition stays in the fixture until the next call
    // replaces it.
    std::unique_ptr<c_scene_vehicle_component_wheel_advanced> open(const std::string& name)
    {
        definition = std::make_unique<component_definition>();
        definition->load_file(definition_files, mm_string(("data/definitions/" + name + ".xml").c_str()), resources,
                              0, sounds);
        auto wheel = make_component<c_scene_vehicle_component_wheel_advanced>(*definition);
        EXPECT_NE(wheel, nullptr);
        if (wheel != nullptr)
            wheel->populate_properties(ui.ctx, builder);
        return wheel;
    }

    // Each row's label, dropdown rows as "dropdown".
    std::vector<std::string> wheel_row_labels() const
    {
        std::vector<std::string> labels;
        // Whatever is not a slider is reported as a dropdown, so the labels also pin the order and
        // number of the rows.
        for (c_ui_properties_element* row : builder.rows)
        {
            if (auto* slider = dynamic_cast<c_ui_properties_element_slider_base*>(row))
                labels.push_back(text_of(slider->label));
            else
                labels.push_back("dropdown");
        }
        return labels;
    }

    // Null when row i is not a slider.
    c_ui_properties_element_slider_base* wheel_slider_row(uint32_t i) const
    {
        return dynamic_cast<c_ui_properties_element_slider_base*>(builder.rows.get(i));
    }

    mm_audio audio;
    mm_file_system definition_files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    std::unique_ptr<component_definition> definition;
};

} // namespace

TEST_F(wheel_advanced_panel, track_wheels_offer_grip_and_tension_in_percent)
{
    auto wheel = open("wheel_tank_1");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel_row_labels(), (std::vector<std::string>{"Grip", "Track Tension"}));
    c_ui_properties_element_slider_base* tension = wheel_slider_row(1);
    ASSERT_NE(tension, nullptr);
    // The slider counts in percent and the field in fractions: 50 has to arrive as 0.5. Grip is
    // left alone and must still be 1 after the same commit.
    ui_slider_place(ui.ctx, *tension->slider, 50.0f);
    frame();
    EXPECT_FLOAT_EQ(wheel->tyre_pressure, 0.5f);
    EXPECT_FLOAT_EQ(wheel->grip_factor, 1.0f);
    builder.clear(ui.ctx);
}

TEST_F(wheel_advanced_panel, tyres_offer_tread_and_a_rigid_mount_no_spring_rows)
{
    auto sprung = open("wheel_advanced_3_sus");
    ASSERT_NE(sprung, nullptr);
    EXPECT_EQ(wheel_row_labels(),
              (std::vector<std::string>{"dropdown", "Stiffness", "Damping", "Grip", "Tyre Radius", "Tyre Pressure"}));
    frame();
    // Committing leaves every setting where it was.
    EXPECT_EQ(sprung->tire_type, c_scene_vehicle_component_wheel_advanced::tire_type_all_round);
    // These values pass through the sliders' display units and back. A conversion that did not
    // return to its start would alter a wheel whose panel was only opened.
    EXPECT_FLOAT_EQ(sprung->stiffness_factor, 0.4f);
    EXPECT_FLOAT_EQ(sprung->damping_factor, 0.11f);
    EXPECT_FLOAT_EQ(sprung->wheel_size, 1.0f);
    // Empties the panel, so that the next list holds the rigid wheel's rows alone.
    builder.clear(ui.ctx);

    auto rigid = open("wheel_advanced_3");
    ASSERT_NE(rigid, nullptr);
    // Stiffness and Damping are gone; the remaining rows keep their order.
    EXPECT_EQ(wheel_row_labels(), (std::vector<std::string>{"dropdown", "Grip", "Tyre Radius", "Tyre Pressure"}));
    builder.clear(ui.ctx);
}
