/*
 * Turns dynamic-object records into live scene objects inside a dynamic_object_world and checks
 * the outcome: the movable kind, the rigid body, and the entries made in shared lists for loose
 * resources, drill rods, flares, lights and radios. A test adds a record or gets one from
 * world.live, sets its fields, has make_live build record->instance, and reads that instance back.
 * Scene changes such as impulses wait in an event queue, so tests that build directly call
 * apply_queued_events before they inspect Bullet state. Several tests build one record twice,
 * because the second instance has to replace the first rather than join it.
 */
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/explosions/explosion_world.h"
#include "game/world/explosions/hit_damage.h"

#include "support/dynamic_object_world.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// One set of attachment ids for a charge and the Bullet collision flags its body must end up with.
// An id of 0xFFFFFFFF means none.
struct charge_case
{
    uint32_t vehicle_id;
    uint32_t body_id;
    uint32_t unique_id;
    int collision_flags;
};

} // namespace

TEST(dynamic_object_instantiate, a_charge_is_kinematic_while_stuck_to_something)
{
    // In Bullet's flag bits 5 is CF_STATIC_OBJECT (1) plus CF_NO_CONTACT_RESPONSE (4), and 4 is
    // the second alone. With all three ids at none the body is static; setting the vehicle id to 7
    // or the unique id to 12 drops the static bit. No row collides with a response.
    const charge_case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 5},
        {7, 0xFFFFFFFFu, 0xFFFFFFFFu, 4},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 12, 4},
    };
    for (const charge_case& c : cases)
    {
        // A fresh world for each row keeps the charge of one case out of the scene of the next.
        dynamic_object_world world;
        mm_mat4_f64 at;
        dynamic_object_data* record = world.store.add_object_without_notify(at, dynamic_object_type_c4);
        record->bomb_vehicle_id = c.vehicle_id;
        record->bomb_body_id = c.body_id;
        record->bomb_unique_id = c.unique_id;
        world.store.make_live(record, world.context());
        world.scene.apply_queued_events();
        ASSERT_NE(record->instance->object, nullptr);
        EXPECT_EQ(record->instance->object->kind, 99);
        EXPECT_EQ(record->instance->object->body->body->getCollisionFlags(), c.collision_flags);
    }
}

