/*
 * Saves rocket and gyro components that hold unusual state, checks which keys appear in the XML,
 * and passes them through the shared round-trip helper. It also checks the value used when a key
 * is absent, and the numeric ids of two sounds.
 */
#include "engine/audio/audio_sound_table.h"
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using rocket_gyro_records = test_generated_definitions;

// The design factors and the latch of a rocket section, the gains, limits and latched
// motion of a gyro: their keys read back from XML and binary, and cut records fail.
TEST_F(rocket_gyro_records, keys_round_trip)
{
    // The definition is kept by the test because the round trip makes further components from it.
    std::unique_ptr<component_definition> nozzle_definition = load("solid_rocket_nozzle_small");
    auto nozzle = make_component<c_scene_vehicle_component_solid_rocket>(*nozzle_definition);
    ASSERT_NE(nozzle, nullptr);
    nozzle->burn_rate = 0.5f;
    nozzle->fuel_factor = 0.25f;
    nozzle->fin_factor = 0.75f;
    nozzle->triggered = 1;
    nozzle->input_on.value = true;
    const std::string rocket_xml = component_xml(*nozzle, test_all_flags);
    // The last entry is looked up by name alone; the others must match in value too, including the
    // latch, which is written as a word and not as 1.
    for (const char* key : {"burn_rate=\"0.5\"", "fuel_factor=\"0.25\"", "fin_factor=\"0.75\"", "triggered=\"true\"",
                            "input_bool"})
        EXPECT_NE(rocket_xml.find(key), std::string::npos) << key << " in " << rocket_xml;
    // The helper receives a factory, so what it reads goes into a newly made component and cannot
    // be mistaken for values already set on this one.
    expect_record_round_trip(
        *nozzle, [&] { return make_component<c_scene_vehicle_component_solid_rocket>(*nozzle_definition); });

    std::unique_ptr<component_definition> gyro_definition = load("gyro");
    auto gyro = make_component<c_scene_vehicle_component_gyro>(*gyro_definition);
    ASSERT_NE(gyro, nullptr);
    gyro->throttle_min = 0.2f;
    gyro->delta_damping = {0.5f, 1.0f, 0.25f};
    // All zero on purpose: a missing key reads as w = 1, so a dropped key would come back
    // different from what was saved.
    gyro->axis_value = {0.0f, 0.0f, 0.0f, 0.0f};
    gyro->vel_value = {1.0f, 2.0f, 3.0f};
    gyro->damage_counter = 12;
    gyro->output_w_value.value = 0.7f;
    const std::string gyro_xml = component_xml(*gyro, test_all_flags);
    for (const char* key :
         {"throttle_min=\"0.2\"", "delta_damping", "axis_value", "vel_value", "damage_counter=\"12\""})
        EXPECT_NE(gyro_xml.find(key), std::string::npos) << key << " in " << gyro_xml;
    expect_record_round_trip(*gyro, [&] { return make_component<c_scene_vehicle_component_gyro>(*gyro_definition); });

    // A missing "axis_value" reads as (0, 0, 0, 1).
    auto bare = make_component<c_scene_vehicle_component_gyro>(*gyro_definition);
    ASSERT_TRUE(read_component_xml(*bare, "<c/>", test_all_flags));
    EXPECT_EQ(bare->axis_value.w, 1.0f);
}

// The ids are numbers looked up by path, so a change to the table that moves either entry shows up
// here.
TEST(rocket_gyro_sounds, the_burn_sounds_are_bank_entries_71_and_72)
{
    EXPECT_EQ(audio_sound_id_of(mm_string("audio/fx4/burn_thud.ogg")), 71u);
    EXPECT_EQ(audio_sound_id_of(mm_string("audio/fx4/burner.ogg")), 72u);
}

} // namespace
