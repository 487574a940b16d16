/*
 * Checks how reverb, underwater tint, sound muffling and compartment water respond to where the
 * listener or camera stands. The fixture puts one tile cell into the session's world and joins its
 * positional audio to a test audio system; the tests then choose a position, call into the session
 * and read the outcome from the world, the logic and OpenAL itself. Depths are measured from the
 * surface height the ocean reports. The rows of a table share one world, so a row starts from what
 * the last one left unless the loop resets it.
 */
#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "game/session/interaction/query_water_at_position.h"
#include "game/session/view/session_tick_audio.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/audio_test_support.h"
#include "support/session_vehicle_fixture.h"
#include "support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

// What the listener hears and sees around the view: the reverb of indoor tile zones read
// back from the audio system's effect on OpenAL-soft's null device, and the water at the
// view point against the real sea and a hollow hull of generated blocks.

namespace
{

class audio_environment : public session_vehicle_test
{
protected:
    // The base set-up goes first because the next lines dereference world. The cell needs a tile
    // of its own, as add_zone writes straight into that tile's definition.
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        world->positional_audio.init(sound.audio);
        cell = world->tile_layout.create_cell(0, 0);
        cell->tile = std::make_unique<c_world_tile>(0, 0);
    }

    // An indoor zone of 10 m a side centred at x, whose outer box reaches twice as far.
    void add_zone(double x, float gain, float amount,
                  uint32_t type = c_scene_object_tile_zone::zone_type_audio_indoor)
    {
        tile_zone_params params;
        // Half the size is the inner reach, so the full effect extends 5 m from x, and the scale
        // of 2 puts the outer face at 10 m. A listener at 7.5 m is half-way between the two and
        // gets half the influence.
        params.size = {10.0f, 10.0f, 10.0f};
        params.outer_scale = {2.0f, 2.0f, 2.0f};
        params.audio_reverb_gain = gain;
        params.audio_reverb_amount = amount;
        params.zone_type = type;
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {x, 0.0, 0.0};
        auto& zones = cell->tile->definition.mission_zones;
        // Taking the id from the list's size starts at 1 and stays unique while zones are only
        // added or all cleared together.
        scene_object_create_tile_zone(zones, zones.size() + 1, mm_string("zone"), at, params);
    }

    float reverb(ALenum what)
    {
        // Expected values here are zero or more, so the starting -1 makes a query that wrote
        // nothing fail the comparison.
        ALfloat v = -1.0f;
        alGetEffectf(sound.audio.reverb_effect, what, &v);
        return v;
    }

    audio_fixture sound;
    c_pseudo_data_tile* cell = nullptr;
};

} // namespace

// Zones are placed in the cell's tile, update_reverb is run for one listener position, and the
// same result is followed through the indoor factors, the positional effects and the OpenAL effect
// object.
TEST_F(audio_environment, the_reverb_follows_the_strongest_zone_around_the_listener)
{
    struct zone
    {
        double x;
        float gain, amount;
        uint32_t type;
    };
    struct reverb_case
    {
        const char* name;
        std::vector<zone> zones;
        double listener_x;
        float influence, gain, decay;
    };
    constexpr uint32_t indoor = c_scene_object_tile_zone::zone_type_audio_indoor;
    // Gain is the zone's gain times influence, and decay is 0.1 + 10 * amount * influence:
    // half-way, 0.8 * 0.5 = 0.4 and 0.1 + 10 * 0.6 * 0.5 = 3.1. With two zones each at 0.5, gain
    // comes from the first (0.4 against 0.1) and decay from the second (0.3 against 0.1); sums
    // would give 0.5 and 4.1.
    const reverb_case cases[] = {
        {"on the inner box's face", {{0.0, 0.8f, 0.6f, indoor}}, 5.0, 1.0f, 0.8f, 6.1f},
        {"half-way through the shell", {{0.0, 0.8f, 0.6f, indoor}}, 7.5, 0.5f, 0.4f, 3.1f},
        {"beyond the outer box", {{0.0, 0.8f, 0.6f, indoor}}, 10.5, 0.0f, 0.0f, 0.1f},
        {"two zones: the larger of each, not the sum",
         {{0.0, 0.8f, 0.2f, indoor}, {15.0, 0.2f, 0.6f, indoor}},
         7.5,
         0.5f,
         0.4f,
         3.1f},
        {"a mission zone carries no sound", {{0.0, 0.8f, 0.6f, c_scene_object_tile_zone::zone_type_vehicle_mission}},
         0.0, 0.0f, 0.0f, 0.1f},
        {"no zone", {}, 0.0, 0.0f, 0.0f, 0.1f},
    };
    for (const reverb_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the zones of earlier rows would still count, and the "no zone" row would
        // test nothing.
        cell->tile->definition.mission_zones.clear();
        for (const zone& z : c.zones)
            add_zone(z.x, z.gain, z.amount, z.type);
        logic->update_reverb(c.listener_x, 0.0, 0.0);
        EXPECT_NEAR(world->audio_environment.wind.indoor_factor, c.influence, 1e-5);
        EXPECT_EQ(world->audio_environment.ocean.indoor_factor, world->audio_environment.wind.indoor_factor);
        EXPECT_NEAR(world->positional_audio.effects.reverb_gain, c.gain, 1e-5);
        EXPECT_NEAR(reverb(AL_REVERB_GAIN), c.gain, 1e-5);
        EXPECT_NEAR(reverb(AL_REVERB_DECAY_TIME), c.decay, 1e-4);
        // The high-frequency gain is expected at 0.2 in every row, with or without a zone.
        EXPECT_NEAR(reverb(AL_REVERB_GAINHF), 0.2f, 1e-6);
    }
}