// The movable kind of each branch of the item, resource, cartridge and loot tables, at
// the ends of every range; bulk resources (item 28 and coal) also get a loose-resource
// entry on the host.
TEST(dynamic_object_instantiate, items_resources_and_cartridges_take_their_kinds)
{
    // One row of the table: the record fields to set, the movable kind they must produce, and the
    // number of loose-resource entries expected on a host. The trailing defaults let equipment and
    // coal rows stop at host_entries, while loot rows have to spell out 0 and false to reach the
    // last member.
    struct item_case
    {
        e_dynamic_object_type type;
        uint32_t item;
        int32_t uses;
        e_movable_kind kind;
        uint32_t host_entries;
        int32_t cartridge = 0;
        bool spent = false;
        int32_t loot = 0;
    };
    constexpr e_dynamic_object_type equipment = dynamic_object_type_equipment;
    constexpr e_dynamic_object_type cartridge = dynamic_object_type_ammo_shell;
    constexpr e_dynamic_object_type loot = dynamic_object_type_loot;
    // `uses` changes the kind for two items here: item 33 gives 102 at 0 and 101 at 3, and item 28
    // reads it as the resource. There 0 gives 98, 4 gives 155 and 11 gives 162, while 12 falls
    // back to kind 0 yet still gets its host entry. Items 79 and 0 share kind 73. Cartridge type
    // 10 gives 56 whether spent or not, unlike type 6, which gives 143 live and 144 spent.
    const item_case cases[] = {
        // Equipment by item type.
        {equipment, 33, 0, 102, 0}, {equipment, 33, 3, 101, 0}, {equipment, 1, 0, 68, 0},
        {equipment, 13, 0, 80, 0},  {equipment, 14, 0, 82, 0},  {equipment, 15, 0, 81, 0},
        {equipment, 16, 0, 83, 0},  {equipment, 30, 0, 97, 0},  {equipment, 31, 0, 99, 0},
        {equipment, 32, 0, 100, 0}, {equipment, 34, 0, 103, 0}, {equipment, 73, 0, 142, 0},
        {equipment, 74, 0, 147, 0}, {equipment, 78, 0, 151, 0}, {equipment, 79, 0, 73, 0},
        {equipment, 0, 0, 73, 0},
        // Bulk resources: item 28 and coal, the resource kind in `uses`.
        {equipment, 28, 0, 98, 1}, {equipment, 28, 4, 155, 1}, {equipment, 28, 11, 162, 1},
        {equipment, 28, 12, 0, 1}, {dynamic_object_type_coal, 0, 0, 98, 1}, {dynamic_object_type_coal, 0, 3, 154, 1},
        // Cartridges, live and spent.
        {cartridge, 0, 0, 143, 0, 6, false}, {cartridge, 0, 0, 144, 0, 6, true}, {cartridge, 0, 0, 56, 0, 7, false},
        {cartridge, 0, 0, 62, 0, 7, true},   {cartridge, 0, 0, 57, 0, 8, false}, {cartridge, 0, 0, 64, 0, 9, true},
        {cartridge, 0, 0, 59, 0, 12, false}, {cartridge, 0, 0, 66, 0, 13, true}, {cartridge, 0, 0, 61, 0, 14, false},
        {cartridge, 0, 0, 67, 0, 14, true},  {cartridge, 0, 0, 56, 0, 10, false}, {cartridge, 0, 0, 56, 0, 10, true},
        // Loot boxes.
        {loot, 0, 0, 55, 0, 0, false, 1}, {loot, 0, 0, 18, 0, 0, false, 0}, {loot, 0, 0, 18, 0, 0, false, 2},
    };
    // Each row runs once as host and once as client. The kind must be the same on both, but a
    // client registers no loose resource, so its expected count is 0 whatever the row says.
    for (bool host : {true, false})
        for (const item_case& c : cases)
        {
            // The assertions sit in a shared loop body, so the trace is what tells which row and
            // which side failed.
            SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " item " << c.item << " uses " << c.uses
                                            << " cartridge " << c.cartridge << (c.spent ? " spent" : "") << " loot "
                                            << c.loot << (host ? " host" : " client"));
            dynamic_object_world world(host);
            mm_mat4_f64 at;
            math_mat4_f64_translation(at) = {3.0, 2.0, 1.0};
            dynamic_object_data* record = world.store.add_object_without_notify(at, c.type);
            record->item_data.item = c.item;
            record->item_data.uses = c.uses;
            record->weapon_cartridge_type = c.cartridge;
            record->weapon_cartridge_spent = c.spent;
            record->loot_type = c.loot;
            // Only the kind and the registry are read afterwards, and make_live fills both
            // directly, so this test does not apply queued events.
            world.store.make_live(record, world.context());
            ASSERT_NE(record->instance->object, nullptr);
            EXPECT_EQ(record->instance->object->kind, c.kind);
            EXPECT_EQ(world.registry.loose_resources.size(), host ? c.host_entries : 0u);
            // The record and its entry point at each other: resource_source leads to the entry,
            // whose record pointer leads back. The check is limited to rows that expect an entry,
            // since otherwise there is none to follow.
            if (host && c.host_entries == 1)
            {
                EXPECT_EQ(record->resource_source.get()->record, record);
                EXPECT_EQ(record->resource_source.get()->resource_kind, uint32_t(c.uses));
            }
        }
}

// The scale is clamped at build time and the clamped value is written into the record: 0 becomes
// 1, 7 becomes 5, and 2.5 lies inside the range and stays as given.
TEST(dynamic_object_instantiate, creature_scale_is_held_to_one_to_five_and_stored_back)
{
    for (const auto& [given, built] : {std::pair{0.0f, 1.0f}, std::pair{7.0f, 5.0f}, std::pair{2.5f, 2.5f}})
    {
        dynamic_object_world world;
        dynamic_object_data& record =
            world.live(dynamic_object_type_creature, {0.0, 1.0, 0.0}, nullptr);
        // Built once with the default; set the scale and build again, as a loaded record is.
        record.creature_scale = given;
        record.creature_type = 28;
        world.store.make_live(&record, world.context());
        world.scene.apply_queued_events();
        EXPECT_FLOAT_EQ(record.creature_scale, built);
        ASSERT_NE(record.instance->creature, nullptr);
        EXPECT_NE(record.instance->creature->body, nullptr);
        // Two builds of the same record must still count as one live record.
        EXPECT_EQ(world.store.live_records.size(), 1u);
    }
}

