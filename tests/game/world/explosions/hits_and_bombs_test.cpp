/*
 * Drives bombs_and_hits_tick over small hand-built worlds and checks what one tick makes of the
 * queued hits and the burning fuses: fragments, sounds, flashes, particle effects, attraction and
 * blast points, and detonation events. Each test fills the rig's hit or fuse list, ticks, then
 * reads the results back from the rig's own containers. A scoped_host decides whether the peer
 * hosts, which governs events, impulses, fuses and blast points but not the visible results. The
 * fragment generator's state outlives a rig, so tests that depend on directions or compare two
 * runs set it to 1 first.
 */
#include "engine/net/events/server_to_client_events_inventory.h"
#include "game/world/explosions/bombs_and_hits.h"
#include "game/world/explosions/explosion_fragments.h"

#include "support/explosion_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Queues a hit travelling straight down onto a surface whose normal points straight up, so a shift
// along the normal shows up in y alone and the tests can check it as one number.
void hits_add(explosion_rig& rig, uint32_t kind, uint32_t damage_type, const mm_vec3_f64& at, float amount,
              mm_physics_scene_object* struck = nullptr)
{
    rig.projectiles.add_hit(kind, damage_type, 0, at, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, amount);
    // add_hit is given no struck object, so it is patched into the record just appended; this must
    // happen before anything else is added to the list.
    rig.projectiles.hits.back()->object = struck;
}

// Keeps emitter order, so callers compare the order in which the effects were started as well as
// which ones there are. The cast is unchecked and relies on each handle holding a
// c_particle_emitter.
std::vector<uint32_t> hits_effect_indices(const c_particle_system& particles)
{
    std::vector<uint32_t> found;
    for (const c_particle_emitter_handle& handle : particles.emitters)
        found.push_back(static_cast<const c_particle_emitter*>(handle.get())->effect_index);
    return found;
}

// The size of the first particle of each emitter: the effect's final scalar. Every effect
// emits two particles per call at magnitude 1.
std::vector<float> hits_effect_sizes(const c_particle_system& particles)
{
    std::vector<float> found;
    for (const c_particle_emitter_handle& handle : particles.emitters)
    {
        const auto* emitter = static_cast<const c_particle_emitter*>(handle.get());
        // An emitter without particles still gets an entry, -1, which no expected size equals;
        // sizes and indices thus stay aligned position by position.
        found.push_back(emitter->particles.empty() ? -1.0f : emitter->particles.get(0).size);
    }
    return found;
}

// Has to run before the tick, because it changes the definitions and not emitters that already
// exist.
void hits_emit_two_per_call(c_particle_system& particles)
{
    for (c_particle_effect_definition& definition : particles.definitions)
        definition.spawn_magnitude = 0.6f;
}

// The detonation's applier on every peer: the bomb becomes a fragmentation hit and goes.
void hits_detonate(explosion_rig& rig, uint32_t object_id)
{
    // A failed ASSERT here leaves this helper only; the calling test is marked failed but carries
    // on with its loop.
    dynamic_object_data* bomb = rig.store.find(object_id);
    ASSERT_NE(bomb, nullptr);
    // The position is read before the bomb is marked for destruction. The hit's normal is zero, so
    // a step along it would leave the blast at the bomb's own position.
    rig.projectiles.add_hit(12, 2, 0, math_mat4_f64_translation(bomb->instance->object->body->get_transform()),
                            {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.75f);
    bomb->mark_destroy();
}

} // namespace

