/*
 * Follows a meteor impact from its creation to its end and checks what its spreading front does on
 * the way. meteor_impact_make adds the impact to the rig's list and, when given fire sources,
 * leaves a blast point there. Each meteor_impacts_tick then widens the radius, pushes the objects
 * the front has just passed, feeds fires while the front is near and reports a disturbance to the
 * wildlife. The first tick also queues a projectile hit, which stays in the list until
 * bombs_and_hits_tick or the test itself clears it.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/explosions/bombs_and_hits.h"
#include "game/world/explosions/meteor_impacts.h"

#include "support/explosion_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct blast_wave_rig : explosion_world_rig
{
    // The result is dereferenced at once, so the magnitude must be one that makes an impact. The
    // NaN case calls meteor_impact_make directly because it expects null.
    meteor_impact& impact_at(const mm_vec3_f64& at, float magnitude)
    {
        return *meteor_impact_make(rig.impacts, &rig.sources, at, magnitude, 1.0f);
    }

    // The fire starts unlit, so any later change comes from the wave. Tests hold several of these
    // references while adding more fires, and so rely on a fire staying in place when the vector
    // of handles grows.
    world_fire_source& fire_at(const mm_vec3_f64& at)
    {
        fires.push_back(rig.sources.add_fire(rig.particles, 1.0f));
        world_fire_source& fire = *fires.back().get();
        fire.position = at;
        fire.lit = 0;
        return fire;
    }

    std::vector<mm_shared_data<world_fire_source>> fires;
};

} // namespace

TEST(blast_wave, a_new_wave_is_capped_at_magnitude_ten_and_leaves_a_blast_point_of_the_full_magnitude)
{
    blast_wave_rig w;
    // The first number is drawn in advance and the seed set again, so the impact draws the same
    // one. Both sounds use that single draw: 0 gives 63 and 66, 2 gives 65 and 68. Another draw
    // made before it would break this.
    mm_srand(7);
    const int32_t draw = mm_rand() % 3;
    mm_srand(7);
    const meteor_impact& impact = w.impact_at({1.0, 2.0, 3.0}, 25.0f);
    EXPECT_EQ(impact.magnitude, 10.0f);
    EXPECT_EQ(impact.countdown, 270);
    EXPECT_EQ(impact.age, 0.0f);
    EXPECT_EQ(impact.radius, 0.0f);
    EXPECT_EQ(impact.shake_strength, 1.0f);
    EXPECT_EQ(impact.felt, 0);
    EXPECT_EQ(impact.near_sound, 63u + uint32_t(draw));
    EXPECT_EQ(impact.far_sound, 66u + uint32_t(draw));
    ASSERT_EQ(w.rig.sources.blast_points.size(), 1u);
    // The factor 27 is two more than the uncapped 25, so the value is 594. Worked from the capped
    // magnitude of 10 it would be 12 x 22 = 264.
    EXPECT_EQ(w.rig.sources.blast_points.get(0).value, 27.0f * 22.0f);

    // A damaged event's magnitude makes nothing.
    EXPECT_EQ(meteor_impact_make(w.rig.impacts, &w.rig.sources, {}, std::nanf(""), 1.0f), nullptr);
    // NaN compares false with every number, so a plain upper limit would not stop it. Neither list
    // may have grown, which shows that the magnitude is rejected before anything is added.
    EXPECT_EQ(w.rig.impacts.size(), 1u);
    EXPECT_EQ(w.rig.sources.blast_points.size(), 1u);
}

TEST(blast_wave, the_first_tick_queues_one_heavy_hit_that_the_same_world_tick_processes)
{
    blast_wave_rig w;
    scoped_host hosting{true};
    w.impact_at({0.0, 50.0, 0.0}, 2.0f);
    meteor_impacts_tick(w.rig.world);
    ASSERT_EQ(w.rig.projectiles.hits.size(), 1u);
    const projectile_hit& hit = w.rig.projectiles.hits.get(0);
    EXPECT_EQ(hit.kind, 14u);
    EXPECT_EQ(hit.target, 1u);
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_EQ(hit.amount, 6.0f);
    EXPECT_EQ(hit.direction.y, -1.0f);
    // Two flashes of the impact itself.
    ASSERT_EQ(w.rig.particles.flash_lights.size(), 2u);
    EXPECT_EQ(w.rig.particles.flash_lights.get(0).get()->range, 500.0f);
    EXPECT_EQ(w.rig.particles.flash_lights.get(1).get()->range, 100.0f);

    bombs_and_hits_tick(w.rig.world);
    EXPECT_TRUE(w.rig.projectiles.hits.empty());
    // min(max(trunc(5 × 6), 5), 20) fragments.
    EXPECT_EQ(w.rig.projectiles.projectiles.size(), 20u);

    // The list was emptied just above, so a hit found after this second tick could only be a new
    // one.
    meteor_impacts_tick(w.rig.world);
    EXPECT_TRUE(w.rig.projectiles.hits.empty()) << "only the first tick drops a hit";
}

TEST(blast_wave, trees_and_fires_are_reached_only_while_the_front_is_within_twenty_times_the_magnitude)
{
    struct row
    {
        float magnitude;
        uint32_t stage_ticks;
    };
    // The front moves about 5.71 m a tick. Magnitude 10 reaches 20 x 10 = 200 m: tick 34 is at
    // about 194 m and tick 35 just past the limit. Magnitude 0.25 reaches 5 m, which the first
    // tick already exceeds, so its stage has no ticks.
    for (const row r : {row{10.0f, 34}, row{0.25f, 0}})
    {
        SCOPED_TRACE(r.magnitude);
        blast_wave_rig w;
        world_fire_source& centre = w.fire_at({0.0, 0.0, 0.0});
        // The front passes 190 m in tick 34; 197 m only in tick 35, after the stage ended.
        world_fire_source& near_edge = w.fire_at({190.0, 0.0, 0.0});
        world_fire_source& beyond = w.fire_at({0.0, 0.0, 197.0});
        w.impact_at({0.0, 0.0, 0.0}, r.magnitude);
        std::vector<uint32_t> grown;
        uint32_t near_edge_lit = 0;
        for (uint32_t tick = 1; tick <= 271; ++tick)
        {
            const float before = centre.magnitude;
            meteor_impacts_tick(w.rig.world);
            if (centre.magnitude != before)
            {
                grown.push_back(tick);
                const float step = centre.magnitude - before;
                EXPECT_GE(step, 0.4f - 1e-5f);
                EXPECT_LE(step, 0.6f + 1e-5f);
            }
            if (near_edge_lit == 0 && near_edge.lit != 0)
                near_edge_lit = tick;
        }
        // The count and the last entry together prove that the centre fire grew in every tick from
        // 1 to 34 without a gap. Running all 271 ticks shows that nothing grows later either.
        ASSERT_EQ(grown.size(), r.stage_ticks);
        if (r.stage_ticks != 0)
        {
            EXPECT_EQ(grown.back(), r.stage_ticks);
            EXPECT_EQ(centre.lit, 1);
            EXPECT_EQ(centre.burning_level, 1.0f);
            EXPECT_EQ(near_edge_lit, 34u);
        }
        else
        {
            EXPECT_EQ(centre.lit, 0);
        }
        EXPECT_EQ(beyond.lit, 0);
        EXPECT_EQ(beyond.magnitude, 0.0f);
    }
}

TEST(blast_wave, a_wave_lives_two_hundred_and_seventy_one_ticks_and_ends_near_1549_metres)
{
    blast_wave_rig w;
    w.impact_at({5.0, 0.0, 5.0}, 4.0f);
    uint32_t ticks = 0;
    // The limit of 1000 turns an impact that never ends into a failed count instead of a hang.
    while (!w.rig.impacts.empty() && ticks < 1000)
    {
        meteor_impacts_tick(w.rig.world);
        ++ticks;
    }
    EXPECT_EQ(ticks, 271u);
    // There are as many disturbances as ticks, so the tick that removes the impact still reports
    // its radius. A countdown starting at 270 thus gives 271 ticks of effect.
    ASSERT_EQ(w.rig.wildlife.disturbances.size(), 271u);
    EXPECT_NEAR(w.rig.wildlife.disturbances.back().second, 1549.0f, 1.0f);
    EXPECT_EQ(w.rig.wildlife.disturbances.back().first.x, 5.0);
    // The 35th radius is just past 200 m.
    EXPECT_GT(w.rig.wildlife.disturbances[34].second, 200.0f);
    EXPECT_LT(w.rig.wildlife.disturbances[34].second, 200.01f);
}

TEST(blast_wave, the_shell_test_is_strict_at_both_radii_and_never_pushes_an_object_at_the_centre)
{
    explosion_world_rig w;
    c_scene_object_movable& crate = w.rig.movable({3.0, 0.0, 0.0});
    c_scene_object_movable& centred = w.rig.movable({0.0, 0.0, 0.0});
    meteor_impact impact;
    impact.magnitude = 2.0f;
    impact.radius = 3.0f;
    struct row
    {
        mm_physics_scene_object* object;
        float inner_squared;
        float outer_squared;
        bool pushed;
    };
    // The crate is 3 m away, a squared distance of 9. It is left alone when either bound is
    // exactly 9 and pushed between 8.99 and 9.01. The centred object has a squared distance of 0,
    // which an inner bound of 0 excludes, so no direction is needed for it.
    for (const row r : {row{crate.body, 9.0f, 16.0f, false}, row{crate.body, 4.0f, 9.0f, false},
                        row{crate.body, 8.99f, 9.01f, true}, row{centred.body, 0.0f, 9.0f, false}})
    {
        EXPECT_EQ(meteor_impact_push_object(w.scene, r.object, impact, r.inner_squared, r.outer_squared), r.pushed);
        const std::vector<mm_vec3> impulses = w.rig.take_impulses(r.object);
        ASSERT_EQ(impulses.size(), r.pushed ? 1u : 0u);
        if (r.pushed)
        {
            // 2 / 3 x 500000 is about 333333, but a light object is held to 30000 per unit of
            // mass, which limits its change of speed.
            const float size = std::min(2.0f / 3.0f * 500000.0f, crate.body->mass * 30000.0f);
            EXPECT_FLOAT_EQ(impulses[0].x, size);
            EXPECT_EQ(impulses[0].y, 0.0f);
        }
    }
}

TEST(blast_wave, every_live_object_in_range_is_pushed_once_away_from_the_centre)
{
    explosion_world_rig w;
    mm_physics_scene_object* objects[] = {
        w.rig.movable({100.0, 0.0, 0.0}).body,
        w.rig.animal({0.0, 0.0, -61.0}).body,
        w.rig.creature({0.0, 33.0, 0.0}).body,
        w.rig.character({-47.0, 0.0, 0.0}).capsule,
    };
    const float magnitude = 3.0f;
    // Without fire sources the impact is still made; it just has nowhere to leave a blast point.
    meteor_impact_make(w.rig.impacts, nullptr, {0.0, 0.0, 0.0}, magnitude, 1.0f);
    std::vector<uint32_t> pushes(4, 0);
    for (uint32_t tick = 0; tick < 271; ++tick)
    {
        meteor_impacts_tick(w.rig.world);
        // Nothing else in this loop consumes the hit queued by the first tick.
        w.rig.projectiles.hits.clear();
        const float radius = w.rig.impacts.empty() ? 0.0f : w.rig.impacts.get(0).radius;
        for (const auto& [object, force] : w.rig.take_all_impulses())
            for (uint32_t i = 0; i < 4; ++i)
                if (object == objects[i])
                {
                    ++pushes[i];
                    // The push depends on the radius of the front after this tick, not on the
                    // object's own distance, so everything caught in one tick gets the same
                    // strength before the mass limit.
                    const float size = std::min(magnitude / radius * 500000.0f, objects[i]->mass * 30000.0f);
                    EXPECT_NEAR(math_vec3_length(force), size, size * 1e-5f);
                    const mm_vec3_f64 at = math_mat4_f64_translation(objects[i]->get_transform());
                    // The impact is at the origin, so a positive dot product of force and position
                    // means that the push points outwards.
                    EXPECT_GT(double(force.x) * at.x + double(force.y) * at.y + double(force.z) * at.z, 0.0);
                }
    }
    // One push each shows that the shells of successive ticks neither overlap nor leave a gap at
    // these distances. The object at 100 m, for example, falls between the fronts of ticks 17 and
    // 18, at about 97 m and 103 m.
    EXPECT_EQ(pushes, (std::vector<uint32_t>{1, 1, 1, 1}));
}
