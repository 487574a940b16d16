/*
 * Follows birds from spawning on a perch through perching, taking off, flying and landing, on one
 * generated island tile. Tests either call the wildlife tick, which gathers disturbances and
 * removes distant birds, or update a single bird directly to keep those two out of the way. A bird
 * and its perch are linked from both ends: the bird's perch pointer and the perch's bird_occupied
 * mark. Many checks are about both ends being let go together. Spawning depends on chance, so the
 * generator is seeded and the tests repeat spawn passes.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include "support/wildlife_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

// The generated start island live at cell (0, 0), with the bird rigs loaded.
struct wildlife_birds : testing::Test
{
    // Owns the tiles, the rigs and the birds; cell below only points into it.
    wildlife_world world;
    c_pseudo_data_tile* cell = nullptr;

    void SetUp() override
    {
        // Must come before any spawning, as no bird appears while resources_loaded is 0.
        world.wildlife.load_resources(world.resources, world.files);
        cell = world.tiles.create_cell(0, 0);
        cell->tile = std::make_unique<c_world_tile>(0, 0);
        ASSERT_TRUE(cell->tile->definition.load_file(world.files, mm_string("data/tiles/island12.xml"), false, 0));
        ASSERT_GE(perches().size(), 3u);
        // Seeded last, so that each test starts from the same random sequence whatever the setup
        // has drawn.
        mm_srand(1);
    }

    mm_queue_owned<c_scene_object_perch>& perches() { return cell->tile->definition.perches; }

    // Birds until at least one sits; every perch free again first.
    c_scene_bird* spawn_one(float habitat = 0.6f)
    {
        // Element 1 of the tile's noise values is the habitat that decides the species. A single
        // pass may place no bird, hence up to 50 passes; null comes back if none of them did. A
        // pass can place several birds, and the first is returned.
        cell->tile->noise_values[1] = habitat;
        for (int i = 0; i < 50 && world.wildlife.birds.empty(); ++i)
            world.wildlife.spawn_birds_at_perches(*cell->tile);
        return world.wildlife.birds.empty() ? nullptr : world.wildlife.birds.get(0);
    }

    void clear_birds()
    {
        // Each bird gives up its perch before the list is emptied. Otherwise the perches would
        // stay marked as occupied, and later passes would skip them.
        for (c_scene_bird* bird : world.wildlife.birds)
            bird->clear_perch();
        world.wildlife.birds.clear();
    }

    // Updates this bird only. Without the wildlife tick nothing removes it for being far from the
    // focus, and it sees just the disturbances passed in.
    void tick(const mm_queue<wildlife_disturbance>& disturbances, c_scene_bird& bird, int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            bird.update(&world.ocean, &world.tiles, disturbances);
    }
};

} // namespace

TEST(wildlife_bird_rigs, every_species_rig_loads_with_its_six_clips_and_at_most_sixteen_bones)
{
    wildlife_world world;
    const char* clips[] = {"sitting_idle", "preening_idle", "taking_off", "flapping", "gliding", "landing"};
    for (uint32_t species = 0; species < bird_species_count; ++species)
    {
        c_anim_rig rig;
        // Clips are looked up by name, so their order in the rig file is free as far as this test
        // goes.
        rig.load_file(world.resources, world.files, mm_string(bird_rig_file(species)));
        ASSERT_TRUE(rig.is_loaded) << species;
        EXPECT_LE(rig.bones.count, 16u) << species;
        EXPECT_GT(rig.parts.at(0)->index_count, 300u) << species;
        for (const char* name : clips)
        {
            bool found = false;
            for (uint32_t i = 0; i < rig.clips.count; ++i)
                found = found || rig.clips.at(i)->name.equals_c_string(name);
            EXPECT_TRUE(found) << species << " " << name;
        }
        // The geometry was made through world.resources, and the rig is local to the loop, so it
        // is handed back before the rig goes.
        rig.release_geometry();
    }
    // The swallow is small and drawn at half size; the albatross spans much more than a gull.
    EXPECT_EQ(bird_model_scale(4), 0.5f);
    EXPECT_EQ(bird_model_scale(5), 1.0f);
    c_anim_rig albatross, gull;
    albatross.load_file(world.resources, world.files, mm_string(bird_rig_file(0)));
    gull.load_file(world.resources, world.files, mm_string(bird_rig_file(5)));
    EXPECT_GT(albatross.bounds_max.x - albatross.bounds_min.x, 1.5 * (gull.bounds_max.x - gull.bounds_min.x));
    albatross.release_geometry();
    gull.release_geometry();
}

TEST_F(wildlife_birds, the_habitat_value_picks_the_species_and_outside_every_range_gives_the_albatross)
{
    struct row
    {
        float habitat;
        std::set<int32_t> species;
    };
    // Values below 0 and above 1 lie outside every range and give species 0, as 0.1 does from
    // inside one. Where several species are listed, any of them passes; the test does not ask for
    // each to appear.
    const row rows[] = {{-0.5f, {0}}, {1.5f, {0}}, {0.1f, {0}}, {0.44f, {3, 4}}, {0.8f, {5, 6, 7, 8, 9}}};
    for (const row& r : rows)
    {
        // Frees the perches of the row before, so that every row spawns under its own habitat
        // value.
        clear_birds();
        cell->tile->noise_values[1] = r.habitat;
        for (int i = 0; i < 10; ++i)
            world.wildlife.spawn_birds_at_perches(*cell->tile);
        ASSERT_FALSE(world.wildlife.birds.empty()) << r.habitat;
        for (const c_scene_bird* bird : world.wildlife.birds)
        {
            EXPECT_EQ(r.species.count(bird->species), 1u) << r.habitat << " " << bird->species;
            // Birds point at the rig kept by the wildlife and have no copy, so the birds must be
            // gone before the rigs are released.
            EXPECT_EQ(bird->rig, &world.wildlife.bird_rigs[bird->species]);
            ASSERT_NE(bird->perch, nullptr);
            EXPECT_EQ(bird->perch->bird_occupied, 1);
            EXPECT_EQ(bird->state, bird_state_perched);
            EXPECT_GE(bird->cruise_altitude, 300.0f);
            EXPECT_LE(bird->cruise_altitude, 500.0f);
        }
    }
}

TEST_F(wildlife_birds, perches_with_an_animal_or_a_bird_get_no_new_bird)
{
    c_scene_object_animal animal;
    c_scene_object_perch* with_animal = perches().get(0);
    c_scene_object_perch* with_bird = perches().get(1);
    with_animal->perched_animal = &animal;
    with_bird->bird_occupied = 1;
    // With 30 passes nearly every free perch gets its chance, so the two that stay without a new
    // bird are not left out by luck.
    for (int i = 0; i < 30; ++i)
        world.wildlife.spawn_birds_at_perches(*cell->tile);
    EXPECT_FALSE(world.wildlife.birds.empty());
    for (const c_scene_bird* bird : world.wildlife.birds)
    {
        EXPECT_NE(bird->perch, with_animal);
        EXPECT_NE(bird->perch, with_bird);
    }
    // An animal on a perch blocks it through perched_animal alone; the bird mark is left
    // untouched.
    EXPECT_EQ(with_animal->bird_occupied, 0);
    // Without resources nothing spawns.
    clear_birds();
    // This mark was set by hand and belongs to no bird, so clear_birds does not remove it.
    with_bird->bird_occupied = 0;
    world.wildlife.resources_loaded = 0;
    world.wildlife.spawn_birds_at_perches(*cell->tile);
    EXPECT_TRUE(world.wildlife.birds.empty());
    // The rigs are still loaded, so the flag is put back to agree with them.
    world.wildlife.resources_loaded = 1;
}

TEST_F(wildlife_birds, a_bird_exactly_at_the_limit_from_the_focus_stays_and_one_farther_goes)
{
    for (int i = 0; i < 50 && world.wildlife.birds.size() < 2; ++i)
        world.wildlife.spawn_birds_at_perches(*cell->tile);
    ASSERT_GE(world.wildlife.birds.size(), 2u);
    // The island has more perches than two: only the first two birds stay.
    while (world.wildlife.birds.size() > 2)
    {
        world.wildlife.birds.get(2)->clear_perch();
        world.wildlife.birds.remove_at(2);
    }
    c_scene_bird* near = world.wildlife.birds.get(0);
    c_scene_bird* far = world.wildlife.birds.get(1);
    // Fetched now, because the bird is destroyed by the tick and its pointer must not be used
    // afterwards.
    c_scene_object_perch* far_perch = far->perch;
    const mm_vec3_f64 a = math_mat4_f64_translation(near->transform);
    const mm_vec3_f64 b = math_mat4_f64_translation(far->transform);
    // The focus 2828.4 m from the first bird, on the far side from the second.
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    const double apart = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The second bird is this much farther from the focus. One metre is enough: 2829.4 squared is
    // about 8005504, over the limit of 8000000.
    ASSERT_GT(apart, 1.0);
    // Extends the line from the second bird through the first. The first is then 2828.4 m away,
    // and 2828.4 squared is about 7999847, just within the limit.
    world.focus = {a.x + 2828.4 * dx / apart, a.y + 2828.4 * dy / apart, a.z + 2828.4 * dz / apart};
    ASSERT_GT(std::pow(b.x - world.focus.x, 2) + std::pow(b.y - world.focus.y, 2) + std::pow(b.z - world.focus.z, 2),
              8000000.0);
    const uint32_t before = world.wildlife.birds.size();
    world.wildlife.tick(world.args());
    EXPECT_EQ(world.wildlife.birds.get(0), near);
    EXPECT_EQ(world.wildlife.birds.size(), before - 1);
    // A bird removed for its distance has to free its perch, or the perch would stay blocked.
    EXPECT_EQ(far_perch->bird_occupied, 0);
}

TEST_F(wildlife_birds, a_character_moving_near_a_perched_bird_makes_it_take_off_away_from_it)
{
    c_scene_bird* bird = spawn_one();
    ASSERT_NE(bird, nullptr);
    c_scene_object_perch* perch = bird->perch;
    const mm_vec3_f64 at = math_mat4_f64_translation(bird->transform);
    mm_queue<wildlife_disturbance> disturbances;
    wildlife_disturbance standing;
    standing.kind = wildlife_disturbance_moving_character;
    // 3.5 m is inside the radius of 5, so going by the radius alone would startle the bird. With a
    // movement of 0 it stays.
    standing.centre = {at.x + 3.5, at.y, at.z};
    standing.radius = 5.0f;
    standing.movement = 0.0f;
    disturbances.push_back(standing);
    tick(disturbances, *bird);
    EXPECT_EQ(bird->state, bird_state_perched);

    // A live character 12 m away that moved 8 m since it was drawn: inside 9 + 160 m².
    dynamic_object_store objects;
    dynamic_object_data* record =
        objects.add_object_without_notify(math_mat4_f64_make_identity(), dynamic_object_type_character);
    record->instance = new dynamic_object_instance();
    record->instance->character = new c_scene_object_character();
    c_scene_object_character& character = *record->instance->character;
    // 12 squared is 144, under 9 + 160 = 169. Without the share that comes from moving, the limit
    // would be 9 and the bird would stay. The distance moved is the difference between transform
    // and transform_prev, 20 - 12 = 8.
    math_mat4_f64_translation(character.transform) = {at.x + 12.0, at.y, at.z};
    math_mat4_f64_translation(character.transform_prev) = {at.x + 20.0, at.y, at.z};
    objects.live_records.push_back(record);
    wildlife_tick_args args = world.args();
    args.objects = &objects;
    world.wildlife.tick(args);
    // Frees the character as well, so the reference taken above must not be used from here on.
    record->destroy_instance();
    EXPECT_EQ(bird->state, bird_state_taking_off);
    EXPECT_EQ(bird->current_animation, bird_animation_taking_off);
    EXPECT_EQ(bird->perch, nullptr);
    EXPECT_EQ(perch->bird_occupied, 0);
    // The character stands on the +x side, so the bird leaves towards -x. The heading has length
    // 1, and -0.6 allows it to stray up to about 53 degrees from straight away.
    EXPECT_LT(bird->heading_x, -0.6f);
    EXPECT_NEAR(std::hypot(bird->heading_x, bird->heading_z), 1.0f, 1e-5f);
    // With the list empty the bird moves on by its own state, not because it is startled again.
    disturbances.clear();
    tick(disturbances, *bird);
    const mm_vec3_f64 moved = math_mat4_f64_translation(bird->transform);
    EXPECT_LT(moved.x, at.x);
    EXPECT_GT(moved.y, at.y);
}

TEST_F(wildlife_birds, a_bird_that_reaches_its_cruise_altitude_before_taking_off_ends_glides)
{
    c_scene_bird* bird = spawn_one();
    ASSERT_NE(bird, nullptr);
    // Only 1 m of climb is left, so the altitude is reached well before the take-off clip ends on
    // its 28th tick.
    bird->cruise_altitude = float(math_mat4_f64_translation(bird->transform).y + 1.0);
    // Elements 12 to 14 of the matrix hold the position. The disturbance waits in the wildlife
    // until the next tick takes it up.
    world.wildlife.add_disturbance(bird->transform.m[12] + 1.0, bird->transform.m[13], bird->transform.m[14], 1.0f);
    world.wildlife.tick(world.args());
    ASSERT_EQ(bird->state, bird_state_taking_off);
    mm_queue<wildlife_disturbance> none;
    tick(none, *bird, 8);
    EXPECT_EQ(bird->state, bird_state_flying);
    EXPECT_EQ(bird->current_animation, bird_animation_gliding);
    // These ticks run past the point where the take-off clip would have ended, to show that its
    // end no longer changes the animation.
    tick(none, *bird, 30);
    EXPECT_EQ(bird->current_animation, bird_animation_gliding);
}

TEST_F(wildlife_birds, a_bird_landing_on_the_water_floats_at_the_surface_while_perched)
{
    c_scene_bird* bird = spawn_one();
    ASSERT_NE(bird, nullptr);
    // Without a perch to aim at, a landing bird comes down to the water. The spot is far outside
    // the island's tile.
    bird->clear_perch();
    math_mat4_f64_translation(bird->transform) = {3000.0, 5.0, 3000.0};
    bird->heading_x = 1.0f;
    bird->heading_z = 0.0f;
    bird->set_state(bird_state_landing);
    mm_queue<wildlife_disturbance> none;
    for (int i = 0; i < 100 && bird->state == bird_state_landing; ++i)
        tick(none, *bird);
    ASSERT_EQ(bird->state, bird_state_perched);
    EXPECT_EQ(bird->previous_animation, bird_animation_landing);
    EXPECT_EQ(bird->current_animation, bird_animation_sitting_idle);
    for (int i = 0; i < 20; ++i)
    {
        // Pushed off the surface before each update, so that the height found afterwards must have
        // been set by that update.
        math_mat4_f64_translation(bird->transform).y = 0.7;
        tick(none, *bird);
        const mm_vec3_f64 at = math_mat4_f64_translation(bird->transform);
        // Bird and test ask the same ocean about the same point, so the heights can be compared
        // exactly.
        EXPECT_EQ(at.y, world.ocean.get_surface_height(at));
    }
}

TEST_F(wildlife_birds, the_landing_slope_stays_finite_when_the_bird_is_straight_above_the_perch)
{
    c_scene_bird* bird = spawn_one();
    ASSERT_NE(bird, nullptr);
    c_scene_object_perch* perch = bird->perch;
    const mm_vec3_f64 target = math_mat4_f64_translation(perch->transform);
    struct row
    {
        mm_vec3_f64 offset;
        bool arrives;
    };
    // Beside it while heading along z (hx 0, dx 5), then straight above its line (dx 0):
    // the descent stays finite, and heading at the perch the bird gets there.
    for (const row r : {row{{5.0, 20.0, 20.0}, false}, row{{0.0, 20.0, 20.0}, true}})
    {
        math_mat4_f64_translation(bird->transform) = {target.x + r.offset.x, target.y + r.offset.y,
                                                      target.z + r.offset.z};
        bird->heading_x = 0.0f;
        bird->heading_z = -1.0f;
        // Set again for each row and before the state changes, since the perch is what this
        // landing steers by; the bird on the water had none.
        bird->perch = perch;
        bird->set_state(bird_state_landing);
        mm_queue<wildlife_disturbance> none;
        // The first row never arrives, as the bird flies past 5 m to the side, so the loop needs
        // an end of its own.
        for (int i = 0; i < 400 && bird->state == bird_state_landing; ++i)
        {
            tick(none, *bird);
            const mm_vec3_f64 at = math_mat4_f64_translation(bird->transform);
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        }
        // Checks both outcomes: the row beside the perch must still be landing after 400 ticks,
        // and the row in line with it must be perched.
        EXPECT_EQ(bird->state == bird_state_perched, r.arrives) << r.offset.x;
    }
    // Heading at the perch straight on, it arrives there.
    const mm_vec3_f64 at = math_mat4_f64_translation(bird->transform);
    EXPECT_NEAR(at.y, target.y, 0.1);
}

TEST_F(wildlife_birds, releasing_the_resources_frees_every_perch_a_bird_held)
{
    for (int i = 0; i < 30; ++i)
        world.wildlife.spawn_birds_at_perches(*cell->tile);
    // Two birds are needed, so that one still sits while the other is made to fly.
    ASSERT_GE(world.wildlife.birds.size(), 2u);
    // One of them is on its way to a free perch.
    c_scene_bird* flyer = world.wildlife.birds.get(0);
    flyer->set_state(bird_state_taking_off);
    for (c_scene_object_perch* perch : perches())
        if (perch->bird_occupied == 0)
        {
            // A landing bird holds its perch from the moment it picks it, before it sits. Both
            // ends are set by hand here, and the release has to free this perch as well as those
            // with a sitting bird.
            perch->bird_occupied = 1;
            flyer->perch = perch;
            flyer->state = bird_state_landing;
            break;
        }
    world.wildlife.release_resources(world.resources, world.physics);
    EXPECT_TRUE(world.wildlife.birds.empty());
    EXPECT_EQ(world.wildlife.resources_loaded, 0);
    for (const c_scene_object_perch* perch : perches())
        EXPECT_EQ(perch->bird_occupied, 0);
    EXPECT_FALSE(world.wildlife.bird_rigs[0].is_loaded);
}

TEST_F(wildlife_birds, each_clip_ends_its_cycle_after_its_length_in_ticks)
{
    c_scene_bird* bird = spawn_one();
    ASSERT_NE(bird, nullptr);
    bird->clear_perch();
    // In the flying state a clip that plays only once has a loop to return to, which the end of
    // each row checks.
    bird->set_state(bird_state_flying);
    struct row
    {
        int32_t animation;
        int ticks;
    };
    mm_queue<wildlife_disturbance> none;
    for (const row r : {row{bird_animation_sitting_idle, 164}, row{bird_animation_preening_idle, 164},
                        row{bird_animation_taking_off, 28}, row{bird_animation_flapping, 22},
                        row{bird_animation_gliding, 164}, row{bird_animation_landing, 55}})
    {
        // Long enough that the bird's own timer cannot run out within the 200 ticks and change the
        // animation.
        bird->timer = 60000;
        bird->set_animation(r.animation);
        // A slot may still hold the phase of earlier play, so it is set to the start; otherwise
        // the count would come out short.
        bird->slots[uint32_t(r.animation)]->phase = 0;
        int ended = 0;
        for (int tick_count = 1; tick_count <= 200 && ended == 0; ++tick_count)
        {
            const uint16_t before = bird->slots[uint32_t(r.animation)]->phase;
            tick(none, *bird);
            // A looping clip shows its end by a phase smaller than before, and a clip played once
            // by another animation taking over. The limit of 200 lies above the longest cycle of
            // 164, and ended stays 0 if neither happens.
            if (bird->current_animation != r.animation || bird->slots[uint32_t(r.animation)]->phase < before)
                ended = tick_count;
        }
        EXPECT_EQ(ended, r.ticks) << r.animation;
        // Clips played once hand over to the flying bird's loop.
        const bool once = r.animation == 1 || r.animation == 2 || r.animation == 5;
        EXPECT_EQ(bird->current_animation, once ? bird_animation_gliding : r.animation) << r.animation;
    }
    EXPECT_EQ(bird->clips_resolved, 1);
    // The slot holds the clip's index in the rig, and 3 is the place of "flapping" in the list of
    // names used by the rig test.
    EXPECT_EQ(bird->slots[bird_animation_flapping]->clip, 3);
}
