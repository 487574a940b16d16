/*
 * Checks the pushes that character_apply_hold_forces gives a character, the crate it carries and
 * the vehicle whose handle it grips. A case sets the positions, stops the bodies so that no old
 * force is left, calls apply once and reads the total force from Bullet. A step between apply and
 * the reading would use the forces up and move the bodies. Distance limits are probed with the
 * last double inside and the first one outside. The world is shared, so whatever is held is let go
 * before the base fixture tears down.
 */
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/listening_peers.h"
#include "support/session_seated_world.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>

// The forces that tie a character to what it holds, in the shared world's real physics: a
// crate in its arms and a handle block of a spawned vehicle in its hand. The pushes are read
// back from the Bullet bodies once the queued commands are applied, before any step.

namespace
{

constexpr mm_vec3_s32 hold_handle_at{0, 0, 0};

// The push a body has been given for the next step, as Bullet holds it.
mm_vec3 bullet_push(const mm_physics_scene_object* object)
{
    // Bullet sums forces here until a step or clearForces, so the value shows one call's pushes
    // alone only if stop() came before that call.
    const btVector3 v = object->body->getTotalForce();
    return {float(v.x()), float(v.y()), float(v.z())};
}

float length_of(const mm_vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The farthest point from `from` along +z whose squared distance is still within `limit`:
// the boundary exactly, however the doubles round.
mm_vec3_f64 farthest_within(const mm_vec3_f64& from, double distance, double limit)
{
    mm_vec3_f64 at{from.x, from.y, from.z + distance};
    // Rounding in from.z + distance can land just outside the limit, so step inwards first until
    // it holds.
    while (math_vec3_f64_distance_squared(at, from) > limit)
        at.z = std::nextafter(at.z, -1e300);
    // Then climb one double at a time to the last one inside. Keep `limit` the square of
    // `distance`: the start is then right beside the boundary, while from further off this loop
    // would run very long.
    while (true)
    {
        const mm_vec3_f64 next{at.x, at.y, std::nextafter(at.z, 1e300)};
        if (math_vec3_f64_distance_squared(next, from) > limit)
            return at;
        at = next;
    }
}

class hold_forces : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked about here.
        if (HasFatalFailure())
            return;
        character = &live_character(0, 0.0, true);
    }

    void TearDown() override
    {
        // Null when SetUp returned early.
        if (character != nullptr)
        {
            character_release_grip_1(*character);
            if (character->carried != nullptr)
                character_drop_carried(physics(), *character, false);
        }
        session_seated_world_test::TearDown();
    }

    mm_physics_scene& physics() const { return session->world().physics; }

    void place_character(const mm_vec3_f64& at)
    {
        character->set_position(&physics(), at.x, at.y, at.z);
        // set_position goes through the queue; without this the body would still be at its old
        // place when the forces are worked out.
        physics().apply_queued_events();
    }

    void stop(mm_physics_scene_object* object)
    {
        physics().set_linear_velocity(object, {0.0f, 0.0f, 0.0f});
        physics().set_angular_velocity(object, {0.0f, 0.0f, 0.0f});
        // The queue is emptied before clearForces, so that nothing queued earlier can act on the
        // body after the clearing.
        physics().apply_queued_events();
        object->body->clearForces();
        // The object keeps velocities of its own beside Bullet's. Both are zeroed, so that no
        // leftover speed can enter the forces.
        object->linear_velocity = {0.0f, 0.0f, 0.0f};
        object->angular_velocity = {0.0f, 0.0f, 0.0f};
    }

    void apply(mm_network_api* peers)
    {
        // A null `peers` runs this without a session to tell.
        logic->character_apply_hold_forces(peers, *character);
        physics().apply_queued_events();
    }

    // A crate in the character's arms, its axes the ones the character holds it by.
    c_scene_object_movable& carried_crate(const mm_vec3_f64& at)
    {
        dynamic_object_data* record = live_crate(3.0);
        c_scene_object_movable* crate = record->instance->object->as_movable();
        // EXPECT and not ASSERT, as gtest's ASSERT needs a function returning void and this one
        // returns a reference.
        EXPECT_NE(crate, nullptr);
        crate->set_position(&physics(), at.x, at.y, at.z);
        physics().apply_queued_events();
        crate->grab_point = {0.0f, 0.0f, 0.0f};
        character_pick_up_movable(physics(), *character, *crate);
        physics().apply_queued_events();
        // m[8..10] is the crate's own z axis and m[4..6] its y axis. Taking them as they are now
        // means the hold starts with no turn to make up.
        const mm_mat4_f64& frame = crate->body->get_transform();
        character->carried_axes[0] = {float(frame.m[8]), float(frame.m[9]), float(frame.m[10])};
        character->carried_axes[1] = {float(frame.m[4]), float(frame.m[5]), float(frame.m[6])};
        character->look_yaw = 0.0f;
        character->look_pitch = 0.1f;
        // Both ends are stopped, as the moves and the pick-up may have left speed or force on
        // them.
        stop(crate->body);
        stop(character->capsule);
        return *crate;
    }

