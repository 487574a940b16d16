/*
 * Drives three sound players update by update against a positional pool: the parachute's deploy
 * sounds, the underwater set and the looped player. The players hold their sounds through handles,
 * so the tests look at a handle to see whether a sound was started, kept or let go. Pointers saved
 * early on reveal an unwanted restart, since a restarted sound would be another object. Where a
 * test ends by checking that the pool's pending list is empty, it proves that no player left a
 * sound behind.
 */
#include "support/generated_sounds_fixture.h"

#include "engine/audio/c_audio_deploy_sounds.h"
#include "engine/audio/c_audio_looped_sound_player.h"
#include "engine/audio/c_audio_underwater_sounds.h"
#include "engine/foundation/math/mm_random.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class sound_players : public generated_sounds_fixture, public testing::Test
{
};

TEST_F(sound_players, a_deploy_flag_toggled_every_update_plays_its_sound_once)
{
    c_audio_deploy_sounds deploy;
    deploy.deploy_sound = sound("audio/fx4/parachute_deploy.ogg");
    deploy.loop_sound = sound("audio/fx4/parachute_loop.ogg");
    double at[3] = {0.0, 0.0, 0.0};
    deploy.update(true, at, 1.0f);
    EXPECT_EQ(deploy.pool, nullptr);
    EXPECT_TRUE(pool.pending.empty()) << "nothing without a pool";

    deploy.pool = &pool;
    // The call without a pool did not use up the flag change: the same true value still starts the
    // sound here.
    deploy.update(true, at, 1.0f);
    const c_audio_positional_sound* first = deploy.deploy_handle.get();
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->pitch(), 0.9f);
    EXPECT_LE(first->pitch(), 1.1f);
    // Odd passes send false and even ones true, so the flag flips on every pass, beginning from
    // the true above.
    for (int i = 1; i < 20; ++i)
    {
        at[0] = i;
        deploy.update(i % 2 == 0, at, 1.0f);
        pool.update();
        ASSERT_EQ(deploy.deploy_handle.get(), first) << i;
        EXPECT_EQ(first->position[0], double(i)) << "a later change only moves it";
    }
    // Once it has played out, the next change plays a fresh one.
    for (int i = 0; i < 40; ++i)
        pool.update();
    EXPECT_TRUE(first->played_to_end());
    // The loop above ended on false at i = 19, so true counts as a change again.
    deploy.update(true, at, 1.0f);
    EXPECT_NE(deploy.deploy_handle.get(), nullptr);
    // A new sound could reuse the old address, so the zero play position is what shows a fresh
    // start.
    EXPECT_EQ(deploy.deploy_handle.get()->play_position, 0u);
    deploy.deploy_handle.remove_and_release();
    deploy.loop_handle.remove_and_release();
}

TEST_F(sound_players, the_parachute_loop_takes_about_30_updates_up_and_30_down)
{
    c_audio_deploy_sounds deploy;
    deploy.pool = &pool;
    deploy.deploy_sound = sound("audio/fx4/parachute_deploy.ogg");
    deploy.loop_sound = sound("audio/fx4/parachute_loop.ogg");
    const double at[3] = {0.0, 0.0, 0.0};

    // Below an opening of 0.5 the level holds still.
    for (int i = 0; i < 5; ++i)
        deploy.update(true, at, 0.4f);
    EXPECT_EQ(deploy.level, 0.0f);
    EXPECT_FALSE(deploy.loop_handle.holds_sound());

    int up = 0;
    // The level climbs in float steps, so the loop stops just short of 1 instead of waiting for an
    // exact value; the limit of 100 keeps a stuck level from hanging the test.
    while (deploy.level < 0.999f && up < 100)
    {
        deploy.update(true, at, 1.0f);
        ++up;
    }
    EXPECT_GE(up, 29);
    EXPECT_LE(up, 31);
    ASSERT_TRUE(deploy.loop_handle.holds_sound());
    EXPECT_EQ(deploy.loop_handle.get()->gain, deploy.level);
    EXPECT_TRUE(deploy.loop_handle.get()->looping);

    int down = 0;
    // Counts until the handle is empty, not until the level reaches 0, so the release of the loop
    // is covered too. The opening stays at 1: the flag alone brings the level down.
    while (deploy.loop_handle.holds_sound() && down < 100)
    {
        deploy.update(false, at, 1.0f);
        ++down;
    }
    EXPECT_GE(down, 29);
    EXPECT_LE(down, 31);
    deploy.deploy_handle.remove_and_release();
    for (int i = 0; i < 40; ++i)
        pool.update();
    EXPECT_TRUE(pool.pending.empty());
}