// A scale from a peer or a damaged save that is not a positive number builds the shark and
// the creature at scale 1: body, mass and animation as at 1. The animal's record keeps what
// it read; the creature's holds the scale it was built at, as for any clamped scale.
TEST(dynamic_object_instantiate, a_scale_that_is_not_a_positive_number_builds_at_scale_one)
{
    dynamic_object_world world;
    double x = 0.0;
    // Builds one record of either type at the given scale. Both scale fields are set so that the
    // same lambda serves animals and creatures, and is_mission keeps the animal from being marked
    // for discard. Stepping x by 20 before each build keeps the bodies apart, as they all stay in
    // one scene until the test ends.
    const auto build = [&](e_dynamic_object_type type, float scale) -> dynamic_object_data& {
        x += 20.0;
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {x, -10.0, 0.0};
        dynamic_object_data* record = world.store.add_object_without_notify(at, type);
        record->is_mission = true;
        record->animal_scale = scale;
        record->creature_scale = scale;
        record->creature_type = 28;
        world.store.make_live(record, world.context());
        world.scene.apply_queued_events();
        return *record;
    };
    // Advances the animation four times and returns the phase reached. Phase accumulates, so the
    // result can be compared between animals only if each is passed in once, straight after its
    // build.
    const auto phase_after_ticks = [](c_scene_object_animal& animal) {
        for (int i = 0; i < 4; ++i)
            animal.advance_animation();
        return animal.animation_states.at(animal.animation_current)->phase;
    };
    // The scale 1 pair is the yardstick for the loop below. These references are used after
    // further records have been added, so the test relies on the store keeping records at fixed
    // addresses.
    dynamic_object_data& shark_at_one = build(dynamic_object_type_animal, 1.0f);
    dynamic_object_data& creature_at_one = build(dynamic_object_type_creature, 1.0f);
    // The cast gives access to radius and height and is valid only while an animal's body is a
    // capsule.
    const auto* one_capsule = static_cast<const mm_physics_scene_object_capsule*>(shark_at_one.instance->animal->body);
    ASSERT_NE(one_capsule, nullptr);
    const uint16_t one_phase = phase_after_ticks(*shark_at_one.instance->animal);
    const c_scene_object_creature& one_creature = *creature_at_one.instance->creature;
    ASSERT_NE(one_creature.body, nullptr);

    // Infinity is the value that a plain clamp would treat differently: it is above zero and would
    // end at 5, but 1 is expected. NaN fails every ordered comparison, so it needs a test that
    // does not depend on one being true.
    for (const float scale : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 0.0f, -1.0f})
    {
        SCOPED_TRACE(scale);
        dynamic_object_data& shark = build(dynamic_object_type_animal, scale);
        ASSERT_NE(shark.instance->animal, nullptr);
        c_scene_object_animal& animal = *shark.instance->animal;
        EXPECT_EQ(animal.size_multiplier, 1.0f);
        const auto* capsule = static_cast<const mm_physics_scene_object_capsule*>(animal.body);
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->radius, one_capsule->radius);
        EXPECT_EQ(capsule->height, one_capsule->height);
        EXPECT_EQ(capsule->mass, one_capsule->mass);
        EXPECT_EQ(phase_after_ticks(animal), one_phase);
        // NaN never equals itself, so that case is compared through isnan and the others by value.
        EXPECT_EQ(std::isnan(shark.animal_scale), std::isnan(scale));
        if (!std::isnan(scale))
        {
            EXPECT_EQ(shark.animal_scale, scale);
        }

        dynamic_object_data& creature = build(dynamic_object_type_creature, scale);
        ASSERT_NE(creature.instance->creature, nullptr);
        const c_scene_object_creature& made = *creature.instance->creature;
        EXPECT_EQ(made.size, one_creature.size);
        ASSERT_NE(made.body, nullptr);
        EXPECT_EQ(made.body->mass, one_creature.body->mass);
        EXPECT_EQ(creature.creature_scale, 1.0f);
    }
}

