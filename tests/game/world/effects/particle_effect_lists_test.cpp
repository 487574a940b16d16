/*
 * Fires, flares and forest fires keep their particles in lists owned by the particle system, and
 * these tests follow such a list from its first emission to its deletion. An emitting object makes
 * its list on the first emit, keeps a pointer to it and is entered among the list's users. The
 * system's update moves and ages the particles, then drops lists that have nothing left to keep
 * them and clears the pointers of their users. Destroying an object takes it off the users while
 * the list fades on alone. Any update can therefore end a list, and a raw pointer to one must be
 * checked against the system first.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/body/fires/c_vehicle_body_fires.h"
#include "game/world/effects/c_particle_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The expected counts fit an amount that grows by 5 a call and yields one particle for each whole
// 30, less the particles made. Five calls reach 25 and give none, and the sixth reaches 30 and
// gives one. Between 150 and 180 five are made, as many as are added, so the amount stands still.
TEST(particle_effect_lists, a_steady_fire_waits_five_calls_then_settles_at_five_a_call)
{
    mm_srand(9);
    // The system is declared before the objects that emit into it, so it is destroyed after them
    // and their lists still exist when they sign off.
    c_particle_system system;
    c_particle_effect_fire_object fire(&system.fire_lists);
    std::vector<uint32_t> per_call;
    for (int call = 0; call < 200; ++call)
    {
        // No update runs between the calls, so nothing dies and the difference in size is the
        // number of births.
        const uint32_t before = fire.list != nullptr ? fire.list->particles.size() : 0;
        fire.emit({}, {}, 1.0f, 0.5f, 1.0f, false);
        ASSERT_NE(fire.list, nullptr) << "the first call makes the list";
        per_call.push_back(fire.list->particles.size() - before);
    }
    for (int call = 0; call < 5; ++call)
        EXPECT_EQ(per_call[call], 0u) << call;
    EXPECT_EQ(per_call[5], 1u);
    for (int call = 150; call < 200; ++call)
        EXPECT_EQ(per_call[call], 5u) << call;
    ASSERT_EQ(system.fire_lists.size(), 1u);
    // Settled: the amount c = 5 + remainder lies in [150, 180).
    EXPECT_GE(fire.list->emission_remainder + 5.0f, 150.0f);
    EXPECT_LT(fire.list->emission_remainder + 5.0f, 180.0f);
    // The single flag adds exactly one, whatever is due.
    const uint32_t before = fire.list->particles.size();
    fire.emit({}, {}, 1.0f, 0.5f, 1.0f, true);
    EXPECT_EQ(fire.list->particles.size(), before + 1);
}

// Left alone the list drifts with the wind and shrinks; it goes once its particles are gone
// and its magnitude has decayed all the way to 0, telling nobody since nobody holds it.
TEST(particle_effect_lists, an_abandoned_fire_fades_out_and_is_deleted_only_when_empty_and_cold)
{
    // The first particle's own drift is drawn: from the generator's first seed it is smaller
    // than the wind's push.
    mm_srand(1);
    c_particle_system system;
    // Held by pointer so that the test can destroy the object while its list lives on in the
    // system.
    auto fire = std::make_unique<c_particle_effect_fire_object>(&system.fire_lists);
    for (int call = 0; call < 20; ++call)
        fire->emit({}, {}, 1.0f, 0.0f, 1.0f, false);
    // The list belongs to the system, so this pointer outlasts the object but is good only while
    // fire_lists still holds the list.
    const c_particle_effect_fire* list = fire->list;
    ASSERT_FALSE(list->particles.empty());
    fire.reset();
    EXPECT_TRUE(list->users.empty());

    const mm_vec3 wind{0.01f, 0.0f, 0.0f};
    system.update(wind);
    const double x = list->particles.get(0).position.x;
    const float magnitude = list->magnitude;
    system.update(wind);
    EXPECT_GT(list->particles.get(0).position.x, x);
    EXPECT_LT(list->magnitude, magnitude);
    bool outlived_its_particles = false;
    // The tick limit turns a list that never goes into a failed check instead of an endless loop.
    for (int tick = 0; tick < 20000 && !system.fire_lists.empty(); ++tick)
    {
        system.update(wind);
        // The update may just have deleted the list, so this test has to come before the next use
        // of the pointer.
        if (system.fire_lists.empty())
            break;
        // Still here: something keeps it.
        ASSERT_TRUE(!list->particles.empty() || list->magnitude > 0.0f) << tick;
        outlived_its_particles = outlived_its_particles || list->particles.empty();
    }
    EXPECT_TRUE(system.fire_lists.empty()) << "an abandoned fire is deleted in the end";
    EXPECT_TRUE(outlived_its_particles) << "the magnitude outlasts the particles";
}

TEST(particle_effect_lists, flare_particles_live_and_rise_by_their_kind)
{
    // Shortest and longest are the bounds of the life in ticks, and rise is the upward speed that
    // a particle of the kind settles at.
    struct
    {
        uint8_t kind;
        uint32_t shortest;
        uint32_t longest;
        float rise;
    } cases[] = {{0, 110, 113, 0.1f}, {1, 550, 569, 0.2f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        mm_srand(2);
        c_particle_system system;
        c_particle_effect_flare_object flare(&system.flare_lists);
        for (int call = 0; call < 400; ++call)
            flare.emit({}, {}, 1.0f, {255, 0, 0, 255}, c.kind, 1.0f);
        // 400 calls at 0.2 make 80; the tolerance of one allows for rounding in the carried
        // fraction.
        ASSERT_NEAR(double(flare.list->particles.size()), 80.0, 1.0) << "0.2 a call";
        for (const flare_particle& p : flare.list->particles)
        {
            ASSERT_GE(p.ticks_left, c.shortest);
            ASSERT_LE(p.ticks_left, c.longest);
            ASSERT_EQ(p.total_ticks, p.ticks_left);
        }
        // 100 ticks are fewer than the shortest life of 110, so index 0 is the same particle
        // throughout. Its climb per tick may approach the kind's rise but not pass it.
        for (int tick = 0; tick < 100; ++tick)
        {
            const double y = flare.list->particles.get(0).position.y;
            system.update({});
            ASSERT_LE(flare.list->particles.get(0).position.y - y, double(c.rise) + 1e-6);
        }
        EXPECT_NEAR(flare.list->particles.get(0).velocity.y, c.rise, 1e-6f);
    }
}

TEST(particle_effect_lists, a_flare_at_intensity_zero_spawns_nothing_but_is_active)
{
    c_particle_system system;
    c_particle_effect_flare_object flare(&system.flare_lists);
    for (int call = 0; call < 50; ++call)
        flare.emit({}, {}, 1.0f, {255, 255, 255, 255}, 1, 0.0f);
    ASSERT_NE(flare.list, nullptr);
    EXPECT_TRUE(flare.list->particles.empty());
    EXPECT_EQ(flare.list->active, 1);
    system.update({});
    EXPECT_EQ(system.flare_lists.size(), 1u) << "kept while active";
    // With the flag cleared and no particles nothing keeps the list, so the next update removes it
    // and sets the flare's pointer to null.
    flare.list->active = 0;
    system.update({});
    EXPECT_TRUE(system.flare_lists.empty());
    EXPECT_EQ(flare.list, nullptr);
}

// Objects that never emitted, or whose list is already gone, touch no list when destroyed;
// consecutive dead lists all go in one pass and their users forget them.
TEST(particle_effect_lists, pruning_and_destroying_objects_touch_only_live_lists)
{
    c_particle_system system;
    {
        c_particle_effect_fire_object idle(&system.fire_lists);
    }
    EXPECT_TRUE(system.fire_lists.empty());

    c_particle_effect_fire_object dead_a(&system.fire_lists);
    c_particle_effect_fire_object dead_b(&system.fire_lists);
    c_particle_effect_fire_object burning(&system.fire_lists);
    // Held by pointer so that it can be destroyed after its list is gone.
    auto pruned = std::make_unique<c_particle_effect_fire_object>(&system.fire_lists);
    // Magnitude 0 still makes a list, but one that is empty and cold. Three such lists stand in a
    // row before the burning one, so a pass that skipped the entry after a removal would leave one
    // behind.
    dead_a.emit({}, {}, 0.0f, 0.0f, 1.0f, false);
    dead_b.emit({}, {}, 0.0f, 0.0f, 1.0f, false);
    pruned->emit({}, {}, 0.0f, 0.0f, 1.0f, false);
    burning.emit({}, {}, 1.0f, 0.0f, 1.0f, false);
    ASSERT_EQ(system.fire_lists.size(), 4u);
    system.update({});
    ASSERT_EQ(system.fire_lists.size(), 1u);
    EXPECT_EQ(system.fire_lists.get(0), burning.list);
    EXPECT_EQ(dead_a.list, nullptr);
    EXPECT_EQ(dead_b.list, nullptr);
    EXPECT_EQ(pruned->list, nullptr);
    // The object's pointer is already null here, so its destructor must leave the one remaining
    // list and its users alone.
    pruned.reset();
    EXPECT_EQ(burning.list->users.size(), 1u);

    // Emitting again makes a new list.
    dead_a.emit({}, {}, 1.0f, 0.0f, 1.0f, false);
    EXPECT_EQ(system.fire_lists.size(), 2u);
}

TEST(particle_effect_lists, forest_fire_flames_spawn_half_their_magnitude_and_fade)
{
    mm_srand(4);
    c_particle_system system;
    c_particle_effect_forest_fire_handle flames = particle_effect_forest_fire_create(&system.forest_fire_lists);
    ASSERT_NE(flames.get(), nullptr);
    for (int call = 0; call < 10; ++call)
        flames.get()->emit({0.0, 10.0, 0.0}, {}, 1.0f, 4.0f);
    const c_particle_effect_forest_fire* list = flames.get()->list;
    // Ten calls at magnitude 1 make five particles, half a particle a call.
    EXPECT_EQ(list->particles.size(), 5u);
    EXPECT_FLOAT_EQ(list->heat, 4.0f);
    for (const fire_particle& p : list->particles)
    {
        EXPECT_GE(p.ticks_left, 80u);
        EXPECT_LE(p.ticks_left, 159u);
    }
    // Releasing the handle destroys the object that fed the list. The list itself is still in the
    // system until an update drops it, so its users can be read on the next line.
    flames.release();
    EXPECT_TRUE(list->users.empty());
    for (int tick = 0; tick < 2000 && !system.forest_fire_lists.empty(); ++tick)
        system.update({});
    EXPECT_TRUE(system.forest_fire_lists.empty());
    // With no place to keep lists the call gives back an empty handle.
    EXPECT_TRUE(particle_effect_forest_fire_create(nullptr).get() == nullptr);
}

// A body's compartment fires keep their objects across a resize to the same count; another
// count starts them all anew.
TEST(particle_effect_lists, a_compartment_fire_keeps_its_object_only_at_the_same_count)
{
    c_particle_system system;
    c_vehicle_body_fires fires;
    fires.resize_compartments(2);
    mm_shared_data<c_vehicle_world_fire_effect>& effect = *fires.compartment_effects.at(1);
    effect = system.create_fire_effect();
    // The address is kept to tell the same object from a new one after the resize.
    c_vehicle_world_fire_effect* object = effect.get();
    object->emit({1.0, 2.0, 3.0}, {}, 1.0f);
    EXPECT_TRUE(object->has_particles());
    ASSERT_EQ(system.fire_lists.size(), 1u);
    EXPECT_EQ(system.fire_lists.get(0)->particles.size(), 1u) << "the vehicles' call adds one particle";
    object->set_anchor({4.0, 5.0, 6.0});
    EXPECT_EQ(system.fire_lists.get(0)->last_position.y, 5.0);

    fires.resize_compartments(2);
    EXPECT_EQ(fires.compartment_effects.at(1)->get(), object);
    fires.resize_compartments(3);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(fires.compartment_effects.at(i)->get(), nullptr);
    EXPECT_TRUE(system.fire_lists.get(0)->users.empty()) << "the list fades on without its object";
}