TEST(hits_and_bombs, fragments_follow_the_kind_row_and_the_heaviest_kind_throws_five_per_unit_of_amount)
{
    struct row
    {
        uint32_t kind;
        uint32_t damage_type;
        float amount;
        uint32_t fragments_kind_1;
        uint32_t fragments_other;
        uint32_t other_kind;
    };
    for (const row r : {row{14, 1, 0.5f, 5, 0, 0}, row{14, 1, 10.0f, 20, 0, 0}, row{14, 1, 2.2f, 11, 0, 0},
                        row{14, 2, 1.0f, 5, 80, 2}, row{9, 2, 1.0f, 0, 12, 0}, row{9, 1, 1.0f, 0, 0, 0},
                        row{3, 2, 1.0f, 0, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " type " << r.damage_type << " amount " << r.amount);
        explosion_world_rig w;
        scoped_host hosting{true};
        hits_add(w.rig, r.kind, r.damage_type, {0.0, 20.0, 0.0}, r.amount);
        bombs_and_hits_tick(w.rig.world);
        uint32_t kind_1 = 0, other = 0;
        for (const projectile_record& p : w.rig.projectiles.projectiles)
        {
            EXPECT_NEAR(math_vec3_f64_length(p.velocity), 800.0, 1e-3);
            EXPECT_EQ(p.value, 0xFFFFu);
            EXPECT_EQ(p.owner, 0u);
            // Kinds 6 and above start 0.2 m back along the normal.
            EXPECT_NEAR(p.position.y, r.kind >= 6 ? 19.8 : 20.0, 1e-9);
            if (r.kind == 14 && p.kind == 1)
                ++kind_1;
            else if (p.kind == r.other_kind)
                ++other;
        }
        EXPECT_EQ(kind_1, r.fragments_kind_1);
        EXPECT_EQ(other, r.fragments_other);
        // The total also catches a fragment of a kind that neither counter picked up.
        EXPECT_EQ(w.rig.projectiles.projectiles.size(), r.fragments_kind_1 + r.fragments_other);
    }
}

// The two runs seed mm_srand differently, with 3 and 4, but start the fragment state at the same
// 1. Equal velocities therefore show that mm_srand has no part in the directions.
TEST(hits_and_bombs, fragment_directions_come_from_the_process_generator_alone)
{
    std::vector<mm_vec3_f64> first;
    for (uint32_t run = 0; run < 2; ++run)
    {
        explosion_world_rig w;
        explosion_fragment_state() = 1;
        mm_srand(run + 3);
        hits_add(w.rig, 14, 1, {0.0, 20.0, 0.0}, 1.0f);
        bombs_and_hits_tick(w.rig.world);
        std::vector<mm_vec3_f64> velocities;
        for (const projectile_record& p : w.rig.projectiles.projectiles)
            velocities.push_back(p.velocity);
        if (run == 0)
        {
            first = velocities;
            continue;
        }
        ASSERT_EQ(velocities.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(velocities[i].x, first[i].x);
    }
    // The first draws from state 1: u1, u2, u3 give z, y and x round half the normal (0, 1, 0).
    explosion_fragment_state() = 1;
    // Separate statements fix the order of the draws. As arguments of one call their order would
    // be left open by C++, and z and x could swap.
    const float u1 = explosion_fragment_draw();
    const float u2 = explosion_fragment_draw();
    const float u3 = explosion_fragment_draw();
    // The direction before scaling is (u3, 0.5 + u2, u1); dividing by its length and multiplying
    // by 800 gives the fragment's velocity.
    const float length = std::sqrt(u3 * u3 + (0.5f + u2) * (0.5f + u2) + u1 * u1);
    EXPECT_NEAR(first[0].x, 800.0 * double(u3 / length), 1e-3);
    EXPECT_NEAR(first[0].y, 800.0 * double((0.5f + u2) / length), 1e-3);
    EXPECT_NEAR(first[0].z, 800.0 * double(u1 / length), 1e-3);
}

TEST(hits_and_bombs, blast_sounds_and_flashes_follow_the_kind)
{
    struct row
    {
        uint32_t kind;
        bool sound;
        uint32_t first_index;
        float radius_per_log;
        float shake_per_amount;
        float flash_range_per_amount;
    };
    // With amount 2 the logarithm is ln 3, about 1.0986, so the radius is about 549.3 for kinds 3
    // and 6 and 1098.6 for kinds 10 and 13. The flash ranges come to 80 for kind 6 and 400 for the
    // last two.
    const float amount = 2.0f;
    for (const row r : {row{2, false, 0, 0, 0, 0}, row{3, true, 129, 500, 0.5f, 0}, row{6, true, 129, 500, 0.5f, 40},
                        row{10, true, 57, 1000, 1, 200}, row{13, true, 63, 1000, 1, 200}})
    {
        SCOPED_TRACE(r.kind);
        explosion_world_rig w;
        hits_add(w.rig, r.kind, 0, {0.0, 20.0, 0.0}, amount);
        bombs_and_hits_tick(w.rig.world);
        ASSERT_EQ(w.rig.projectiles.blast_sounds.size(), r.sound ? 1u : 0u);
        if (r.sound)
        {
            const projectile_blast_sound& sound = w.rig.projectiles.blast_sounds.get(0);
            EXPECT_GE(sound.sound_index, r.first_index);
            // Index 129 stands alone, while 57 and 63 each begin a run of three from which any may
            // be picked, so 57 to 59 and 63 to 65 pass.
            EXPECT_LE(sound.sound_index, r.first_index + (r.first_index == 129 ? 0 : 2));
            EXPECT_FLOAT_EQ(sound.radius, std::log(1.0f + amount) * r.radius_per_log);
            EXPECT_FLOAT_EQ(sound.shake_strength, amount * r.shake_per_amount);
            EXPECT_EQ(sound.position.y, 20.0) << "at the unshifted position";
        }
        // A range factor of zero in the table means that the kind makes no flash at all, not a
        // flash of range zero.
        if (r.flash_range_per_amount == 0.0f)
        {
            EXPECT_TRUE(w.rig.particles.flash_lights.empty());
            continue;
        }
        ASSERT_EQ(w.rig.particles.flash_lights.size(), 1u);
        EXPECT_EQ(w.rig.particles.flash_lights.get(0).get()->range, r.flash_range_per_amount * amount);
    }
}

// Under water the first effect shrinks to a quarter and one water effect follows at full size:
// kind 7 with amount 2 gives 3 and then 12. For kind 14 the water effect takes the place of the
// three extra ones seen above the surface. The sizes can be compared exactly because each product
// is a value that a float holds without rounding.
TEST(hits_and_bombs, an_underwater_hit_adds_its_water_effect_and_scales_the_first_one_down)
{
    struct row
    {
        uint32_t kind;
        double y;
        std::vector<uint32_t> effects;
        std::vector<float> sizes;
    };
    const float a = 2.0f;
    for (const row& r : {row{2, -5.0, {11, 28}, {0.25f * 2.0f * a, 2.0f * a}},
                         row{2, 5.0, {11}, {2.0f * a}},
                         row{7, -5.0, {11, 28}, {0.25f * 6.0f * a, 6.0f * a}},
                         row{12, -5.0, {18, 20}, {0.25f * a, a}},
                         row{14, -5.0, {18, 20}, {0.25f * a, a}},
                         row{12, 5.0, {18}, {a}},
                         row{13, 5.0, {18, 19}, {a, a}},
                         row{14, 5.0, {18, 19, 21, 22}, {a, a, a, a}}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " at " << r.y);
        explosion_world_rig w;
        hits_emit_two_per_call(w.rig.particles);
        hits_add(w.rig, r.kind, 0, {0.0, r.y, 0.0}, a);
        bombs_and_hits_tick(w.rig.world);
        EXPECT_EQ(hits_effect_indices(w.rig.particles), r.effects);
        EXPECT_EQ(hits_effect_sizes(w.rig.particles), r.sizes);
    }
}

// Both hits leave an attraction point on either peer, and both disturb the wildlife on the host,
// but only the one with damage type 1 leaves a blast point. The attraction point sits at the
// shifted height, 9.8, and the blast point at the unshifted 10.
TEST(hits_and_bombs, each_hit_leaves_an_attraction_point_and_blasting_ones_a_blast_point_on_the_host)
{
    for (bool host : {true, false})
    {
        SCOPED_TRACE(host);
        explosion_world_rig w;
        scoped_host hosting{host};
        hits_add(w.rig, 7, 1, {0.0, 10.0, 0.0}, 0.5f);
        hits_add(w.rig, 7, 0, {0.0, 30.0, 0.0}, 0.5f);
        bombs_and_hits_tick(w.rig.world);
        ASSERT_EQ(w.rig.sources.attraction_points.size(), 2u);
        EXPECT_EQ(w.rig.sources.attraction_points.get(0).reach, 250.0f);
        EXPECT_EQ(w.rig.sources.attraction_points.get(0).reach_squared, 62500.0f);
        EXPECT_NEAR(w.rig.sources.attraction_points.get(0).position.y, 9.8, 1e-9);
        ASSERT_EQ(w.rig.sources.blast_points.size(), host ? 1u : 0u);
        ASSERT_EQ(w.rig.wildlife.disturbances.size(), host ? 2u : 0u);
        if (host)
        {
            EXPECT_EQ(w.rig.sources.blast_points.get(0).value, 2.5f * 22.0f);
            EXPECT_EQ(w.rig.sources.blast_points.get(0).position.y, 10.0);
            EXPECT_EQ(w.rig.wildlife.disturbances[1].second, 25.0f);
        }
    }
}

// A fuse is tested before it is lowered: five ticks take it from 5 to 0 and leave it in the list,
// and the sixth finds 0 and sends the event.
TEST(hits_and_bombs, a_fuse_of_five_goes_off_in_the_sixth_host_tick_to_every_player)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    const uint32_t bomb = w.rig.movable({0.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record->id;
    w.rig.fuses.push_back({bomb, 5, 0x1234});
    for (uint32_t tick = 1; tick <= 5; ++tick)
    {
        bombs_and_hits_tick(w.rig.world);
        EXPECT_EQ(w.rig.players.count(0), 0u);
        EXPECT_EQ(w.rig.fuses.get(0).fuse, int32_t(5 - tick));
    }
    bombs_and_hits_tick(w.rig.world);
    EXPECT_TRUE(w.rig.fuses.empty());
    for (uint32_t player : {0u, 1u})
    {
        const auto detonations = w.rig.players.of<c_server_to_client_event_detonate_bomb>(player);
        ASSERT_EQ(detonations.size(), 1u);
        EXPECT_EQ(detonations[0]->object_id, bomb);
        EXPECT_EQ(detonations[0]->value, 0x1234);
    }

    // A peer that does not host never counts down.
    scoped_host client{false};
    // A fuse of 0 would go off on a host in this very tick, so its survival shows that the list is
    // not touched here.
    w.rig.fuses.push_back({bomb, 0, 1});
    bombs_and_hits_tick(w.rig.world);
    EXPECT_EQ(w.rig.fuses.size(), 1u);
}

// Three fuses are spent at once, one of them already below zero, and each is dropped without an
// event. The fourth goes from 1 to 0 and stays, ready for the tick after the players are gone.
TEST(hits_and_bombs, a_spent_fuse_is_dropped_silently_for_gone_removed_or_iceberg_objects_and_with_no_players)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    dynamic_object_data& removed = *w.rig.movable({0.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record;
    removed.mark_destroy();
    const uint32_t iceberg = w.rig.live_record({50.0, 0.0, 0.0}, dynamic_object_type_iceberg).id;
    const uint32_t kept = w.rig.movable({9.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record->id;
    w.rig.fuses.push_back({removed.id, 0, 1});
    w.rig.fuses.push_back({iceberg, -3, 1});
    w.rig.fuses.push_back({999, 0, 1});
    w.rig.fuses.push_back({kept, 1, 1});
    bombs_and_hits_tick(w.rig.world);
    EXPECT_EQ(w.rig.players.count(0), 0u);
    ASSERT_EQ(w.rig.fuses.size(), 1u);
    EXPECT_EQ(w.rig.fuses.get(0).object_id, kept);

    w.rig.players.sink.peers.clear();
    bombs_and_hits_tick(w.rig.world);
    EXPECT_TRUE(w.rig.fuses.empty()) << "removed with nobody to tell";
}

// Only the first bomb is given a fuse. Its event is applied as a fragmentation hit, the next tick
// handles that hit and lights the second bomb, and that fuse has to run out within the 20 ticks.
TEST(hits_and_bombs, two_bombs_side_by_side_go_off_in_a_chain)
{
    explosion_world_rig w;
    scoped_host hosting{true};
    const uint32_t first = w.rig.movable({0.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record->id;
    const uint32_t second = w.rig.movable({2.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record->id;
    w.rig.fuses.push_back({first, 0, bomb_fuse::lit_tag});
    std::vector<uint32_t> detonated;
    for (uint32_t tick = 0; tick < 20; ++tick)
    {
        bombs_and_hits_tick(w.rig.world);
        for (const c_server_to_client_event_detonate_bomb* event :
             w.rig.players.of<c_server_to_client_event_detonate_bomb>(0))
        {
            detonated.push_back(event->object_id);
            hits_detonate(w.rig, event->object_id);
        }
        // Cleared after the loop, which still reads the events. Left in place, they would be found
        // again next tick and the same bomb would be recorded twice.
        w.rig.players.clear();
        w.rig.take_all_impulses();
    }
    EXPECT_EQ(detonated, (std::vector<uint32_t>{first, second}));
}

TEST(hits_and_bombs, a_peer_that_does_not_host_sends_nothing_but_throws_the_same_fragments_and_effects)
{
    std::vector<size_t> counts[2];
    for (bool host : {true, false})
    {
        explosion_world_rig w;
        scoped_host hosting{host};
        // Both runs start from the same state, so they draw the same fragments.
        explosion_fragment_state() = 1;
        c_scene_object_movable& crate = w.rig.movable({1.0, 1.0, 0.0});
        const uint32_t bomb = w.rig.movable({-1.0, 1.0, 0.0}, dynamic_object_type_c4).owner_record->id;
        w.rig.animal({0.0, 1.0, 2.0});
        hits_add(w.rig, 14, 1, {0.0, 1.0, 0.0}, 1.0f, crate.body);
        bombs_and_hits_tick(w.rig.world);
        const size_t impulses = w.rig.take_all_impulses().size();
        // Slot 0 holds the host's counts and slot 1 the other peer's, for the comparison after the
        // loop.
        counts[host ? 0 : 1] = {w.rig.projectiles.projectiles.size(), w.rig.particles.emitters.size(),
                                w.rig.particles.flash_lights.size(), w.rig.projectiles.blast_sounds.size()};
        if (host)
        {
            EXPECT_GT(w.rig.players.count(0), 0u);
            EXPECT_GT(impulses, 0u);
            // The hit lit the bomb's fuse in this tick, and the fuse is still burning when the
            // tick ends.
            ASSERT_EQ(w.rig.fuses.size(), 1u);
            EXPECT_EQ(w.rig.fuses.get(0).object_id, bomb);
            continue;
        }
        EXPECT_EQ(w.rig.players.count(0), 0u);
        EXPECT_EQ(w.rig.players.count(1), 0u);
        EXPECT_EQ(impulses, 0u);
        EXPECT_TRUE(w.rig.fuses.empty());
    }
    EXPECT_EQ(counts[0], counts[1]);
    // Rules out two runs that agree because neither threw anything; amount 1 gives five fragments.
    EXPECT_EQ(counts[0][0], 5u);
}