// An animal without is_mission is marked is_discard by its build but is still built, with a body
// and no pending destruction. With is_mission set the mark stays off. Types 2 and 3 get no animal
// at all and are flagged both for discard and for destruction.
TEST(dynamic_object_instantiate, wild_animals_are_discarded_and_kinds_two_and_three_never_built)
{
    dynamic_object_world world;
    dynamic_object_data& shark = world.live(dynamic_object_type_animal);
    EXPECT_TRUE(shark.is_discard);
    EXPECT_FALSE(shark.destroy_pending);
    ASSERT_NE(shark.instance->animal, nullptr);
    EXPECT_NE(shark.instance->animal->body, nullptr);

    dynamic_object_data& mission = world.live(dynamic_object_type_animal, {}, [](dynamic_object_data& r) {
        r.is_mission = true;
    });
    EXPECT_FALSE(mission.is_discard);

    // is_mission is set here so that is_discard can come only from the animal type, not from the
    // rule for wild animals checked above.
    for (int32_t kind : {2, 3})
    {
        dynamic_object_data* record = world.store.add_object_without_notify(mm_mat4_f64{}, dynamic_object_type_animal);
        record->animal_type = kind;
        record->is_mission = true;
        world.store.make_live(record, world.context());
        EXPECT_TRUE(record->destroy_pending);
        EXPECT_TRUE(record->is_discard);
        EXPECT_EQ(record->instance->animal, nullptr);
    }
}

// A record's movable_velocity becomes the linear velocity of its new body, so the default record
// starts at rest and the one given 3 along x starts at 3.
TEST(dynamic_object_instantiate, a_new_body_moves_only_with_a_velocity_and_a_second_build_replaces_the_first)
{
    dynamic_object_world world;
    dynamic_object_data& still = world.live(dynamic_object_type_none, {0.0, 10.0, 0.0});
    dynamic_object_data& thrown = world.live(dynamic_object_type_none, {5.0, 10.0, 0.0}, [](dynamic_object_data& r) {
        r.movable_velocity = {3.0f, 0.0f, 0.0f};
    });
    EXPECT_EQ(still.instance->object->kind, 0);
    EXPECT_FLOAT_EQ(still.instance->object->body->body->getLinearVelocity().x(), 0.0);
    EXPECT_FLOAT_EQ(thrown.instance->object->body->body->getLinearVelocity().x(), 3.0);

    // The first instance's objects are deleted (the sanitizer sees a leak or a double free).
    c_scene_object_movable* first = thrown.instance->object;
    world.store.make_live(&thrown, world.context());
    EXPECT_NE(thrown.instance->object, nullptr);
    // There are two records in the world, so rebuilding one must leave the count at 2 and not
    // raise it to 3.
    EXPECT_EQ(world.store.live_records.size(), 2u);
    (void)first;
}