TEST_F(sound_players, one_update_under_water_plays_a_submerge_then_an_emerge_sound)
{
    for (uint32_t id = 41; id <= 47; ++id)
        bank.slots[id].assign(bank.get_sound(files, audio_sound_file_name(id)));
    c_audio_underwater_sounds underwater;
    underwater.init(pool, bank);
    // A fixed seed makes random draws repeat from run to run. The checks still match just the
    // start of a name, so they accept whichever variant is picked.
    mm_srand(7);
    const double at[3] = {0.0, -1.0, 0.0};
    auto name_of = [](const c_audio_positional_sound_handle& h) { return std::string(h.get_name().c_str()); };

    underwater.update(at, true);
    ASSERT_TRUE(underwater.submerge_handle.holds_sound());
    EXPECT_NE(name_of(underwater.submerge_handle).find("tidehollow_water_submerge_0"), std::string::npos);
    // The submerge sound is exempt from the underwater effect, while the emerge sound below is
    // subject to it.
    EXPECT_EQ(underwater.submerge_handle.get()->underwater_affected, 0);
    EXPECT_FALSE(underwater.loop_handle.holds_sound()) << "the loop waits for the second update under water";

    underwater.update(at, false);
    ASSERT_TRUE(underwater.emerge_handle.holds_sound());
    EXPECT_NE(name_of(underwater.emerge_handle).find("tidehollow_water_emerge_0"), std::string::npos);
    EXPECT_EQ(underwater.emerge_handle.get()->underwater_affected, 1);
    EXPECT_FALSE(underwater.loop_handle.holds_sound());

    // Staying under: the loop starts on the second update and fades in; coming up, it fades
    // out and is let go.
    underwater.update(at, true);
    underwater.update(at, true);
    ASSERT_TRUE(underwater.loop_handle.holds_sound());
    const c_audio_positional_sound* loop = underwater.loop_handle.get();
    EXPECT_EQ(loop->gain, 0.0f);
    // Twelve updates are enough to reach full gain, and the handle must still hold the same sound:
    // fading in does not restart the loop.
    for (int i = 0; i < 12; ++i)
        underwater.update(at, true);
    EXPECT_EQ(underwater.loop_handle.get(), loop);
    EXPECT_EQ(loop->gain, 1.0f);
    int fading = 0;
    while (underwater.loop_handle.holds_sound() && fading < 30)
    {
        underwater.update(at, false);
        ++fading;
    }
    // The emerging update, the fade's held first step, its ten steps, and the update that
    // finds it silent.
    EXPECT_EQ(fading, 13);
    underwater.submerge_handle.remove_and_release();
    underwater.emerge_handle.remove_and_release();
    EXPECT_TRUE(pool.pending.empty());
}

