#include "tests/support/anim_rig_fixture.h"
#include "tests/support/host_flag.h"
#include "tests/support/sea_animal_fixture.h"

#include <gtest/gtest.h>

// The whale's rig from the data folder: "swimming", "beached", "turn_right", "turn_left"
// and "deceased"; states 0 to 2 all play "swimming".
TEST(sea_animal_animation, whale_fades_reverse_and_drop_requests_while_running)
{
    const host_flag host(true);
    sea_animal_world world;
    auto whale = world.make(1, 1.0f, {0, -60, 0});
    ASSERT_TRUE(whale->rig.is_loaded);
    ASSERT_EQ(7u, whale->animation_states.size());
    // Clips bind on the first tick, not at setup.
    EXPECT_EQ(-1, whale->animation_states.at(0)->clip_index);
    whale->advance_animation();
    ASSERT_EQ(1, whale->clips_bound);
    const int32_t swimming = whale->animation_states.at(0)->clip_index;
    EXPECT_STREQ("swimming", whale->rig.clips.at(uint32_t(swimming))->name.c_str());
    EXPECT_EQ(swimming, whale->animation_states.at(1)->clip_index);
    EXPECT_EQ(swimming, whale->animation_states.at(2)->clip_index);
    EXPECT_STREQ("turn_left", whale->rig.clips.at(uint32_t(whale->animation_states.at(5)->clip_index))->name.c_str());

    // States sharing the current clip change nothing.
    whale->set_animation_state(2);
    EXPECT_EQ(0u, whale->animation_current);
    EXPECT_EQ(1.0f, whale->animation_blend);

    whale->set_animation_state(4);
    EXPECT_EQ(4u, whale->animation_current);
    EXPECT_EQ(0u, whale->animation_previous);
    EXPECT_EQ(0.0f, whale->animation_blend);
    for (int i = 0; i < 10; ++i)
        whale->advance_animation();
    const float b = whale->animation_blend;
    ASSERT_GT(b, 0.0f);
    ASSERT_LT(b, 1.0f);

    whale->set_animation_state(5);
    EXPECT_EQ(4u, whale->animation_current);
    EXPECT_EQ(b, whale->animation_blend);

    whale->set_animation_state(0);
    EXPECT_EQ(0u, whale->animation_current);
    EXPECT_EQ(4u, whale->animation_previous);
    EXPECT_FLOAT_EQ(1.0f - b, whale->animation_blend);
    world.remove(*whale);
}

TEST(sea_animal_animation, a_large_whale_animates_and_fades_five_times_slower)
{
    const host_flag host(true);
    sea_animal_world world;
    auto whale = world.make(1, 10.0f, {0, -200, 0});
    whale->advance_animation();
    whale->set_animation_state(4);
    const uint16_t start = whale->animation_states.at(4)->phase;
    uint32_t ticks = 0;
    while (whale->animation_blend < 1.0f && ticks < 1000)
    {
        whale->advance_animation();
        ++ticks;
    }
    EXPECT_NEAR(150.0, double(ticks), 1.0);
    EXPECT_EQ(uint16_t(start + 300u * ticks), whale->animation_states.at(4)->phase);
    world.remove(*whale);
}

TEST(sea_animal_animation, a_state_whose_clip_the_rig_lacks_plays_clip_zero)
{
    sea_animal_world world;
    c_scene_object_animal shark;
    shark.construct(nullptr, mm_mat4_f64{}, 0, 1.0f);
    shark.setup_rig(nullptr, nullptr, nullptr);
    anim_rig_file file;
    anim_fixture_chain(file);
    file.clips.at(0)->name.assign_c_string("Beached");
    file.clips.at(1)->name.assign_c_string("SWIMMING");
    shark.rig.load_from_buffer(world.resources, anim_fixture_bytes(file));
    shark.advance_animation();
    ASSERT_EQ(1, shark.clips_bound);
    EXPECT_EQ(1, shark.animation_states.at(0)->clip_index);
    EXPECT_EQ(0, shark.animation_states.at(3)->clip_index);
    // "attack_underwater", "swimming_aggressive" and "deceased" are not in the rig.
    EXPECT_EQ(0, shark.animation_states.at(1)->clip_index);
    EXPECT_EQ(0, shark.animation_states.at(6)->clip_index);
    shark.rig.release_geometry();
}

// What the swimming animal shows for what it is doing, seen on the tick the state is
// chosen: a shark cruises in "swimming" in behaviour 0 and in "swimming_aggressive" in any
// other (holding prey too), but a turn plays its "swimming"; a whale shows the server's
// swim direction across its body: "turn_right" along its side axis, "turn_left" against it.
// Unrotated, the animals face +y with their side axis along +z.
TEST(sea_animal_animation, the_swimming_state_shows_the_behaviour_and_the_turn)
{
    const host_flag host(true);
    sea_animal_world world;
    struct shown_case
    {
        int32_t type;
        int32_t behaviour;
        mm_vec3 swim;
        uint32_t state;
        const char* clip;
    };
    const shown_case cases[] = {
        {0, 0, {0, 1, 0}, 0, "swimming"},
        {0, 2, {0, 1, 0}, 2, "swimming_aggressive"},
        {0, 5, {0, 1, 0}, 2, "swimming_aggressive"},
        {0, 4, {0, 0, 1}, 2, "swimming_aggressive"},
        {0, 2, {0, 0, 1}, 0, "swimming"},
        {1, 0, {0, 1, 0}, 0, "swimming"},
        {1, 2, {0, 0, 1}, 4, "turn_right"},
        {1, 0, {0, 0, -1}, 5, "turn_left"},
    };
    double x = 0.0;
    for (const shown_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " behaviour " << c.behaviour);
        x += 50.0;
        auto animal = world.make(c.type, 1.0f, {x, -60, 0});
        animal->advance_animation();
        ASSERT_EQ(1, animal->clips_bound);
        animal->behaviour_state = c.behaviour;
        animal->swim_direction = c.swim;
        animal->submersion = 1.0f;
        world.run(*animal);
        EXPECT_EQ(c.state, animal->animation_current);
        const int32_t clip = animal->animation_states.at(animal->animation_current)->clip_index;
        EXPECT_STREQ(c.clip, animal->rig.clips.at(uint32_t(clip))->name.c_str());
        world.remove(*animal);
    }
}
