/*
 * Runs tornados tick by tick against a real physics scene, a flat sea and a world clock, and
 * checks how they form, move, blow, damage, sound and save. The fixture owns the world and hands
 * it to c_scene_weather through one args struct of pointers; spawn adds a tornado and run advances
 * the ticks. Tests often write strength or lifespan directly to reach a state without waiting for
 * it. The game settings are global, so the fixture saves them first and puts them back at the end.
 */
#include "engine/audio/audio_sound_table.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "support/document_text.h"
#include "support/flat_world.h"
#include "support/generated_sounds_fixture.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// A real physics world with a ground box whose top is at height 20 over x < 0, and a calm
// sea at height 0 everywhere else.
class tornado_test : public testing::Test
{
protected:
    // The ground box has its centre 10 below this height and a half height of 10, so it spans 0 to
    // 20 in y and -4000 to 0 in x.
    static constexpr double tornado_ground_top = 20.0;

    tornado_test()
    {
        game_settings_get_difficulty_settings().vehicle_damage = false;
        game_settings_get_game_mode_settings().override_weather = false;
        ground = scene.create_box({-2000.0, tornado_ground_top - 10.0, 0.0}, {2000.0f, 10.0f, 2000.0f}, 0.0f, 1,
                                  0xffffffffu, false, false);
        // Creation is queued, so the events are applied here to have the ground in the scene
        // before the first tick looks for it.
        scene.apply_queued_events();
        clock.reset(0);
        args.clock = &clock;
        args.ocean = &ocean;
        args.physics = &scene;
        args.requests = &requests;
        args.resources = &resources;
    }
    ~tornado_test() override
    {
        // The tornados give up their resources while the scene and the managers they used still
        // exist; members are destroyed after this body has run.
        weather.release_tornado_resources();
        scene.destroy_box(ground);
        scene.apply_queued_events();
        game_settings_get_difficulty_settings() = kept_difficulty;
        game_settings_get_game_mode_settings() = kept_mode;
    }

    c_scene_weather::tornado& spawn(double x, double ground_height)
    {
        weather.add_tornado(resources, x, ground_height, 0.0);
        return *weather.tornados.back();
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            // The tick number rises before the update, so no two updates in a run see the same
            // tick.
            ++args.tick;
            weather.update(args);
        }
    }

    // Member initialisers run before the constructor body, so these two copies hold the settings
    // from before the fixture changed them.
    const game_settings::difficulty kept_difficulty = game_settings_get_difficulty_settings();
    const game_settings::game_mode kept_mode = game_settings_get_game_mode_settings();
    world_scene scene;
    mm_physics_scene_object_box* ground = nullptr;
    flat_world_ocean ocean;
    c_world_clock clock;
    c_client_to_server_request_queue requests;
    c_resource_manager_deferred resources;
    c_scene_weather weather;
    weather_update_args args;
};

TEST_F(tornado_test, forms_in_2000_ticks_then_fades_and_is_removed)
{
    c_scene_weather::tornado& twister = spawn(-1500.0, tornado_ground_top);
    // Strength grows by about 1 / 2000 a tick: still under 1 after 1995 ticks, and held at exactly
    // 1 after 2005.
    run(1995);
    EXPECT_LT(twister.active_factor, 1.0f);
    EXPECT_TRUE(twister.is_active);
    run(10);
    EXPECT_EQ(twister.active_factor, 1.0f);

    // Its strength runs out at 0.016 s a tick; then it fades as long as it formed.
    twister.lifespan = 0.05f;
    run(4);
    EXPECT_FALSE(twister.is_active);
    // The fade also takes about 2000 ticks. After 1990 the record must still be there with some
    // strength left, and 20 more must remove it.
    run(1990);
    ASSERT_EQ(weather.tornados.size(), 1u);
    EXPECT_GT(weather.tornados.get(0).active_factor, 0.0f);
    run(20);
    EXPECT_TRUE(weather.tornados.empty());
}