    c_scene_vehicle_component_handle& gripped_handle()
    {
        EXPECT_NE(spawn_blocks({"01_block", "handle"}, {{"handle", hold_handle_at}}), nullptr);
        auto* handle = block_at<c_scene_vehicle_component_handle>(*vehicle, hold_handle_at);
        EXPECT_NE(handle, nullptr);
        character_grab_handle_grip_1(physics(), *character, *handle);
        physics().apply_queued_events();
        stop(handle->body->physics_object);
        return *handle;
    }

    mm_vec3_f64 handle_point(const c_scene_vehicle_component_handle& handle) const
    {
        // Worked out from the body's present place and turn, so the result is out of date once the
        // vehicle moves.
        const mm_vec3_s32& v = handle.voxel_position;
        return body_voxel_world_point(handle.body, {double(v.x), double(v.y), double(v.z)});
    }

    c_scene_object_character* character = nullptr;
};

} // namespace

TEST_F(hold_forces, a_carried_crate_is_pulled_up_to_exactly_5_m_and_dropped_beyond)
{
    // Whole coordinates, so that adding 5 is exact and the squared distance comes to exactly 25.
    const mm_vec3_f64 from{std::floor(deck.x), std::floor(deck.y), std::floor(deck.z)};
    place_character(from);
    for (const bool beyond : {false, true})
    {
        SCOPED_TRACE(beyond ? "beyond 5 m" : "at 5 m");
        mm_vec3_f64 at = farthest_within(from, 5.0, 25.0);
        // The next double up is the first one past the limit.
        if (beyond)
            at.z = std::nextafter(at.z, 1e300);
        c_scene_object_movable& crate = carried_crate(at);
        // Put back at `from` after the pick-up, since `at` was measured from there.
        place_character(from);
        ASSERT_EQ(character->carried, &crate);
        apply(nullptr);
        if (beyond)
        {
            EXPECT_EQ(character->carried, nullptr);
            EXPECT_EQ(crate.carrier, nullptr);
            EXPECT_EQ(length_of(bullet_push(crate.body)), 0.0f) << "a dropped crate is not pulled";
        }
        else
        {
            EXPECT_EQ(character->carried, &crate);
            // Held 2.2 m ahead along +z: the crate 5 m out comes back, the character leans in.
            EXPECT_LT(bullet_push(crate.body).z, -0.1f);
            EXPECT_GT(bullet_push(character->capsule).z, 0.0f);
            // Empties the arms for the next round; in the far round the crate has already been
            // dropped.
            character_drop_carried(physics(), *character, false);
        }
    }
}

TEST_F(hold_forces, holding_the_input_draws_the_crate_in_to_0_95_m_at_125_ticks)
{
    const mm_vec3_f64 from{std::floor(deck.x), std::floor(deck.y), std::floor(deck.z)};
    place_character(from);
    // The capsule's z axis without its height, the direction in which the crate is placed.
    const mm_vec3 forward{float(character->capsule->get_transform().m[8]), 0.0f,
                          float(character->capsule->get_transform().m[10])};
    // At 0 ticks the crate is held 2.2 m ahead, so one placed at 0.95 m is pushed outwards. By 125
    // ticks the hold has come in to 0.95 m, and 400 ticks show that it comes no closer. `pull` is
    // not a force; it only picks which check is made.
    const struct
    {
        uint32_t ticks;
        float pull;
    } cases[] = {{0, 1.0f}, {125, 0.0f}, {400, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ticks);
        c_scene_object_movable& crate =
            carried_crate({from.x + forward.x * 0.95, from.y, from.z + forward.z * 0.95});
        place_character(from);
        character->hold_action_ticks = c.ticks;
        apply(nullptr);
        const mm_vec3 v = bullet_push(crate.body);
        // The sum in the second check is the push along `forward`, a dot product that leaves out
        // y.
        if (c.pull == 0.0f)
            EXPECT_LT(length_of(v), 0.05f) << "already where it is held";
        else
            EXPECT_GT(v.x * forward.x + v.z * forward.z, 0.1f) << "pushed out towards 2.2 m";
        character_drop_carried(physics(), *character, false);
    }
}

