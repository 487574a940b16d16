/*
 * Feeds vehicle motion and physics-sync events to server_event_walk_apply as a client and checks
 * where the bodies and a character end up. A two-body vehicle is spawned through the session
 * fixture, and apply or correct wraps a test's records in a one-event list with a fresh walk over
 * the fixture's world and logic. Results are read back from the replication state, the physics
 * objects and the character's transform. The deck must stay the heaviest body, at index 1, since
 * the expected places are worked out from it.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_base.h"
#include "game/app/server/server_event_walk.h"
#include "game/services/c_application_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/host_flag.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

constexpr uint32_t motion_walk_vehicle_id = 21;

// A spawned vehicle of two bodies on a client: a light block first, the heavy deck second,
// which leads the vehicle.
class body_motion_walk : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block"});
        c_scene_vehicle_group source;
        place(*source.add_body(1), "01_block", {0, 0, 0});
        // Thirty-five blocks, five along x by seven along z, against the single block of the first
        // body, so the deck is clearly the heavier. It starts at z = 4, which leaves a gap to the
        // block at the origin.
        c_scene_vehicle_body& deck = *source.add_body(2);
        for (int32_t x = 0; x <= 4; ++x)
            for (int32_t z = 4; z <= 10; ++z)
                place(deck, "01_block", {x, 0, z});
        source.bodies_id = 2;
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 50.0, 0.0};
        vehicle = spawn_source(source, motion_walk_vehicle_id, at);
        ASSERT_NE(vehicle, nullptr);
        ASSERT_EQ(vehicle->bodies.size(), 2u);
        // Has to run before heaviest_body_index is read. If the light block led, the tests' sums
        // would start from the wrong body, so a wrong index stops the setup here.
        vehicle->balance_body_masses();
        ASSERT_EQ(vehicle->heaviest_body_index, 1u);
    }

    // One body-motion event: the light body's record, then the deck's at (10, 60, 0).
    void apply(uint32_t stamp, const body_motion_element& light, bool with_deck = true)
    {
        auto* event = new c_server_to_client_event_set_vehicle_body_motion_state();
        event->vehicle_id = motion_walk_vehicle_id;
        event->stamp = stamp;
        event->bodies.push_back(light);
        // Records match bodies by their position in this array, so without the deck's record the
        // event stops short of index 1, the lead body.
        if (with_deck)
        {
            body_motion_element deck;
            deck.mode = body_motion_element::mode_full;
            deck.position = {10.0, 60.0, 0.0};
            event->bodies.push_back(deck);
        }
        c_server_to_client_event_list list;
        list.push(event);
        server_event_walk walk{platform, data.network, resources, data};
        walk.scene = world.get();
        walk.logic = logic.get();
        server_event_walk_apply(walk, list);
        world->physics.apply_queued_events();
    }

    c_body_network_state& light_state() { return vehicle->bodies.get(0)->motion_replication; }
    // Reads the physics object and not the replication state, so a test can tell where the body is
    // from where it is headed.
    mm_vec3_f64 light_place() const
    {
        return math_mat4_f64_translation(vehicle->bodies.get(0)->physics_object->get_transform());
    }

    // Declared first, so the peer counts as a client before platform and data are built and until
    // after they are destroyed.
    host_flag client{false};
    mm_platform_base platform;
    c_application_data data;
    c_scene_vehicle_group* vehicle = nullptr;
};

void expect_at(const mm_vec3_f64& at, double x, double y, double z)
{
    EXPECT_NEAR(at.x, x, 1e-6);
    EXPECT_NEAR(at.y, y, 1e-6);
    EXPECT_NEAR(at.z, z, 1e-6);
}

// The host's correction of the vehicle with this peer's own character seated on the deck or
// standing on it.
class vehicle_correction_walk : public body_motion_walk
{
protected:
    void SetUp() override
    {
        body_motion_walk::SetUp();
        mm_mat4_f64 at;
        record = world->dynamic_objects.add_object_without_notify(at, dynamic_object_type_character);
        world->dynamic_objects.make_live(record, world->object_instantiation_context(&files, &resources, nullptr));
        world->physics.apply_queued_events();
        // An object that did not come alive has no instance; the null then ends the setup at the
        // assertion below.
        character = record->instance != nullptr ? record->instance->character : nullptr;
        ASSERT_NE(character, nullptr);
        world->focus_object = record;
    }

    void TearDown() override
    {
        // Objects go while the world's physics and radios still exist; the base teardown comes
        // after.
        world->dynamic_objects.destroy_all(&resources, world->physics, &world->radios);
        world->physics.apply_queued_events();
        body_motion_walk::TearDown();
    }

    // The vehicle's physics state as the host sends it.
    mm_byte_buffer physics_state()
    {
        vehicle_serialise_context context;
        context.definition_library = &world->components;
        context.physics_scene = &world->physics;
        context.flags = vehicle_serialise_context::flag_physics_state;
        mm_document document(mm_document_binary, 1);
        vehicle->serialise_state(context, document, nullptr);
        mm_byte_buffer bytes;
        document.to_buffer(bytes);
        mm_byte_buffer compressed;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a buffer.
        EXPECT_TRUE(buffer_compress(bytes, compressed));
        return compressed;
    }

    void correct(const mm_byte_buffer& state)
    {
        auto* event = new c_server_to_client_event_sync_vehicle_physics();
        event->id = motion_walk_vehicle_id;
        event->data.assign(state);
        c_server_to_client_event_list list;
        list.push(event);
        server_event_walk walk{platform, data.network, resources, data};
        walk.scene = world.get();
        walk.logic = logic.get();
        server_event_walk_apply(walk, list);
    }

    mm_mat4_f64 deck_transform() const { return vehicle->bodies.get(1)->physics_object->get_transform(); }

    mm_file_system files;
    dynamic_object_data* record = nullptr;
    c_scene_object_character* character = nullptr;
};

} // namespace

TEST_F(vehicle_correction_walk, a_seated_character_turns_with_the_deck_a_standing_one_only_moves_and_others_stay)
{
    enum class on_deck
    {
        seated,
        standing,
        elsewhere
    };
    struct
    {
        const char* name;
        on_deck where;
    } const rows[] = {{"seated", on_deck::seated}, {"standing", on_deck::standing}, {"elsewhere", on_deck::elsewhere}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // State and pose are both taken before the drift, so they describe the same place: the one
        // the correction has to bring the vehicle back to.
        const mm_byte_buffer home_state = physics_state();
        const mm_mat4_f64 home = deck_transform();

        // The vehicle drifted here on this peer: turned and moved.
        mm_mat4_f64 drift;
        math_mat4_f64_set_rotation_y(drift, 0.5);
        math_mat4_f64_translation(drift) = {10.0, 0.0, 0.0};
        // Multiplying from the left moves both bodies as one in world space, so their places
        // relative to each other do not change.
        for (c_scene_vehicle_body* body : vehicle->bodies)
            world->physics.set_transform(body->physics_object,
                                         math_mat4_f64_mul(drift, body->physics_object->get_transform()));
        mm_mat4_f64 local;
        math_mat4_f64_translation(local) = {1.0, 2.0, 3.0};
        // The character sits at (1, 2, 3) in the deck's own frame. Carried along with the deck it
        // ends at home times the same offset, whatever the drift was.
        const mm_mat4_f64 drifted = math_mat4_f64_mul(deck_transform(), local);
        character->set_transform_keep_motion(&world->physics, drifted);

        c_vehicle_attachment& seat = record->attach_state.vehicle_seat;
        // Seat and ground are both cleared, otherwise the standing row would still hold the seat
        // of the row before it.
        seat = c_vehicle_attachment{};
        character->last_ground_vehicle_id = 0;
        if (row.where == on_deck::seated)
        {
            seat.vehicle_id = motion_walk_vehicle_id;
            seat.body_index = 1;
            seat.is_attached = true;
        }
        else if (row.where == on_deck::standing)
        {
            character->last_ground_vehicle_id = motion_walk_vehicle_id;
            character->last_ground_body_index = 1;
        }
        else
        {
            // In a seat of another vehicle: this correction is none of its business.
            seat.vehicle_id = motion_walk_vehicle_id + 1;
            // The index still matches the deck, so just the vehicle id, 22 against 21, tells this
            // seat apart.
            seat.body_index = 1;
            seat.is_attached = true;
        }

        correct(home_state);
        const mm_mat4_f64 expected =
            row.where == on_deck::elsewhere ? drifted : math_mat4_f64_mul(home, local);
        expect_at(math_mat4_f64_translation(character->transform), expected.m[12], expected.m[13], expected.m[14]);
        // A seated character takes the deck's turn back as well. The other two keep the drifted
        // heading, even though the standing one is moved.
        const mm_mat4_f64& turn = row.where == on_deck::seated ? expected : drifted;
        // These four elements are the ones a turn about the y axis changes.
        for (int i : {0, 2, 8, 10})
            EXPECT_NEAR(character->transform.m[i], turn.m[i], 1e-6) << i;
    }
}

TEST_F(body_motion_walk, a_body_follows_the_lead_body_and_only_its_first_target_places_it)
{
    // Mode 0: the light body keeps its place relative to the deck.
    math_mat4_f64_translation(light_state().relative_transform) = {0.0, 0.0, 5.0};
    body_motion_element keep;
    keep.mode = body_motion_element::mode_none;
    // The deck goes to (10, 60, 0) and the kept offset is (0, 0, 5), which gives (10, 60, 5).
    // Being the first target, it also puts the physics object there at once.
    apply(1, keep);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 10.0, 60.0, 5.0);
    expect_at(light_place(), 10.0, 60.0, 5.0);

    // Mode 2: a new relative place; the body glides there from now on instead of jumping.
    body_motion_element moved;
    moved.mode = body_motion_element::mode_compact;
    moved.position = {1.0, 2.0, 3.0};
    // The target becomes (10, 60, 0) plus (1, 2, 3), so (11, 62, 3), while the physics object is
    // still at the first place, (10, 60, 5).
    apply(2, moved);
    expect_at(math_mat4_f64_translation(light_state().relative_transform), 1.0, 2.0, 3.0);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 11.0, 62.0, 3.0);
    expect_at(light_place(), 10.0, 60.0, 5.0);
    EXPECT_EQ(light_state().network_tick, 2u);
}

TEST_F(body_motion_walk, records_that_do_not_reach_the_lead_body_say_nothing)
{
    body_motion_element world_place;
    world_place.mode = body_motion_element::mode_full;
    world_place.position = {3.0, 4.0, 5.0};
    // The event ends before index 1, so there is no lead place to work from, and even a full world
    // position leaves the state uninitialised.
    apply(1, world_place, false);
    EXPECT_EQ(light_state().initialised, 0);
    // With the deck's record present the same position is taken as it stands: a full record is in
    // world space, so the target is (3, 4, 5) and not (13, 64, 5).
    apply(2, world_place);
    expect_at(math_mat4_f64_translation(light_state().target_transform), 3.0, 4.0, 5.0);
}