TEST_F(tornado_test, wind_is_continuous_on_the_axis_and_never_above_100)
{
    c_scene_weather::tornado& twister = spawn(-1500.0, tornado_ground_top);
    twister.active_factor = 1.0f;
    // Down to the ground first.
    run(1600);
    ASSERT_EQ(twister.active_factor, 1.0f);
    ASSERT_NEAR(twister.base_pos.y, tornado_ground_top - 10.0, 0.5);

    // On the axis the inward direction is +x: the wind there is the limit from the +x side.
    for (float p : {0.05f, 0.3f, 0.8f})
    {
        const mm_vec3_f64 axis = twister.axis_point(p);
        const mm_vec3 on = twister.get_wind_at(axis);
        // Points a tenth of a micrometre to either side of the axis. Crossing it turns the inward
        // direction round, so the west value must differ clearly, while the value on the axis must
        // match the east one instead of dividing by a zero distance.
        const mm_vec3 east = twister.get_wind_at({axis.x + 1e-7, axis.y, axis.z});
        const mm_vec3 west = twister.get_wind_at({axis.x - 1e-7, axis.y, axis.z});
        EXPECT_NEAR(on.x, east.x, 1e-3f) << p;
        EXPECT_NEAR(on.z, east.z, 1e-3f) << p;
        EXPECT_GT(std::fabs(on.x - west.x), 1.0f) << p;
    }

    float strongest = 0.0f;
    // 81 x 81 columns at 6 heights, including one 20 m below the base, give 39,366 points.
    for (double dx = -300.0; dx <= 300.0; dx += 7.5)
        for (double dz = -300.0; dz <= 300.0; dz += 7.5)
            for (double dy : {-20.0, 0.0, 15.0, 60.0, 250.0, 700.0})
            {
                const mm_vec3_f64 at{twister.base_pos.x + dx, twister.base_pos.y + dy, twister.base_pos.z + dz};
                const mm_vec3 v = twister.get_wind_at(at);
                const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
                ASSERT_TRUE(std::isfinite(speed));
                ASSERT_LE(speed, 100.0f + 1e-3f) << dx << " " << dy << " " << dz;
                strongest = std::max(strongest, speed);
            }
    // Without a lower bound on the peak, a tornado with hardly any wind would pass the limit of
    // 100.
    EXPECT_GT(strongest, 90.0f);
    // Beyond its reach it adds nothing.
    const mm_vec3 far = twister.get_wind_at({twister.top_pos.x + 3001.0, 0.0, twister.top_pos.z});
    EXPECT_EQ(far.x, 0.0f);
    EXPECT_EQ(far.y, 0.0f);
    EXPECT_EQ(far.z, 0.0f);
}

TEST_F(tornado_test, only_a_host_with_vehicle_damage_asks_for_damage)
{
    struct case_t
    {
        bool host;
        bool damage;
        uint32_t expected;
    };
    // One request a tick for 30 ticks when both conditions hold. The other two rows each drop one
    // condition, to show that neither is enough alone.
    for (const case_t& c : {case_t{true, true, 30}, case_t{true, false, 0}, case_t{false, true, 0}})
    {
        host_flag host(c.host);
        game_settings_get_difficulty_settings().vehicle_damage = false;
        // Resources are released while the records are still in the queue, since clearing it first
        // would leave no record to release them from. The next case then starts with a single new
        // tornado.
        weather.release_tornado_resources();
        weather.tornados.clear();
        c_scene_weather::tornado& twister = spawn(-1500.0, tornado_ground_top);
        // Settled on the ground, so the funnel's shape holds still while requests are made.
        run(1600);
        game_settings_get_difficulty_settings().vehicle_damage = c.damage;
        // Emptied after the settling ticks, so the size below counts just the 30 ticks that
        // follow.
        requests.requests.clear();
        run(30);
        ASSERT_EQ(requests.requests.size(), c.expected) << c.host << c.damage;
        for (c_client_to_server_request* request : requests.requests)
        {
            // Checked before the cast below, which trusts the kind and does no check of its own.
            ASSERT_EQ(request->kind, 96u);
            auto* ray = static_cast<c_client_to_server_request_damage_raycast*>(request);
            EXPECT_EQ(ray->damage, 2500.0f);
            // Both ends lie in the lower 35 % of the funnel.
            const double span = twister.top_pos.y - twister.base_pos.y;
            for (const mm_vec3_f64& end : {ray->ray_start, ray->ray_end})
            {
                EXPECT_GE(end.y, twister.base_pos.y - 1.0);
                // With the base near 10 and the top at 770 the span is about 760, so this limit is
                // near 284. The extra hundredth and the 1 m below allow for small differences at
                // the ends.
                EXPECT_LE(end.y, twister.base_pos.y + 0.36 * span);
            }
        }
    }
}

