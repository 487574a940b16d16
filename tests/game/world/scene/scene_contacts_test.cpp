/*
 * Checks how physics contacts become damage and impact records, and how replicated objects are
 * placed from motion snapshots. Most contact tests build a Bullet manifold by hand, run the
 * scene's contact processing once and read the record queues, which keeps impulses exact and needs
 * no simulation step. The last test runs the real simulation instead and watches it after each
 * sub-step. Creating objects and vehicles only queues physics events, so these must be applied
 * before a body can be used in a manifold.
 */
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_world.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"
#include "game/world/objects/meshes/c_scene_object_meshes.h"

#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

// A world on the host with vehicle damage on, and vehicles of plain blocks spawned into its
// container through the vehicle lifecycle.
class scene_contacts : public vehicle_lifecycle_test
{
protected:
    // Damage is switched on before anything is spawned, and tests that need it off change it
    // themselves. The queued events are applied so that the physics world is ready for the first
    // spawn.
    void SetUp() override
    {
        load_definitions({"01_block"});
        game_settings_get_difficulty_settings().vehicle_damage = true;
        scene = std::make_unique<c_scene>();
        scene->create_physics_world();
        scene->physics.apply_queued_events();
    }

    // Vehicles are taken out while the scene still exists, and the events this queues are applied
    // before the fixture lets go of the scene. The removal uses the fixture's resources, the same
    // that the spawn used.
    void TearDown() override
    {
        for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
        {
            vehicle_remove_from_world_args remove = scene->remove_from_world_args();
            remove.resources = &resources;
            entry->group->remove_from_world(remove);
        }
        scene->physics.apply_queued_events();
    }

    // A vehicle of `blocks` cubes in a row along x from voxel 0 (`rows` such rows along z), at
    // `at`, old enough to be hurt.
    c_scene_vehicle_group* spawn(uint32_t id, const mm_vec3_f64& at, int32_t blocks = 1, int32_t rows = 1)
    {
        // The blocks go into a temporary group that is turned into file bytes and loaded into the
        // real entry, so the vehicle comes into being the way a saved one does. The temporary
        // group never enters the world.
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        for (int32_t z = 0; z < rows; ++z)
            for (int32_t x = 0; x < blocks; ++x)
                place(body, "01_block", {x, 0, z});
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = at;
        c_vehicle_local_container_entry* entry = scene->vehicles.create_entry(
            id, place_at, mm_string(""), {}, false, 0, false, false, mm_string(""), true, false);
        entry->state = c_vehicle_local_container_entry::state_spawned;
        vehicle_load_args load;
        load.scene = &scene->physics;
        load.library = &library;
        // Filled by the load and read by add_to_world, so it has to live across both calls.
        mm_queue_owned<vehicle_body_build> builds;
        entry->group->load_from_buffer(load, file_bytes(source), builds);
        EXPECT_FALSE(entry->group->load_failed);
        vehicle_add_to_world_args add = scene->add_to_world_args();
        add.resources = &resources;
        add.builds = &builds;
        entry->group->add_to_world(add);
        // Until this runs the body's physics object has no Bullet body behind it.
        scene->physics.apply_queued_events();
        // One tick past the grace period, since younger vehicles leave no damage records. The
        // container's entry keeps ownership of the group, and the caller gets a plain pointer.
        entry->group->tick_count = c_scene::damage_grace_ticks + 1;
        return entry->group.get();
    }

    // The first body's physics object, which is the only one for vehicles made by spawn.
    static mm_physics_scene_object* body_object(c_scene_vehicle_group* vehicle)
    {
        return vehicle->bodies.get(0)->physics_object;
    }

    // A manifold of the world's dispatcher between the two objects with one point per
    // impulse, at `at` with the normal from b towards a.
    btPersistentManifold* manifold(mm_physics_scene_object* a, mm_physics_scene_object* b, const mm_vec3_f64& at,
                                   const btVector3& normal, std::initializer_list<float> impulses)
    {
        // Taken from the dispatcher so that contact processing finds it among the world's own
        // manifolds. The caller must release it there, or the next process call sees it again.
        btPersistentManifold* made = scene->physics.world->getDispatcher()->getNewManifold(a->body, b->body);
        for (float impulse : impulses)
        {
            const btVector3 point(at.x, at.y, at.z);
            // The negative distance marks the point as penetrating. Only the world positions are
            // filled in usefully, the local ones stay at zero. A Bullet manifold holds four points
            // at most and replaces one when a fifth is added, so tests should pass no more than
            // four impulses.
            btManifoldPoint contact(btVector3(0, 0, 0), btVector3(0, 0, 0), normal, -0.01);
            contact.m_positionWorldOnA = point;
            contact.m_positionWorldOnB = point;
            contact.m_appliedImpulse = impulse;
            made->addManifoldPoint(contact);
        }
        return made;
    }

