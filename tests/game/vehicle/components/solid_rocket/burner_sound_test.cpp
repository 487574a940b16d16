#include "engine/audio/audio_sound_table.h"
#include "game/vehicle/components/solid_rocket/burner_sound.h"

#include "support/generated_sounds_fixture.h"

#include <gtest/gtest.h>

namespace
{

class burner_sound_test : public testing::Test, public generated_sounds_fixture
{
protected:
    void SetUp() override
    {
        for (const char* name : {"audio/fx4/burner.ogg", "audio/fx4/burn_thud.ogg"})
        {
            const uint32_t id = audio_sound_id_of(mm_string(name));
            ASSERT_LT(id, audio_sound_count) << name;
            bank.slots[id].assign(bank.get_sound(files, mm_string(name)));
        }
        burner.sounds = &bank;
        burner.player = &pool;
    }

    // The pool is not updated: every sound stays pending until someone removes it.
    void tick(bool burning) { burner.update(burning, at); }

    bool pending(const c_audio_positional_sound* sound) const
    {
        for (const c_audio_positional_sound_handle& handle : pool.pending)
            if (handle.get() == sound)
                return true;
        return false;
    }

    const double at[3] = {1.0, 2.0, 3.0};
    burner_sound burner;
};

// Ten ticks of burning bring the loop to a quarter; about ten more without bring it back to
// 0, and on that tick the loop stops while the thud plays on.
TEST_F(burner_sound_test, the_loop_fades_in_and_out_and_stops_at_silence)
{
    tick(true);
    ASSERT_TRUE(burner.loop.holds_sound());
    ASSERT_TRUE(burner.thud.holds_sound());
    EXPECT_TRUE(burner.loop.get()->looping);
    EXPECT_FALSE(burner.thud.get()->looping);
    EXPECT_EQ(burner.thud.get()->gain, 0.5f);
    EXPECT_EQ(burner.loop.get()->range_inner, 10.0f);
    EXPECT_EQ(burner.loop.get()->range_outer, 50.0f);
    EXPECT_STREQ(burner.loop.get()->sound.file_name.c_str(), "audio/fx4/burner.ogg");
    EXPECT_STREQ(burner.thud.get()->sound.file_name.c_str(), "audio/fx4/burn_thud.ogg");
    for (int i = 1; i < 10; ++i)
        tick(true);
    EXPECT_NEAR(burner.loop.get()->gain, 0.25f, 1e-5f);
    EXPECT_EQ(burner.loop.get()->position[2], 3.0);

    const c_audio_positional_sound* loop = burner.loop.get();
    const c_audio_positional_sound* thud = burner.thud.get();
    int ticks = 0;
    while (burner.loop.holds_sound() && ticks < 20)
    {
        tick(false);
        ++ticks;
        if (burner.loop.holds_sound())
        {
            EXPECT_GT(burner.level, 0.0f);
        }
    }
    // About ten ticks: the rounding of the steps may leave a sliver for one more.
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 11);
    EXPECT_EQ(burner.level, 0.0f);
    EXPECT_FALSE(pending(loop)) << "the loop is out of the pool";
    EXPECT_TRUE(pending(thud)) << "the thud plays on";
}

// Lit again while fading, it keeps its loop and its thud and rises from where it was.
TEST_F(burner_sound_test, relighting_during_the_fade_starts_nothing_new)
{
    for (int i = 0; i < 20; ++i)
        tick(true);
    for (int i = 0; i < 5; ++i)
        tick(false);
    const float faded = burner.level;
    EXPECT_NEAR(faded, 0.375f, 1e-5f);
    const c_audio_positional_sound* loop = burner.loop.get();
    const c_audio_positional_sound* thud = burner.thud.get();
    const uint32_t sounds = pool.pending.size();
    tick(true);
    EXPECT_EQ(burner.loop.get(), loop);
    EXPECT_EQ(burner.thud.get(), thud);
    EXPECT_EQ(pool.pending.size(), sounds);
    EXPECT_NEAR(burner.level, faded + 0.025f, 1e-6f);
}

// Without a bank or a pool the level still moves and nothing plays.
TEST_F(burner_sound_test, without_its_services_it_stays_silent)
{
    burner_sound alone;
    alone.update(true, at);
    EXPECT_FALSE(alone.loop.holds_sound());
    EXPECT_EQ(alone.level, 0.025f);
}

} // namespace