// The expected tint is (depth - 10) ^ 1.3 / 500, held between 0 and 1. It starts later than the
// underwater flag, which is already set at 10 m where the tint is still 0.
TEST_F(audio_environment, the_sea_tints_the_view_from_ten_metres_down_and_fully_near_129)
{
    c_scene_weather_blend& blend = world->weather_blend;
    const double surface = world->ocean.get_surface_height({30.0, 0.0, 40.0});
    // Solves the tint formula for 1: 500 ^ (1 / 1.3) is about 119.2, so full tint comes near 129.2
    // m. The middle row lies half of that span below 10 m, giving 0.5 ^ 1.3 = 0.406. The last row
    // surfaces again to show that flag and tint both clear.
    const double full = 10.0 + std::pow(500.0, 1.0 / 1.3);
    struct depth_case
    {
        double depth;
        uint8_t underwater;
        float tint;
    };
    const depth_case cases[] = {
        {-2.0, 0, 0.0f}, {10.0, 1, 0.0f}, {full * 0.5 + 5.0, 1, 0.40613f}, {full + 0.01, 1, 1.0f}, {-2.0, 0, 0.0f},
    };
    for (const depth_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.depth << " m down");
        // The update blends the light colour in place, so it must start from white each time or
        // the tints would pile up. With red going from 1 to 0, the remaining red is 1 - tint.
        blend.light_colour = {1.0f, 1.0f, 1.0f};
        blend.water_colour = {0.0f, 0.0f, 0.5f};
        logic->camera_position = {30.0, surface - c.depth, 40.0};
        logic->update_view_water_state();
        EXPECT_EQ(logic->view_underwater, c.underwater);
        EXPECT_EQ(blend.underwater, c.underwater);
        EXPECT_NEAR(blend.underwater_tint, c.tint, 1e-3);
        EXPECT_NEAR(blend.light_colour.x, 1.0f - c.tint, 1e-3) << "the light goes toward the water's colour";
        EXPECT_NEAR(logic->view_water_level, float(surface), 1e-3);
    }
}

// The view's water state reaches the world's sounds through the session's view update: a
// sound 6 m away that water affects loses its highs towards 0.025 over ten ticks and fades
// as if four times as far once the view is under water, and comes back above the surface.
TEST_F(audio_environment, under_water_the_world_sounds_muffled_and_near_above_the_surface_not)
{
    c_audio_sound tone;
    tone.file_name = mm_string(sound.put_tone("under.wav", 240000, 1, 24000).c_str());
    tone.buffer = sound.load("under.wav");
    const double surface = world->ocean.get_surface_height({30.0, 0.0, 40.0});
    c_audio_positional_manager& pool = world->positional_audio;
    struct water_case
    {
        const char* name;
        double depth;
        float gain, gain_hf;
    };
    // Ranges 5 to 30 m: (30 - 6) / 25 above, (30 - 24) / 25 below; the highs 1 - 6 / 300.
    const water_case cases[] = {
        {"above the surface", -2.0, 0.96f, 0.98f},
        {"under water", 3.0, 0.24f, 0.98f * c_audio_effects::muffled},
        {"up again", -2.0, 0.96f, 0.98f},
    };
    for (const water_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logic->camera_position = {30.0, surface - c.depth, 40.0};
        // Same height and z as the camera, so the distance is exactly 36 - 30 = 6 m in each row.
        const double at[3] = {36.0, surface - c.depth, 40.0};
        c_audio_positional_sound_handle handle = pool.play_sound(tone, at, 5.0f, 30.0f, 1.0f, 1.0f, 1.0f, true, true);
        // Twelve ticks leave room for the ten-tick change of the highs to finish. The listener and
        // the water state are set before the pool updates, so the voice is computed from this
        // tick's values.
        for (int tick = 0; tick < 12; ++tick)
        {
            session_tick_place_listener(*logic, *world, nullptr);
            logic->update_view_water_state();
            pool.update();
        }
        EXPECT_EQ(pool.effects.muffle_underwater, c.depth > 0.0);
        mm_audio_source* voice = voice_of(handle.get()->voice);
        // Stops the test here, since the next line dereferences the voice.
        ASSERT_NE(voice, nullptr);
        EXPECT_NEAR(source_float(*voice, AL_GAIN), c.gain, 1e-4);
        ALfloat gain_hf = -1.0f;
        alGetFilterf(sound.audio.lowpass_filter, AL_LOWPASS_GAINHF, &gain_hf);
        EXPECT_NEAR(gain_hf, c.gain_hf, 1e-4);
        // Ends this row's sound so that the next row plays and measures a fresh one.
        handle.remove_and_release();
    }
}