// A record made live again (a client told of it twice, an area loaded over it) leaves one
// body in the world. The old one would stay behind with its user data naming the deleted
// crate: the sanitizer sees the ray cast, the contacts and the blast read freed memory.
TEST(dynamic_object_instantiate, a_record_built_again_leaves_one_body_for_rays_contacts_and_blasts)
{
    dynamic_object_world world;
    // The ground box reaches no higher than y 0. The queries below stay above that, which leaves
    // the crate as the only body they can find.
    mm_physics_scene_object_box* ground =
        world.scene.create_box({20.0, -0.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
    dynamic_object_data& crate = world.live(dynamic_object_type_none, {20.0, 0.475, 0.0});
    world.store.make_live(&crate, world.context());
    world.scene.apply_queued_events();
    ASSERT_NE(crate.instance->object, nullptr);
    mm_physics_scene_object* body = crate.instance->object->body;
    // Reads the owning record from a body's user data and gives null when the body has none. It
    // follows the stored pointer, so a body left over from a deleted crate would make it touch
    // freed memory.
    const auto owner_of = [](const mm_physics_scene_object* object) {
        const auto* record = static_cast<const physics_user_record*>(object->user_data);
        return record != nullptr ? record->owner : nullptr;
    };

    mm_queue<mm_physics_ray_hit> rays;
    // The ray runs down from y 5 and stops at y 0.1, short of the ground. A leftover body at the
    // same place would show up as a second hit.
    world.scene.ray_cast_all({{20.0, 5.0, 0.0}, {20.0, 0.1, 0.0}}, rays, 0xFFFFFFFFu, 0xFFFFFFFFu);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays.get(0).object, body);
    EXPECT_EQ(owner_of(rays.get(0).object), &crate);

    mm_queue<mm_physics_scene_object*> near;
    // The sphere spans y 0.3 to 0.7, inside the crate's height and clear of the ground.
    world.scene.sphere_overlap(0.2f, {20.0, 0.5, 0.0}, near);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.get(0), body);

    // Resting on the ground, the crate has one contact pair: with the ground.
    world.tick();
    // The tick above runs collision detection, without which the dispatcher would have no
    // manifolds for the rebuilt body.
    int pairs = 0;
    for (int m = 0; m < world.scene.dispatcher->getNumManifolds(); ++m)
    {
        const btPersistentManifold* manifold = world.scene.dispatcher->getManifoldByIndexInternal(m);
        // Bullet keeps a manifold for a pair whose bounds overlap even when it holds no contact
        // points, so empty ones do not count as contacts.
        if (manifold->getNumContacts() == 0)
            continue;
        ++pairs;
        // Bullet does not promise which body of a pair comes first, so both sides are checked. The
        // ground is recognised by its pointer and the crate by its owner.
        for (const btCollisionObject* side : {manifold->getBody0(), manifold->getBody1()})
        {
            const auto* object = static_cast<const mm_physics_scene_object*>(side->getUserPointer());
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object == ground || owner_of(object) == &crate);
        }
    }
    EXPECT_EQ(pairs, 1);

    // A blast beside it pushes one body.
    explosion_world blasted;
    // The blast finds its targets through the same scene and store the crate was built in.
    blasted.physics = &world.scene;
    blasted.dynamic_objects = &world.store;
    projectile_hit hit;
    hit.kind = 9;
    hit.target = 1;
    // One unit to the side of the crate's centre at x 20.
    hit.position = {21.0, 0.5, 0.0};
    hit.amount = 1.0f;
    hit_apply_area_blast(blasted, hit);
    // The blast queues its pushes as event_set_impulse entries, so they must be counted before
    // apply_queued_events consumes them. The dynamic_cast skips events of other sorts.
    uint32_t pushes = 0;
    for (uint32_t i = 0; i < world.scene.events.size(); ++i)
        if (auto* push = dynamic_cast<mm_physics_scene::event_set_impulse*>(world.scene.events.get(i)))
        {
            ++pushes;
            EXPECT_EQ(push->object.get(), body);
        }
    EXPECT_EQ(pushes, 1u);
    world.scene.apply_queued_events();
    world.scene.destroy_box(ground);
}

// The rod lies along z, centred on the record: 3 segments of 10 make 30, so the ends are at -15
// and 15 while y stays at the record's 20.
TEST(dynamic_object_instantiate, a_drill_rod_spans_ten_metres_a_segment_and_reaches_the_rigs)
{
    dynamic_object_world world;
    dynamic_object_data& rod = world.live(dynamic_object_type_drill_rod, {0.0, 20.0, 0.0}, [](dynamic_object_data& r) {
        r.drill_segments = 3;
    });
    ASSERT_NE(rod.drill_rod_data, nullptr);
    // Held by reference because set_amount below must update this same entry rather than make a
    // new one.
    const vehicle_drill_rod_string& entry = *rod.drill_rod_data;
    EXPECT_EQ(entry.string_id, rod.id);
    EXPECT_EQ(entry.rod_count, 3u);
    EXPECT_EQ(entry.body, rod.instance->object->body);
    EXPECT_DOUBLE_EQ(entry.end_a.z, -15.0);
    EXPECT_DOUBLE_EQ(entry.end_b.z, 15.0);
    EXPECT_DOUBLE_EQ(entry.end_a.y, 20.0);
    // What a rig block walks.
    const c_vehicle_world_drill_rods& rigs = world.registry;
    // The registry is read here through its c_vehicle_world_drill_rods base, and that view must
    // return the very entry the record points to.
    ASSERT_EQ(rigs.get_string_count(), 1u);
    EXPECT_EQ(rigs.get_string(0), rod.drill_rod_data);

    const float one_segment_mass = rod.instance->object->mass / 3.0f;
    // Five segments of 10 give the size of 50 checked below. The events are applied before the
    // Bullet body is read.
    rod.set_amount(&world.scene, 5);
    world.scene.apply_queued_events();
    EXPECT_EQ(entry.rod_count, 5u);
    EXPECT_FLOAT_EQ(rod.instance->object->size.z, 50.0f);
    EXPECT_FLOAT_EQ(rod.instance->object->mass, one_segment_mass);
    // Bullet stores the inverse mass, so its reciprocal is compared with the mass held by the
    // object.
    EXPECT_FLOAT_EQ(float(1.0 / rod.instance->object->body->body->getInvMass()), one_segment_mass);

    // Built again, the rod shares the entry it had.
    world.store.make_live(&rod, world.context());
    EXPECT_EQ(world.registry.drill_rods.size(), 1u);
}