TEST_F(tornado_test, dust_over_land_and_spray_just_above_the_water)
{
    // The first stands over the ground box at x < 0. The second is at x = 1500, where there is
    // nothing but the sea at height 0.
    spawn(-1500.0, tornado_ground_top);
    spawn(1500.0, 0.0);
    const c_scene_weather::tornado& land = weather.tornados.get(0);
    const c_scene_weather::tornado& sea = weather.tornados.get(1);
    double sea_height = sea.base_pos.y;
    bool sea_debris_while_high = false;
    // Long enough for the base to come down from 749 to -10, at least 1518 ticks, and for both
    // tornados to reach full strength.
    for (uint32_t tick = 0; tick < 2200; ++tick)
    {
        run(1);
        // The base eases toward 10 m below the surface, never faster than 0.5 m a tick.
        EXPECT_LE(std::fabs(sea.base_pos.y - sea_height), 0.5 + 1e-9);
        EXPECT_LE(sea.base_pos.y, sea_height);
        sea_height = sea.base_pos.y;
        // Spray may start when the base is within 5 m of the water. The extra 0.5 is the most the
        // base can move in one tick, so a particle made around that move does not count as early.
        if (sea.base_pos.y > 5.0 + 0.5 && !sea.debris.empty())
            sea_debris_while_high = true;
    }
    EXPECT_FALSE(sea_debris_while_high);
    EXPECT_NEAR(sea.base_pos.y, -10.0, 0.5);
    EXPECT_NEAR(land.base_pos.y, tornado_ground_top - 10.0, 0.5);

    // An empty list would let the loop below pass without checking a single particle.
    ASSERT_FALSE(land.debris.empty());
    for (const c_scene_weather::tornado_debris& particle : land.debris)
    {
        // Dust is a dark grey with equal channels, while spray is bright with red equal to blue.
        EXPECT_EQ(particle.r, particle.g);
        EXPECT_EQ(particle.g, particle.b);
        EXPECT_GE(particle.r, 24);
        EXPECT_LE(particle.r, 36);
        EXPECT_EQ(particle.a, 255);
    }
    ASSERT_FALSE(sea.debris.empty());
    for (const c_scene_weather::tornado_debris& particle : sea.debris)
    {
        EXPECT_EQ(particle.r, particle.b);
        EXPECT_GE(particle.r, 200);
        EXPECT_LE(particle.r, 220);
    }
}

TEST_F(tornado_test, no_debris_over_owned_bodies_high_above_the_water)
{
    // A vehicle's box under the funnel is neither land nor water.
    physics_user_record owner;
    owner.kind = physics_owner_vehicle;
    owner.id = 4;
    mm_physics_scene_object_box* deck =
        scene.create_box({3000.0, 740.0, 0.0}, {200.0f, 5.0f, 200.0f}, 0.0f, 1, 0xffffffffu, false, false);
    deck->user_data = &owner;
    scene.apply_queued_events();
    c_scene_weather::tornado& twister = spawn(3000.0, -740.0);
    run(300);
    // It found the deck (its base settles 10 m under the deck's top), yet throws nothing.
    EXPECT_NEAR(twister.base_pos.y, 735.0, 1.0);
    EXPECT_TRUE(twister.debris.empty());
    scene.destroy_box(deck);
    scene.apply_queued_events();
}