TEST_F(audio_environment, a_compartment_decides_the_water_inside_it_whatever_the_sea)
{
    // A running vehicle of one body: a 4 x 4 x 4 box of hull cubes around a hollow core of
    // 2 x 2 x 2.
    std::unique_ptr<component_definition> block = make_test_hull_cube();
    // Held by a raw pointer only until push_back_owned below hands it to the world.
    auto* entry = new c_vehicle_local_container_entry;
    entry->vehicle_id = 3;
    entry->state = c_vehicle_local_container_entry::state_spawned;
    entry->group = std::make_unique<c_scene_vehicle_group>();
    c_scene_vehicle_body& body = *entry->group->add_body(1);
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t z = 0; z < 4; ++z)
            {
                // Skips the 8 core cells, leaving 56 cubes that enclose them completely; a gap
                // would open the core to the outside.
                if (!(x >= 1 && x <= 2 && y >= 1 && y <= 2 && z >= 1 && z <= 2))
                {
                    ASSERT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                }
            }
    mm_queue<mm_vec3_s32> fill_positions;
    body.hull.build(body.components, body.dynamic_components, body.voxel_map, body.door_seals, body.turrets,
                    fill_positions);
    world->vehicles.entries.push_back_owned(entry);
    // Guards the access to compartment 0 and shows that the core was found as one closed space.
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    c_vehicle_compartment& compartment = *body.hull.get_compartment(0);

    struct hull_case
    {
        const char* name;
        double height_over_sea;
        float fill;
        uint8_t underwater, below_surface;
    };
    const hull_case cases[] = {
        {"flooded above the sea", 20.0, 1.0f, 1, 0},
        {"dry below the sea", -20.0, 0.0f, 0, 1},
    };
    for (const hull_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hull stands where its last force evaluation put it.
        const double surface = world->ocean.get_surface_height({0.0, 0.0, 0.0});
        math_mat4_f64_set_identity(body.hull.evaluated_transform);
        math_mat4_f64_translation(body.hull.evaluated_transform) = {0.0, surface + c.height_over_sea, 0.0};
        // The inverse is stored separately, so it has to be renewed whenever the transform is
        // moved by hand.
        body.hull.evaluated_inverse = math_mat4_f64_inverse(body.hull.evaluated_transform);
        // Cells are 0.25 m apart, so core cells 1 and 2 are centred at 0.25 and 0.5, with their
        // middle at 0.375.
        const mm_vec3_f64 core = math_mat4_f64_transform_point(body.hull.evaluated_transform, {0.375, 0.375, 0.375});
        // Bottom and top are world heights, so they follow the hull: the core is 0.5 m high, 0.25
        // m either side of its centre.
        compartment.bottom = float(core.y - 0.25);
        compartment.top = float(core.y + 0.25);
        compartment.fill = c.fill;

        const water_at_position water = query_water_at_position(*world, core);
        EXPECT_EQ(water.in_compartment, 1);
        EXPECT_EQ(water.compartment_index, 0u);
        EXPECT_EQ(water.underwater, c.underwater);
        EXPECT_EQ(water.below_surface, c.below_surface);
        // Depth is positive below the sea: 20 m up gives -20.375, 20 m down gives 19.625. The
        // tolerance allows for the sea height being sampled at the origin, slightly beside the
        // core.
        EXPECT_NEAR(water.surface_depth, -c.height_over_sea - 0.375, 0.05);

        // Diving into the flooded hull from the air leaves the sea's tint alone.
        world->weather_blend.underwater = 0;
        // An arbitrary mark that the sea's own formula would overwrite; finding it untouched shows
        // that the compartment case leaves the blend alone.
        world->weather_blend.underwater_tint = 0.3f;
        logic->view_underwater = 0;
        logic->camera_position = core;
        logic->update_view_water_state();
        EXPECT_EQ(logic->view_underwater, c.underwater);
        EXPECT_EQ(logic->view_in_compartment, 1);
        EXPECT_EQ(world->weather_blend.underwater, 0);
        EXPECT_EQ(world->weather_blend.underwater_tint, 0.3f);
    }
}