TEST_F(sound_players, destroying_the_underwater_set_stops_its_loop_and_lets_every_sound_go)
{
    for (uint32_t id = 41; id <= 47; ++id)
        bank.slots[id].assign(bank.get_sound(files, audio_sound_file_name(id)));
    c_audio_underwater_sounds underwater;
    underwater.init(pool, bank);
    const double at[3] = {0.0, -1.0, 0.0};
    // The first update plays the submerge sound, the second starts the loop, and the others raise
    // the fade above zero, so destroy meets a loop that is already sounding.
    for (int i = 0; i < 6; ++i)
        underwater.update(at, true);
    ASSERT_TRUE(underwater.loop_handle.holds_sound());
    ASSERT_GT(underwater.loop_fade.get(), 0.0f);

    underwater.destroy();
    EXPECT_FALSE(underwater.loop_handle.holds_sound());
    EXPECT_FALSE(underwater.submerge_handle.holds_sound());
    // Both the value and the target have to return to zero, or a half-finished fade would be left
    // in the set.
    EXPECT_EQ(underwater.loop_fade.get(), 0.0f);
    EXPECT_EQ(underwater.loop_fade.target, 0.0f);
    EXPECT_TRUE(underwater.loop_sound.file_name.empty());
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(underwater.submerge_sounds[i].file_name.empty());
        EXPECT_TRUE(underwater.emerge_sounds[i].file_name.empty());
    }
    // No pool update runs between destroy and this check, so the sounds must leave the pool within
    // destroy itself.
    EXPECT_TRUE(pool.pending.empty()) << "the loop left the pool";
}

TEST_F(sound_players, a_looped_player_runs_start_loop_and_end_without_restarting)
{
    c_audio_looped_sound_player player;
    player.pool = &pool;
    player.start_sound = sound("audio/fx4/jet_starter_start.ogg");
    player.loop_sound = sound("audio/fx4/jet_starter_loop.ogg");
    player.end_sound = sound("audio/fx4/jet_starter_end.ogg");
    player.range_inner = 5.0f;
    player.range_outer = 30.0f;
    player.priority = 1.0f;
    const double at[3] = {2.0, 0.0, 0.0};
    // The player goes first, so a sound it starts is already known to the pool when the pool
    // updates in the same tick.
    auto tick = [&](bool running, float gain = 1.0f) {
        player.update(gain, running, at, 1.0f, 0.25f, 1.0f, 0.75f, 10.0f);
        pool.update();
    };

    tick(true);
    EXPECT_EQ(player.state, looped_state_start);
    const c_audio_positional_sound* start = player.start_handle.get();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(player.gain, 0.25f) << "the gain steps toward its target";
    // At 0.25 a tick the gain needs four ticks to reach 1, so twenty leave ample time for the loop
    // to start and reach full gain.
    for (int i = 0; i < 20; ++i)
        tick(true);
    EXPECT_EQ(player.start_handle.get(), start) << "triggered again while running: no restart";
    EXPECT_EQ(player.state, looped_state_start) << "the loop plays on in the start state";
    ASSERT_TRUE(player.loop_handle.holds_sound());
    EXPECT_EQ(player.loop_handle.get()->gain, 1.0f);

    tick(false);
    EXPECT_EQ(player.state, looped_state_end);
    EXPECT_FALSE(player.start_handle.holds_sound());
    ASSERT_TRUE(player.end_handle.holds_sound());
    // Idle may be reported only after the end sound has finished and the loop has faded out, hence
    // the checks on both handles right after.
    for (int i = 0; i < 30 && player.state != looped_state_idle; ++i)
        tick(false);
    EXPECT_EQ(player.state, looped_state_idle);
    EXPECT_FALSE(player.loop_handle.holds_sound()) << "faded out and let go";
    EXPECT_FALSE(player.end_handle.holds_sound());
    EXPECT_TRUE(pool.pending.empty());

    // An end sound that cannot play ends the end phase at once.
    player.end_sound = c_audio_sound();
    // From idle, one running tick starts a new cycle; two stopped ticks then suffice to return to
    // idle, as there is no end sound to wait for.
    tick(true);
    tick(false);
    tick(false);
    EXPECT_EQ(player.state, looped_state_idle);
    player.stop();
    EXPECT_TRUE(pool.pending.empty());
}

} // namespace