    // One run with a step of 1/180 s, the rate that the simulated test uses too. The function is
    // static and finds its scene through the user info of the Bullet world.
    void process()
    {
        c_scene::process_contacts(scene->physics.world, 1.0 / 180.0);
    }

    // Members are destroyed in reverse order, so the scene goes first, while the host role and the
    // settings it ran under are still in place.
    scoped_game_settings kept_settings;
    host_flag host{true};
    std::unique_ptr<c_scene> scene;
};

// The two vehicles are single cubes a voxel of 0.25 apart, so x = 0.125 is the face they share and
// both have a block at the point. The threshold is strict: 500 leaves nothing, 501 leaves one
// record per vehicle. Such a weak contact is recorded with zero damage, and against terrain even
// 2000 leaves no record.
TEST_F(scene_contacts, the_damage_threshold_and_the_weak_contact_rules)
{
    c_scene_vehicle_group* left = spawn(1, {0.0, 10.0, 0.0});
    c_scene_vehicle_group* right = spawn(2, {0.25, 10.0, 0.0});
    // Its centre is at 9.0 and its half height 0.5, so the top lies at 9.5, where the terrain case
    // puts its contact point.
    mm_physics_scene_object* ground = scene->physics.create_box({0.0, 9.0, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0,
                                                               false, false);
    scene->physics.apply_queued_events();
    ASSERT_NE(body_object(left)->body, nullptr);
    ASSERT_NE(body_object(right)->body, nullptr);
    const mm_vec3_f64 between{0.125, 10.0, 0.0};

    struct case_t
    {
        const char* what;
        bool on_ground;
        float impulse;
        uint32_t records;
    };
    const case_t cases[] = {
        {"exactly the threshold", false, 500.0f, 0},
        {"just above it, two bodies with blocks at the point", false, 501.0f, 2},
        {"a weak contact on terrain", true, 2000.0f, 0},
    };
    for (const case_t& c : cases)
    {
        scene->contact_damage_records.clear();
        btPersistentManifold* made =
            c.on_ground ? manifold(body_object(left), ground, {0.0, 9.5, 0.0}, btVector3(0, 1, 0), {c.impulse})
                        : manifold(body_object(left), body_object(right), between, btVector3(-1, 0, 0), {c.impulse});
        process();
        // Released before the next case, which would otherwise process this contact along with its
        // own.
        scene->physics.world->getDispatcher()->releaseManifold(made);
        ASSERT_EQ(scene->contact_damage_records.size(), c.records) << c.what;
        for (const vehicle_contact_record& record : scene->contact_damage_records)
        {
            EXPECT_EQ(record.damage, 0.0f) << c.what;
            EXPECT_EQ(record.other_side_block, 1) << c.what;
        }
        // The order of the two records is not promised, so the ids are only required to differ.
        if (c.records == 2)
        {
            EXPECT_NE(scene->contact_damage_records.get(0).vehicle_id,
                      scene->contact_damage_records.get(1).vehicle_id);
        }
    }
}

TEST_F(scene_contacts, two_contacts_of_one_pair_keep_the_stronger_whichever_way_round)
{
    c_scene_vehicle_group* left = spawn(1, {0.0, 10.0, 0.0});
    c_scene_vehicle_group* right = spawn(2, {0.25, 10.0, 0.0});
    mm_physics_scene_object* a = body_object(left);
    mm_physics_scene_object* b = body_object(right);
    btManifoldPoint weak(btVector3(1, 0, 0), btVector3(2, 0, 0), btVector3(-1, 0, 0), -0.01);
    weak.m_appliedImpulse = 600.0;
    btManifoldPoint strong(btVector3(3, 0, 0), btVector3(4, 0, 0), btVector3(1, 0, 0), -0.01);
    strong.m_appliedImpulse = 900.0;
    mm_queue<scene_contact_pair> pairs;
    c_scene::record_contact_pair(pairs, a, b, weak, 1.0f);
    c_scene::record_contact_pair(pairs, b, a, strong, 2.0f);
    c_scene::record_contact_pair(pairs, a, b, weak, 3.0f);
    ASSERT_EQ(pairs.size(), 1u);
    const scene_contact_pair& kept = pairs.get(0);
    EXPECT_EQ(kept.impulse, 900.0f);
    EXPECT_EQ(kept.strength, 2.0f);
    // Named b, a by the manifold: its points and normal follow the pair's own order.
    const bool a_first = std::less<mm_physics_scene_object*>()(a, b);
    EXPECT_EQ(kept.a, a_first ? a : b);
    EXPECT_EQ(kept.local_a.x, a_first ? 4.0f : 3.0f);
    EXPECT_EQ(kept.normal.x, a_first ? -1.0f : 1.0f);
}

// The same manifold is kept for all runs. The first run leaves two records, so an empty queue
// later can only come from the one condition that each case changes: the role, the age or the
// setting. Age 300 is still inside the grace period and 301 is the first tick past it.
TEST_F(scene_contacts, clients_young_vehicles_and_damage_off_record_nothing_for_vehicles)
{
    c_scene_vehicle_group* left = spawn(1, {0.0, 10.0, 0.0});
    c_scene_vehicle_group* right = spawn(2, {0.25, 10.0, 0.0});
    const mm_vec3_f64 between{0.125, 10.0, 0.0};
    // A strong hit between the two (v above 5) hurts both on the host.
    btPersistentManifold* made =
        manifold(body_object(left), body_object(right), between, btVector3(-1, 0, 0), {20000.0f});
    process();
    EXPECT_EQ(scene->contact_damage_records.size(), 2u);

    struct case_t
    {
        const char* what;
        bool host;
        uint32_t age;
        bool damage;
    };
    for (const case_t& c : {case_t{"a client", false, 301, true}, case_t{"young vehicles", true, 300, true},
                            case_t{"damage off", true, 301, false}})
    {
        scene->contact_damage_records.clear();
        // Overrides the fixture's host role for this round only.
        host_flag role(c.host);
        left->tick_count = c.age;
        right->tick_count = c.age;
        game_settings_get_difficulty_settings().vehicle_damage = c.damage;
        process();
        EXPECT_TRUE(scene->contact_damage_records.empty()) << c.what;
    }
    scene->physics.world->getDispatcher()->releaseManifold(made);
}

// The setting covers vehicles only. A hazard also ignores the impulse threshold: a push of 1.0 is
// enough for a record of strength 30 with the hazard mark set.
TEST_F(scene_contacts, a_hazard_hurts_an_animal_with_vehicle_damage_off)
{
    game_settings_get_difficulty_settings().vehicle_damage = false;
    scene_object_physics_tag lava;
    lava.kind = physics_owner_lava;
    physics_user_record animal;
    animal.kind = physics_owner_animal;
    animal.id = 77;
    mm_physics_scene_object* hazard = scene->physics.create_box({0.0, 0.0, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0,
                                                               false, false);
    mm_physics_scene_object* body = scene->physics.create_box({0.0, 1.0, 0.0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 0,
                                                             false, true);
    // Contact processing tells owners apart by the kind behind user_data. These point at locals of
    // the test, which are alive for as long as contacts are processed here.
    hazard->user_data = &lava;
    body->user_data = &animal;
    scene->physics.apply_queued_events();
    btPersistentManifold* made = manifold(body, hazard, {0.0, 0.5, 0.0}, btVector3(0, 1, 0), {1.0f});
    process();
    scene->physics.world->getDispatcher()->releaseManifold(made);
    ASSERT_EQ(scene->character_impact_records.size(), 1u);
    EXPECT_EQ(scene->character_impact_records.get(0).object_id, 77u);
    EXPECT_EQ(scene->character_impact_records.get(0).strength, 30.0f);
    EXPECT_EQ(scene->character_impact_records.get(0).hazard, 1);
    EXPECT_TRUE(scene->contact_damage_records.empty());
}

// The record names whichever object is side b of the manifold, not the animal as such: id 6 when
// the creature is side a, id 5 when the sides are swapped. The points of 250 and 500 together give
// one record, and 250 by itself is not above the limit.
TEST_F(scene_contacts, a_creature_contact_above_250_goes_to_side_b)
{
    physics_user_record creature;
    creature.kind = physics_owner_creature;
    creature.id = 5;
    physics_user_record animal;
    animal.kind = physics_owner_animal;
    animal.id = 6;
    mm_physics_scene_object* first = scene->physics.create_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 0,
                                                              false, true);
    mm_physics_scene_object* second = scene->physics.create_box({0.0, 1.0, 0.0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 0,
                                                               false, true);
    first->user_data = &creature;
    second->user_data = &animal;
    scene->physics.apply_queued_events();
    for (bool creature_is_a : {true, false})
    {
        scene->character_impact_records.clear();
        mm_physics_scene_object* a = creature_is_a ? first : second;
        mm_physics_scene_object* b = creature_is_a ? second : first;
        btPersistentManifold* made = manifold(a, b, {0.0, 0.5, 0.0}, btVector3(0, -1, 0), {250.0f, 500.0f});
        process();
        scene->physics.world->getDispatcher()->releaseManifold(made);
        ASSERT_EQ(scene->character_impact_records.size(), 1u) << creature_is_a;
        EXPECT_EQ(scene->character_impact_records.get(0).object_id, creature_is_a ? 6u : 5u);
        EXPECT_EQ(scene->character_impact_records.get(0).strength, 10.0f);
        EXPECT_EQ(scene->character_impact_records.get(0).hazard, 0);
    }
}

// Adds playback of motion snapshots to the same world. A test must create the replicated object
// before it calls play.
class scene_motion_states : public scene_contacts
{
protected:
    // One playback step of a single state; the kinematic target it queued, if any.
    bool play(uint32_t parent_id, mm_mat4_f64& out)
    {
        motion_state_buffer buffer;
        motion_state_snapshot state;
        // The state carries two answers: its own transform at (5, 6, 7), and a position one unit
        // along x from the parent. The result shows which of them was used.
        math_mat4_f64_translation(state.transform) = {5.0, 6.0, 7.0};
        state.parent_id = parent_id;
        state.parent_sub_id = 0;
        state.local_position = {1.0f, 0.0f, 0.0f};
        // Two snapshots on neighbouring ticks with equal content, so blending between them gives
        // the same state at whatever moment playback picks.
        for (uint32_t tick : {100u, 101u})
        {
            state.tick = tick;
            buffer.snapshots.push_back(state);
        }
        // Anything in the queue afterwards then comes from this playback step. Events still
        // waiting are lost, so they have to be applied before play is called.
        scene->physics.events.clear();
        scene->interpolate_motion_state(buffer, replicated);
        if (scene->physics.events.empty())
            return false;
        // The check is repeated as a plain return because the fatal assertions of googletest work
        // only in functions that return void.
        auto* target = dynamic_cast<mm_physics_scene::event_set_transform_kinematic*>(scene->physics.events.get(0));
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return false;
        out = target->matrix;
        return true;
    }

    mm_physics_scene_object_box* replicated = nullptr;
};

// A client follows parent 1 because that vehicle is in the world, and takes the state's own
// transform for parent 99, which is not. On the host the same call queues no target at all, since
// the host does not play back replicated states.
TEST_F(scene_motion_states, a_replicated_state_follows_its_live_parent_and_falls_back_without_it)
{
    spawn(1, {10.0, 10.0, 0.0});
    replicated = scene->physics.create_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, true, false);
    scene->physics.apply_queued_events();
    host_flag client(false);

    mm_mat4_f64 parent;
    ASSERT_TRUE(scene->vehicles.get_body_transform(1, 0, parent));
    // Computed from the parent's current transform, so the check does not depend on where the
    // body's origin lies within the vehicle.
    const mm_vec3_f64 expected = math_mat4_f64_transform_point(parent, {1.0, 0.0, 0.0});
    mm_mat4_f64 out;
    ASSERT_TRUE(play(1, out));
    // Elements 12 to 14 hold the translation of the matrix.
    EXPECT_NEAR(out.m[12], expected.x, 1e-5);
    EXPECT_NEAR(out.m[13], expected.y, 1e-5);
    EXPECT_NEAR(out.m[14], expected.z, 1e-5);

    ASSERT_TRUE(play(99, out));
    EXPECT_EQ(out.m[12], 5.0);
    EXPECT_EQ(out.m[13], 6.0);
    EXPECT_EQ(out.m[14], 7.0);

    host_flag host_again(true);
    EXPECT_FALSE(play(1, out));
}

namespace
{

// Contact processing as the world runs it, watched after every sub-step: the records it
// added then, and the pairs of objects with a contact above the damage threshold that a
// record could have come from.
struct contact_substep_probe
{
    // Handed to the Bullet world for the length of each process_contacts call.
    c_scene* scene = nullptr;
    const mm_physics_scene_object* vehicle_body = nullptr;
    uint32_t substeps = 0;
    // The size of the damage queue after the sub-step before, from which the number of new records
    // is worked out.
    uint32_t seen = 0;
    // Counts sub-steps that broke the rule, not the surplus records in them.
    uint32_t records_beyond_pairs = 0;
    // The most points above the threshold that one manifold of the vehicle had.
    uint32_t most_strong_points = 0;

    // The world has a single user info pointer. Contact processing expects the scene in it and
    // this callback expects the probe, so the scene is swapped in for the call and the probe put
    // back for the next sub-step. The manifolds are counted last, when the records of this
    // sub-step are already in the queue.
    static void callback(btDynamicsWorld* world, double time_step)
    {
        auto* probe = static_cast<contact_substep_probe*>(world->getWorldUserInfo());
        world->setWorldUserInfo(probe->scene);
        c_scene::process_contacts(world, time_step);
        world->setWorldUserInfo(probe);
        probe->after_substep(*world->getDispatcher());
    }

    void after_substep(btDispatcher& dispatcher)
    {
        ++substeps;
        mm_queue<const btCollisionObject*> others;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
        {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // Null when the vehicle is not part of the manifold, which leaves contacts between
            // other objects out of the count.
            const btCollisionObject* other = manifold->getBody0() == vehicle_body->body ? manifold->getBody1()
                                             : manifold->getBody1() == vehicle_body->body ? manifold->getBody0()
                                                                                          : nullptr;
            uint32_t strong_points = 0;
            // The limit must match the one in contact processing, strictly above 500, or the count
            // of pairs would not fit the records.
            for (int i = 0; i < manifold->getNumContacts(); ++i)
                strong_points += manifold->getContactPoint(i).getAppliedImpulse() > 500.0 ? 1 : 0;
            if (other == nullptr || strong_points == 0)
                continue;
            most_strong_points = std::max(most_strong_points, strong_points);
            // Two objects can share several manifolds, so each other object is counted once,
            // however many of them it has with the vehicle.
            bool known = false;
            for (const btCollisionObject* seen_other : others)
                known = known || seen_other == other;
            if (!known)
                others.push_back(other);
        }
        const uint32_t now = scene->contact_damage_records.size();
        // Nothing empties the queue during the run, so the unsigned difference cannot wrap. With 3
        // records seen and one object in strong contact, a queue of 4 is within the rule and 5
        // breaks it.
        if (now - seen > others.size())
            ++records_beyond_pairs;
        seen = now;
    }
};

} // namespace

// Against a vehicle a body without blocks leaves a record only for a strong contact, an
// impulse above 5000 at one point: the vehicle must be pinned under the box, not pressed into
// the ground or pushed aside, so it is a wide plate on a slab, away from the origin where the
// physics world keeps its anchor box.
TEST_F(scene_contacts, a_heavy_box_dropped_on_a_vehicle_damages_it_once_per_pair_and_sub_step)
{
    const mm_vec3_f64 site{40.0, 0.0, 0.0};
    constexpr int32_t side = 12;
    // Twelve by twelve cubes of 0.25 make a plate three units wide. At a height of 0.125 its
    // underside is at 0, exactly the top of the slab created next.
    c_scene_vehicle_group* vehicle = spawn(1, {site.x, 0.125, site.z}, side, side);
    scene->physics.create_box({site.x, -0.5, site.z}, {10.0f, 0.5f, 10.0f}, 0.0f, 0, 0, false, false);
    // Half of the plate's width is 12 × 0.125 = 1.5, so the box comes down near the middle and
    // pins the plate instead of tipping it.
    scene->physics.create_box({site.x + side * 0.125, 30.0, site.z + side * 0.125}, {0.5f, 0.5f, 0.5f}, 2000.0f, 0,
                              0, false, true);
    scene->physics.apply_queued_events();
    contact_substep_probe probe;
    probe.scene = scene.get();
    probe.vehicle_body = body_object(vehicle);
    // This takes the place of the world's tick callback, so the probe has to run contact
    // processing itself. The final false asks for the call after each sub-step, when the solver
    // has set the impulses. The probe must outlive the stepping below.
    scene->physics.world->setInternalTickCallback(&contact_substep_probe::callback, &probe, false);

    for (int tick = 0; tick < 240; ++tick)
    {
        scene->start_physics_step(180.0f, nullptr);
        // Records and counters may be read only once the step has finished, hence the wait after
        // each start.
        scene->wait_physics_step();
    }
    // Three sub-steps of 1/180 s per tick: 240 × 3 = 720, four seconds of simulated time.
    EXPECT_EQ(probe.substeps, 720u);
    ASSERT_FALSE(scene->contact_damage_records.empty());
    for (const vehicle_contact_record& record : scene->contact_damage_records)
    {
        EXPECT_EQ(record.vehicle_id, 1u);
        EXPECT_GT(record.damage, 0.0f);
        EXPECT_LE(record.damage, 4.0f);
    }
    // Several points of the pair were above the threshold at once, and still one record.
    EXPECT_GT(probe.most_strong_points, 1u);
    EXPECT_EQ(probe.records_beyond_pairs, 0u);
}
