/*
 * Checks how strongly lava acts at a point and what an erupting volcano then does to the bodies
 * there. The influence runs from 0 to 1 and depends on the distance to the moving front, the
 * height above the surface and the eruption's progress. On the host an update pushes loose bodies,
 * sends damage for living things and, at intervals, contacts for vehicles; on a client it does
 * none of this. The pushes are queued in the scene and the messages go to the peers' lists, so
 * each test applies the queue and then reads both.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// An erupting volcano at the origin of tile (0, 0) with the given progress; no heightmap,
// and a noise row of one value when given.
void lava_erupting(volcano_state& state, float progress, float eruption_radius = 1000.0f, int noise = -1)
{
    state.eruption_radius = eruption_radius;
    state.radius = 20.0f;
    state.is_erupting = true;
    state.eruption_anim_next = progress;
    // A negative value leaves the row empty, which is a different case from a row of zeros; the
    // cases below use both.
    if (noise >= 0)
        state.noise_row.assign(8, uint8_t(noise));
}

// The host's peers: two loopback peers and the host's own player.
struct lava_peers
{
    // The sink keeps pointers to the lists in this same object, so a copy of it would still send
    // to the original's lists.
    c_server_to_client_event_list lists[2];
    c_server_to_client_event_list local;
    c_network_message_sink sink;

    lava_peers()
    {
        for (c_server_to_client_event_list& list : lists)
            sink.peers.push_back({&list, 0, false});
        // The last field marks the host's own player, whose list must stay empty.
        sink.peers.push_back({&local, 0, true});
    }

    // Picks out the events of one type for a remote peer, 0 or 1, in the order they were sent. The
    // result points to the list's own events, so it must be used before clear().
    template <class event_t>
    std::vector<const event_t*> of(uint32_t peer) const
    {
        std::vector<const event_t*> found;
        for (const c_server_to_client_event* event : lists[peer].events)
            if (auto* typed = dynamic_cast<const event_t*>(event))
                found.push_back(typed);
        return found;
    }

    void clear()
    {
        for (c_server_to_client_event_list& list : lists)
            list.events.clear();
        local.events.clear();
    }
};

} // namespace

TEST(volcano_lava, influence_is_full_in_the_crater_and_fades_with_distance_height_and_progress)
{
    volcano_state state;
    EXPECT_EQ(state.influence({0.0, 0.0, 0.0}), 0.0f) << "nothing flows before an eruption";

    // Each case sets one eruption and one point. Beyond D the influence falls evenly over 498 m,
    // so 249 m further out gives 1 - 249 / 498 = 0.5. Above the surface it falls over 50 m, so y =
    // 40, which is 25 m above 15, gives 0.5 as well.
    struct influence_case
    {
        const char* what;
        float progress;
        int noise;
        mm_vec3_f64 point;
        // The late fade runs from progress 0.7 to 1 and is steep only at the end: at 0.85, half
        // way, the loss is 0.5 to the fifth power, or 1/32.
        float influence;
    };
    // Radius 1000, no heightmap: the surface lies at (0 + 100) x 0.25 - 10 = 15 m. At progress
    // 0.05 without noise the front C is 990 x 0.05 + 10 = 59.5 m and D = 61.5 m.
    const influence_case cases[] = {
        {"the crater centre at sea level", 0.05f, -1, {0.0, 0.0, 0.0}, 1.0f},
        {"inside the front", 0.05f, -1, {30.0, 0.0, -40.0}, 1.0f},
        {"half way to 500 m beyond the front", 0.05f, -1, {61.5 + 249.0, 0.0, 0.0}, 0.5f},
        {"500 m beyond the front", 0.05f, -1, {61.5 + 498.0, 0.0, 0.0}, 0.0f},
        {"50 m above the surface", 0.05f, -1, {0.0, 65.0, 0.0}, 0.0f},
        {"25 m above the surface", 0.05f, -1, {0.0, 40.0, 0.0}, 0.5f},
        {"deep below the sea", 0.05f, -1, {0.0, -10.0, 0.0}, 0.0f},
        {"at progress 0.7 the fade has not begun", 0.7f, -1, {0.0, 0.0, 0.0}, 1.0f},
        {"half way through the fade", 0.85f, -1, {0.0, 0.0, 0.0}, 1.0f - 1.0f / 32.0f},
        {"at the end", 1.0f, -1, {0.0, 0.0, 0.0}, 0.0f},
        // Full noise pulls the front in by a fifth: C = 990 x (0.5 - 0.2) + 10 = 307, D = 309.
        {"full noise pulls the front in", 0.5f, 255, {309.0 + 249.0, 0.0, 0.0}, 0.5f},
        {"without noise the same point lies nearer the front", 0.5f, 0, {309.0 + 249.0, 0.0, 0.0},
         1.0f - (558.0f - 507.0f) / 498.0f},
    };
    for (const influence_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new state for each case, so that a noise row from one case cannot reach the next.
        volcano_state erupting;
        lava_erupting(erupting, c.progress, 1000.0f, c.noise);
        EXPECT_NEAR(erupting.influence(c.point), c.influence, 1e-4f);
    }
}

TEST(volcano_lava, the_lava_pushes_loose_bodies_outwards_and_hurts_living_things_on_the_host)
{
    host_flag hosting{true};
    world_scene scene;
    lava_peers peers;
    volcano_manager volcanoes;
    volcano_state& state = *volcanoes.states.emplace_back();
    // At this progress the front is about 60 m out, so boxes 20 m from the centre are well inside
    // it.
    lava_erupting(state, 0.05f);
    volcano_update_args args;
    args.physics = &scene;
    args.peers = &peers.sink;

    // A mass of 0 makes the box static.
    auto box_at = [&](const mm_vec3_f64& at, float mass) {
        return scene.create_box(at, {0.5f, 0.5f, 0.5f}, mass, 0, 0, false, false);
    };
    mm_physics_scene_object* loose = box_at({20.0, 0.0, 0.0}, 10.0f);
    mm_physics_scene_object* fixed = box_at({0.0, 0.0, 20.0}, 0.0f);
    mm_physics_scene_object* ghostly = box_at({-20.0, 0.0, 0.0}, 10.0f);
    // 200 m out the influence is 1 - (200 - 61.5) / 498, about 0.72. That is not zero, but it is
    // below the 0.9 needed for a push.
    mm_physics_scene_object* beyond = box_at({0.0, 0.0, -200.0}, 10.0f);
    mm_physics_scene_object* swimmer = box_at({0.0, 0.0, -20.0}, 10.0f);
    // The boxes are created through the queue, so it is applied before their flags are changed.
    scene.apply_queued_events();
    // In Bullet, flag 4 means no contact response: the body is still found by queries but does not
    // collide.
    scene.set_collision_flags(ghostly, 4);
    physics_user_record animal;
    animal.kind = physics_owner_animal;
    animal.id = 77;
    // The record is what makes this box a living thing. Without one, a body is pushed but sends no
    // damage.
    swimmer->user_data = &animal;
    scene.apply_queued_events();

    // The update only queues the pushes; applying the queue hands them to the bodies, and the step
    // then moves them.
    volcanoes.update(args);
    scene.apply_queued_events();
    scene.step();

    EXPECT_GT(loose->linear_velocity.x, 0.1f) << "pushed away from the crater";
    EXPECT_NEAR(loose->linear_velocity.z, 0.0f, 1e-3f);
    EXPECT_LT(swimmer->linear_velocity.z, -0.1f);
    EXPECT_EQ(fixed->linear_velocity.z, 0.0f) << "a static body stays";
    EXPECT_EQ(ghostly->linear_velocity.x, 0.0f) << "a body without contact response is left alone";
    EXPECT_NEAR(beyond->linear_velocity.z, 0.0f, 1e-3f) << "the influence 200 m out is below 0.9";

    // Both remote peers get the same single event, while the host's own player gets none.
    for (uint32_t peer : {0u, 1u})
    {
        const auto damage = peers.of<c_server_to_client_event_damage_character>(peer);
        ASSERT_EQ(damage.size(), 1u) << "only the animal has a record";
        EXPECT_EQ(damage[0]->character_id, 77u);
        EXPECT_EQ(damage[0]->amount, 3.0f);
        EXPECT_TRUE(damage[0]->flag_a);
        EXPECT_FALSE(damage[0]->flag_b);
    }
    EXPECT_TRUE(peers.local.events.empty());
    // The record is a local declared after the scene and so is destroyed before it; the body must
    // not keep pointing to it.
    swimmer->user_data = nullptr;

    // A peer that does not host moves nothing and tells nobody.
    host_flag client{false};
    // Emptied so that anything found below could only come from the client's update.
    peers.clear();
    // No step follows, so only a push could change this velocity.
    const float before = loose->linear_velocity.x;
    volcanoes.update(args);
    scene.apply_queued_events();
    EXPECT_EQ(loose->linear_velocity.x, before);
    EXPECT_TRUE(peers.lists[0].events.empty());
}

namespace
{

class volcano_lava_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block"});
    }

    // Ticks the erupting volcano `count` times from tick 0, applying its pushes; the ticks
    // on which the peers were sent a contact for the vehicle.
    std::vector<uint32_t> contact_ticks(uint32_t count)
    {
        // Each call sets up its own volcano and peers, so one run leaves nothing behind for the
        // next but the state of the shared vehicle and scene.
        host_flag hosting{true};
        lava_peers peers;
        volcano_manager volcanoes;
        lava_erupting(*volcanoes.states.emplace_back(), 0.05f);
        volcano_update_args volcano_args;
        volcano_args.physics = &scene;
        volcano_args.peers = &peers.sink;
        volcano_args.vehicles = &container;
        std::vector<uint32_t> ticks;
        for (uint32_t tick = 0; tick < count; ++tick)
        {
            volcano_args.tick = tick;
            // Cleared before each update, so the contacts found belong to this tick alone.
            peers.clear();
            volcanoes.update(volcano_args);
            scene.apply_queued_events();
            const auto contacts = peers.of<c_server_to_client_event_add_vehicle_physics_contact>(0);
            EXPECT_EQ(contacts.size(), peers.of<c_server_to_client_event_add_vehicle_physics_contact>(1).size());
            for (const c_server_to_client_event_add_vehicle_physics_contact* contact : contacts)
            {
                EXPECT_EQ(contact->vehicle_id, 5u);
                EXPECT_EQ(contact->body_index, 0u);
                // With value_a between 500 and 1000, value_b lies between 0.25 and 0.5.
                EXPECT_GE(contact->value_a, 500.0f);
                EXPECT_LE(contact->value_a, 1000.0f);
                EXPECT_FLOAT_EQ(contact->value_b, contact->value_a / 2000.0f);
                // The hit voxel's centre lies within the plate, in the body's frame.
                EXPECT_LE(std::fabs(contact->vector_a.x), 1.0f);
                EXPECT_LE(std::fabs(contact->vector_a.z), 1.0f);
            }
            if (!contacts.empty())
                ticks.push_back(tick);
        }
        return ticks;
    }
};

} // namespace

TEST_F(volcano_lava_vehicle, a_vehicle_in_the_lava_takes_contacts_every_sixteenth_tick_when_vehicle_damage_is_on)
{
    // The host's copy of the vehicle, which takes the world's filters.
    host_flag hosting{true};
    // A fixed seed makes the random draws the same on every run.
    mm_srand(11);
    // The vehicle has id 5, which the contacts must name. It is a plate of 7 x 7 x 2 blocks only 5
    // m from the centre, deep inside the front.
    spawn(5, {5.0, 0.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
        for (int32_t x = -3; x <= 3; ++x)
            for (int32_t z = -3; z <= 3; ++z)
                for (int32_t y = 0; y <= 1; ++y)
                    place(body, "01_block", {x, y, z});
    });

    game_settings_get_difficulty_settings().vehicle_damage = false;
    // 48 ticks include 0, 16 and 32, three ticks on which contacts could have been sent.
    EXPECT_TRUE(contact_ticks(48).empty()) << "no damage with the setting off";

    game_settings_get_difficulty_settings().vehicle_damage = true;
    // Ticks 0 to 63 hold four possible contact ticks: 0, 16, 32 and 48. Not all of them have to
    // give a contact.
    const std::vector<uint32_t> ticks = contact_ticks(64);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(ticks.empty());
    for (uint32_t tick : ticks)
        EXPECT_EQ(tick % 16, 0u) << tick << ": tick + body index 0 must be a multiple of 16";
}