TEST_F(tornado_test, its_loop_follows_the_base_and_its_strength_and_stops_when_gone)
{
    // The pool and bank live only as long as this test, while the weather object belongs to the
    // fixture. The tornado therefore has to fade out before the end, so that no loop outlives the
    // pool it plays in.
    generated_sounds_fixture sounds;
    const mm_string file("audio/fx4/tornado.ogg");
    // Fills the slot for this file before the first tick, so that the tornado can start its loop
    // at once.
    sounds.bank.slots[audio_sound_id_of(file)].assign(sounds.bank.get_sound(sounds.files, file));
    args.audio = &sounds.pool;
    args.sound_bank = &sounds.bank;

    c_scene_weather::tornado& twister = spawn(-1500.0, tornado_ground_top);
    run(1);
    ASSERT_TRUE(twister.sound.holds_file(file));
    c_audio_positional_sound* loop = twister.sound.get();
    EXPECT_EQ(loop->looping, 1);
    EXPECT_EQ(loop->range_inner, 20.0f);
    EXPECT_EQ(loop->range_outer, 800.0f);
    run(299);
    // The sound is placed before the base moves in the same tick.
    const mm_vec3_f64 base = twister.base_pos;
    run(1);
    EXPECT_EQ(twister.sound.get(), loop);
    // Gain equals the strength after the tick, while the position equals the base from before it.
    // Within a tick the strength changes first, then the sound is placed, then the base moves.
    EXPECT_EQ(loop->gain, twister.active_factor);
    EXPECT_EQ(loop->position[0], base.x);
    EXPECT_EQ(loop->position[1], base.y);
    EXPECT_EQ(loop->position[2], base.z);
    // One pending sound after 301 ticks: the loop is kept and updated, not started again.
    EXPECT_EQ(sounds.pool.pending.size(), 1u);

    twister.is_active = false;
    // About two ticks of fading are left at 1 / 2000 a tick, and the third allows for rounding.
    twister.active_factor = 0.001f;
    run(3);
    EXPECT_TRUE(weather.tornados.empty());
    EXPECT_TRUE(sounds.pool.pending.empty());
}

TEST_F(tornado_test, the_weather_with_two_tornados_goes_xml_to_binary_and_back_unchanged)
{
    weather.override_fog_factor = 0.25f;
    weather.override_wind_dir = -1.5f;
    spawn(-1500.0, tornado_ground_top);
    spawn(1500.0, 0.0);
    run(25);
    // Makes the two records differ, and puts in a false and a zero that loading must bring back
    // instead of values a new record starts with.
    weather.tornados.get(1).is_active = false;
    weather.tornados.get(1).base_radius_inner = 0.0f;

    // The second argument is 1 for a document that is written and 0 for one that is read.
    mm_document first(mm_document_xml, 1);
    first.serialise_child(first.archive, "weather", weather);
    const std::string written = xml_of(first);

    c_scene_weather from_xml;
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(written.c_str())));
    reader.serialise_child(reader.archive, "weather", from_xml);
    ASSERT_EQ(from_xml.tornados.size(), 2u);
    EXPECT_FALSE(from_xml.tornados.get(1).is_active);
    EXPECT_EQ(from_xml.tornados.get(1).base_radius_inner, 0.0f);

    mm_document binary_writer(mm_document_binary, 1);
    binary_writer.serialise_child(nullptr, "", from_xml);
    mm_byte_buffer bytes;
    binary_writer.to_buffer(bytes);
    c_scene_weather from_binary;
    mm_document binary_reader(mm_document_binary, 0);
    binary_reader.from_buffer(bytes);
    binary_reader.serialise_child(nullptr, "", from_binary);
    ASSERT_FALSE(binary_reader.failed());

    mm_document second(mm_document_xml, 1);
    second.serialise_child(second.archive, "weather", from_binary);
    // The binary copy was made from the XML copy, so a field lost or changed on either leg shows
    // up as a difference in this text.
    EXPECT_EQ(xml_of(second), written);

    // A loaded record gets its debris geometry with the first update.
    EXPECT_TRUE(from_binary.tornados.get(0).render_geometry.empty());
    weather_update_args loaded_args = args;
    from_binary.update(loaded_args);
    EXPECT_FALSE(from_binary.tornados.get(0).render_geometry.empty());
    // This weather object is a local that the fixture does not know of, so its geometry has to be
    // released here.
    from_binary.release_tornado_resources();
}
} // namespace
