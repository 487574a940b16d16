#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/world/characters/character_input_bits.h"
#include "game/world/wildlife/c_scene_bird.h"

#include "support/journey_boat.h"
#include "support/session_journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// The world as a whole, headless: a new single-player world on the generated tiles set up by
// the session logic, the player at the start island's spawn marker and a vehicle by its pier,
// ticked by the host's session tick and replication for a simulated minute and more, the boat
// driven from its seat, then released. It opens the single-player session's loopback port.

namespace
{

constexpr uint32_t journey_ticks_per_second = 60;

// The middle of the boat's keel and of its hull, in the world.
mm_vec3_f64 journey_keel(const c_scene_vehicle_body& body)
{
    return body_voxel_world_point(&body, {(journey_boat_layout::hull_width - 1) * 0.5, -0.5,
                                          (journey_boat_layout::hull_length - 1) * 0.5});
}

mm_vec3_f64 journey_body_centre(const c_scene_vehicle_body& body)
{
    return body_voxel_world_point(&body, {(journey_boat_layout::hull_width - 1) * 0.5,
                                          (journey_boat_layout::hull_height - 1) * 0.5,
                                          (journey_boat_layout::hull_length - 1) * 0.5});
}

double journey_horizontal_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

TEST(journey, a_new_world_runs_with_the_player_on_the_start_island_and_a_vehicle_afloat_by_its_pier)
{
    session_journey session;
    journey_world& journey = session.journey;
    journey.application.custom_game.world_seed = journey_world::world_seed;
    session.setup();
    journey.place_player_and_boat();
    c_scene& world = *journey.scene;

    // Phase 1: the start island streams in round the player, who wakes on it once it is
    // live; the vehicle wakes from its spawn record.
    ASSERT_NE(journey.boat_id, 0u);
    ASSERT_FALSE(world.vehicle_spawns.find(journey.boat_id)->despawn_pending) << "the vehicle file was read";
    EXPECT_EQ(world.vehicles.find_entry(journey.boat_id), nullptr) << "asleep until the replication wakes it";
    uint32_t ticks = 0;
    while (ticks < 40 * journey_ticks_per_second &&
           (world.get_focus_character() == nullptr || journey.boat_body() == nullptr))
    {
        session.tick();
        ++ticks;
    }
    c_pseudo_data_tile* island = journey.start_island();
    ASSERT_NE(island, nullptr);
    EXPECT_NE(std::string(island->tile_file_name.c_str()).find("island12"), std::string::npos);
    EXPECT_TRUE(island->is_live());
    EXPECT_NE(island->tile, nullptr);
    c_scene_object_character* character = world.get_focus_character();
    ASSERT_NE(character, nullptr) << "the player's character never woke";
    EXPECT_EQ(world.focus_object, static_cast<dynamic_object_data*>(journey.player_peer->character));
    EXPECT_LT(journey_horizontal_distance(math_mat4_f64_translation(character->transform), journey.spawn_position), 2.0);
    ASSERT_NE(journey.boat_body(), nullptr) << "the vehicle never woke";
    EXPECT_TRUE(world.tile_layout.find_tile_at(journey_world::boat_x, journey_world::boat_z)->is_live());

    // Phase 2: it settles afloat within 20 s. Its draft is how deep its keel lies under the
    // surface above it.
    const auto draft = [&] {
        const mm_vec3_f64 keel = journey_keel(*journey.boat_body());
        return world.ocean.get_surface_height(keel) - keel.y;
    };
    double settled = 0.0;
    double late_low = std::numeric_limits<double>::max(), late_high = std::numeric_limits<double>::lowest();
    double early_low = std::numeric_limits<double>::max(), early_high = std::numeric_limits<double>::lowest();
    for (uint32_t i = 0; i < 20 * journey_ticks_per_second; ++i)
    {
        session.tick();
        ASSERT_NE(journey.boat_body(), nullptr) << "the vehicle went back to sleep beside the player";
        if (i >= journey_ticks_per_second && i < 3 * journey_ticks_per_second)
        {
            early_low = std::min(early_low, draft());
            early_high = std::max(early_high, draft());
        }
        if (i >= 19 * journey_ticks_per_second)
        {
            const double d = draft();
            settled += d / journey_ticks_per_second;
            late_low = std::min(late_low, d);
            late_high = std::max(late_high, d);
        }
    }
    // The bobbing of the drop dies down (as a body does on flat water), and what is left
    // is small.
    EXPECT_LT(late_high - late_low, 0.5 * (early_high - early_low)) << "still bobbing after 20 s";
    EXPECT_LT(late_high - late_low, 0.5);
    EXPECT_GT(settled, 0.3) << "the hull is not in the water";
    EXPECT_LT(settled, 1.2) << "the hull sank";

    // Phase 3: over the next 10 s it never sinks below its settled draft by more than a
    // wave's height, its height following the surface under it.
    double surface_low = std::numeric_limits<double>::max(), surface_high = std::numeric_limits<double>::lowest();
    double shallowest = std::numeric_limits<double>::max(), deepest = std::numeric_limits<double>::lowest();
    double lowest_up = 1.0;
    for (uint32_t i = 0; i < 10 * journey_ticks_per_second; ++i)
    {
        session.tick();
        const c_scene_vehicle_body* body = journey.boat_body();
        ASSERT_NE(body, nullptr);
        const mm_vec3_f64 keel = journey_keel(*body);
        const double surface = world.ocean.get_surface_height(keel);
        surface_low = std::min(surface_low, surface);
        surface_high = std::max(surface_high, surface);
        shallowest = std::min(shallowest, surface - keel.y);
        deepest = std::max(deepest, surface - keel.y);
        lowest_up = std::min(lowest_up, body->physics_object->transform.m[5]);
    }
    // A wave's height: trough to crest under the hull over the window, and a little for the
    // hull's own bobbing.
    const double wave = surface_high - surface_low + 0.1;
    EXPECT_LE(deepest, settled + wave) << "settled " << settled << ", wave " << wave;
    EXPECT_GE(shallowest, settled - wave) << "settled " << settled << ", wave " << wave;
    EXPECT_GT(lowest_up, 0.9) << "capsized";

    // Phase 4: the player sits down in the boat's seat, and what it holds reaches the seat
    // through its character's tick: the first button starts the engine, forward held for 20 s
    // carries the boat at least 40 m along its own forward direction without capsizing, and
    // let go it slows.
    const auto* engine = dynamic_cast<const c_scene_vehicle_component_engine*>(
        journey.boat_body()->find_component_at_voxel(journey_boat_layout::engine_at));
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(session.seat_player_in_boat());
    const uint32_t start_button = character_bit_first_button + journey_boat_layout::start_hotkey;
    session.hold_input(start_button, true);
    for (uint32_t i = 0; i < 10; ++i)
        session.tick();
    session.hold_input(start_button, false);
    for (uint32_t i = 0; i < 2 * journey_ticks_per_second; ++i)
        session.tick();
    ASSERT_NE(journey.boat_body(), nullptr);
    EXPECT_EQ(world.get_focus_character()->seat, journey.boat_seat()) << "the player stays seated";
    EXPECT_EQ(engine->is_on, 1u) << "the hotkey switched the engine on";
    EXPECT_GT(engine->rps, 2.0f) << "the starter turned it";

    const mm_vec3_f64 start = journey_body_centre(*journey.boat_body());
    const mm_vec3_f64 ahead =
        math_mat4_f64_rotate_vec3(journey.boat_body()->physics_object->get_transform(), {0.0, 0.0, 1.0});
    // The seat's forward axis is the boat's throttle.
    static_assert(journey_boat_layout::throttle_axis == 1);
    session.hold_input(character_bit_forward, true);
    lowest_up = 1.0;
    for (uint32_t i = 0; i < 20 * journey_ticks_per_second; ++i)
    {
        session.tick();
        ASSERT_NE(journey.boat_body(), nullptr) << "the boat went to sleep under way";
        lowest_up = std::min(lowest_up, journey.boat_body()->physics_object->transform.m[5]);
    }
    const mm_vec3_f64 end = journey_body_centre(*journey.boat_body());
    const double travelled = (end.x - start.x) * ahead.x + (end.y - start.y) * ahead.y + (end.z - start.z) * ahead.z;
    EXPECT_GE(travelled, 40.0);
    EXPECT_GT(lowest_up, 0.9) << "capsized under way";
    const double driven = math_vec3_length(journey.boat_body()->physics_object->linear_velocity);
    session.hold_input(character_bit_forward, false);
    for (uint32_t i = 0; i < 10 * journey_ticks_per_second; ++i)
        session.tick();
    ASSERT_NE(journey.boat_body(), nullptr);
    EXPECT_LT(math_vec3_length(journey.boat_body()->physics_object->linear_velocity), 0.5 * driven)
        << "it slows with the throttle shut";

    // Phase 5: birds, fish and wind streaks round the player.
    const mm_vec3_f64 player = math_mat4_f64_translation(world.get_focus_character()->transform);
    uint32_t near_birds = 0;
    double nearest_bird = std::numeric_limits<double>::max();
    for (const c_scene_bird* bird : world.wildlife.birds)
    {
        const double distance = journey_horizontal_distance(math_mat4_f64_translation(bird->transform), player);
        nearest_bird = std::min(nearest_bird, distance);
        near_birds += distance < 2000.0;
    }
    EXPECT_GT(near_birds, 0u) << world.wildlife.birds.size() << " birds, the nearest " << nearest_bird << " m away";
    EXPECT_FALSE(world.wind_particles.particles.empty());
    // Fish are not checked: the host makes none of its own. It sends spawn_fish to every
    // player, itself included, and each player applies the event; the client tick that
    // dispatches received events does not exist yet.

    // Phase 6: released and destroyed, nothing stays running; the leak check at exit finds
    // nothing left of the world.
    journey.release();
    EXPECT_EQ(journey.scene, nullptr);
    // No sound of the world is still held: every emitter left is the audio system's alone.
    uint32_t held_emitters = 0;
    for (uint32_t i = 0; i < session.platform.audio.emitters.size(); ++i)
        held_emitters += session.platform.audio.emitters.at(i)->get_block()->count != 1 ? 1 : 0;
    EXPECT_EQ(held_emitters, 0u);
}