// Each effect object holds a handle to an entry in a list owned by the world, and the tests read
// the effect through that handle.
TEST(dynamic_object_instantiate, flares_fires_and_glowsticks_join_the_effect_lists)
{
    dynamic_object_world world;
    dynamic_object_data& flare = world.live(dynamic_object_type_gun_flare, {0.0, 5.0, 0.0});
    EXPECT_EQ(flare.instance->object->kind, 52);
    ASSERT_NE(flare.instance->flare, nullptr);
    EXPECT_NE(flare.instance->flare->handle.get(), nullptr);
    EXPECT_EQ(world.flares.flares.size(), 1u);

    dynamic_object_data& fire = world.live(dynamic_object_type_fire, {1.0, 2.0, 3.0}, [](dynamic_object_data& r) {
        r.fire_magnitude = 0.1f;
        r.fire_size = 4.0f;
    });
    const world_fire_source& burning = *fire.instance->fire->handle.get();
    // A lit fire does not start below the floor: the 0.1 asked for ends up as lit_magnitude_floor,
    // while the size of 4 passes through as the radius.
    EXPECT_FLOAT_EQ(burning.magnitude, world_fire_source::lit_magnitude_floor);
    EXPECT_FLOAT_EQ(burning.radius, 4.0f);
    EXPECT_EQ(burning.fire_id, int32_t(fire.id));
    EXPECT_DOUBLE_EQ(burning.position.z, 3.0);

    dynamic_object_data& glow = world.live(dynamic_object_type_glowstick);
    EXPECT_EQ(glow.instance->object->kind, 146);
    // A glowstick goes into the lights list, separate from the flares list that already holds the
    // flare above.
    EXPECT_EQ(world.flares.lights.size(), 1u);
}

TEST(dynamic_object_instantiate, a_survivor_is_dressed_from_its_seed_and_leaves_the_radio_list_on_release)
{
    dynamic_object_world world;
    // Shared by both survivors so that seed, type and orientation are identical and only their
    // positions differ.
    const auto survivor = [](dynamic_object_data& r) {
        r.char_type = 1;
        r.char_color_seed = 77;
        r.char_orientation = {0.5f, -0.25f};
    };
    dynamic_object_data& first = world.live(dynamic_object_type_character, {0.0, 1.0, 0.0}, survivor);
    dynamic_object_data& second = world.live(dynamic_object_type_character, {4.0, 1.0, 0.0}, survivor);
    EXPECT_TRUE(first.visual_data.is_generated);
    // One seed, one look.
    EXPECT_EQ(first.visual_data.color_skin.r, second.visual_data.color_skin.r);
    EXPECT_EQ(first.visual_data.hat_mesh, second.visual_data.hat_mesh);
    EXPECT_EQ(first.visual_data.hair_mesh, second.visual_data.hair_mesh);
    c_scene_object_character& character = *first.instance->character;
    EXPECT_NE(character.capsule, nullptr);
    EXPECT_NE(character.sphere, nullptr);
    EXPECT_TRUE(character.has_rig);
    // The two parts of char_orientation go to different fields: the first, 0.5, to look_yaw and
    // the second, -0.25, to seat_look_pitch.
    EXPECT_FLOAT_EQ(character.look_yaw, 0.5f);
    EXPECT_FLOAT_EQ(character.seat_look_pitch, -0.25f);
    ASSERT_EQ(world.radios.endpoints.size(), 2u);

    // The radio list is passed in so that the survivor's endpoint can be taken out. Endpoints are
    // pointers to the radio_link inside each character, so one left behind would point into a
    // deleted object.
    world.store.remove_object(&world.queue, &world.scene, &world.radios, first.id);
    world.scene.apply_queued_events();
    ASSERT_EQ(world.radios.endpoints.size(), 1u);
    EXPECT_EQ(world.radios.endpoints.get(0), &second.instance->character->radio_link);
}