TEST_F(hold_forces, a_handle_pulls_by_distance_and_lets_go_beyond_3_5_m)
{
    // Run as a client, which does not push the vehicle, so `point` holds for all the rows.
    host_flag client(false);
    c_scene_vehicle_component_handle& handle = gripped_handle();
    const mm_vec3_f64 point = handle_point(handle);
    float full = 0.0f;
    const struct
    {
        double distance;
        float share;
    } cases[] = {{0.4, 0.0f}, {1.25, 0.25f}, {2.0, 1.0f}, {3.0, 1.0f}, {3.5, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        // point.z + 3.5 may round to just over the limit of 3.5 * 3.5 = 12.25, so that row takes
        // the last double inside it.
        place_character(c.distance == 3.5 ? farthest_within(point, 3.5, 12.25)
                                          : mm_vec3_f64{point.x, point.y, point.z + c.distance});
        stop(character->capsule);
        apply(nullptr);
        // ASSERT, as the force checks below mean nothing once the hand has let go.
        ASSERT_EQ(character->right_handle, &handle);
        const mm_vec3 v = bullet_push(character->capsule);
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        EXPECT_LE(v.z, 0.0f) << "towards the handle";
        // The pull at 2 m is the yardstick for the rows after it, so this row has to stay ahead of
        // them. At 3 and 3.5 m the pull must match it to within a thousandth.
        if (c.distance == 2.0)
            full = -v.z;
        if (c.share == 0.0f)
        {
            EXPECT_EQ(v.z, 0.0f);
        }
        else if (full > 0.0f)
        {
            EXPECT_NEAR(-v.z, full * c.share, full * 1e-3f);
        }
    }
    EXPECT_GT(full, 0.0f);

    // One step further and the hand lets go, with no pull that tick.
    mm_vec3_f64 beyond = farthest_within(point, 3.5, 12.25);
    beyond.z = std::nextafter(beyond.z, 1e300);
    place_character(beyond);
    stop(character->capsule);
    apply(nullptr);
    EXPECT_EQ(character->right_handle, nullptr);
    // The attachment is also kept in the character's record, and both places have to be cleared.
    EXPECT_FALSE(character->owner_record->attach_state.vehicle_handle_right.is_attached);
    EXPECT_EQ(length_of(bullet_push(character->capsule)), 0.0f);
}

TEST_F(hold_forces, only_the_authority_pushes_the_vehicle_and_tells_every_peer_but_its_own)
{
    c_scene_vehicle_component_handle& handle = gripped_handle();
    const mm_vec3_f64 point = handle_point(handle);
    mm_physics_scene_object* body = handle.body->physics_object;
    for (const bool host : {false, true})
    {
        SCOPED_TRACE(host ? "host" : "client");
        host_flag authority(host);
        listening_peers peers;
        // 3 m is within the reach of 3.5 m, so the grip made above lasts through both rounds.
        place_character({point.x, point.y, point.z + 3.0});
        stop(character->capsule);
        // Stopped in each round, so that a push found on the vehicle comes from this role.
        stop(body);
        apply(&peers.session);
        EXPECT_LT(bullet_push(character->capsule).z, 0.0f) << "every peer moves the character";
        const auto pushes = listening_peers::sent<c_server_to_client_event_handle_force>(peers.remote_update);
        // Empty in both roles: the host has no need to be told of a push it gives its own bodies.
        EXPECT_TRUE(listening_peers::sent<c_server_to_client_event_handle_force>(peers.local_update).empty());
        if (!host)
        {
            EXPECT_EQ(length_of(bullet_push(body)), 0.0f);
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        EXPECT_GT(bullet_push(body).z, 0.0f) << "the vehicle is pulled towards the character";
        // ASSERT, because pushes[0] is read next.
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0]->vehicle_id, vehicle_id);
        EXPECT_EQ(pushes[0]->body_index, 0u);
        EXPECT_GT(pushes[0]->force.z, 0.0f);

        // Pulled, the body is also turned: two more pushes, each told.
        peers.clear();
        // Counted from a cleared list: one push for the hold and two for the turning make the 3
        // below.
        character->right_handle_active = true;
        apply(&peers.session);
        EXPECT_EQ(listening_peers::sent<c_server_to_client_event_handle_force>(peers.remote_update).size(), 3u);
        character->right_handle_active = false;
    }
}
