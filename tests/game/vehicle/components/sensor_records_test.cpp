/*
 * Checks what sensor and sound records hold when mm_queue appends them, and what becomes of their
 * sound handles as the queue grows and is cleared. The first test reads the defaults of new
 * entries; the second plays one sound, shares it among many entries and follows the holder count
 * of its block.
 */
#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/components/radar/radar_target.h"
#include "game/vehicle/components/radar/sonar_contact.h"
#include "game/vehicle/components/radar/sonar_ping_sounds.h"
#include "support/positional_pool_fixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(sensor_records, appended_radar_targets_are_zero_and_sonar_contacts_allow_half_a_metre)
{
    mm_queue<radar_target> targets;
    const radar_target* t = targets.emplace_back();
    EXPECT_EQ(t->owner, nullptr);
    EXPECT_EQ(t->position.x + t->position.y + t->position.z, 0.0);
    const float radar_words[] = {t->direction.x, t->direction.y, t->direction.z, t->strength,
                                 t->distance,    t->azimuth,     t->elevation,   t->age};
    for (float w : radar_words)
        EXPECT_EQ(w, 0.0f);

    mm_queue<sonar_contact> contacts;
    const sonar_contact* c = contacts.emplace_back();
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_EQ(c->position.x + c->position.y + c->position.z, 0.0);
    const float sonar_words[] = {c->direction.x, c->direction.y, c->direction.z, c->distance,
                                 c->azimuth,     c->elevation,   c->strength};
    for (float w : sonar_words)
        EXPECT_EQ(w, 0.0f);
    // The one field here that does not start at zero, so it stays out of the loop above.
    EXPECT_EQ(c->depth_allowance, 0.5f);
}

// A sonar's ping pairs and a gearbox's gear sounds: new entries hold no sound, growing the
// queue keeps what they hold, and clearing it lets go of every handle while the sounds
// play on.
TEST(sensor_records, ping_pairs_and_gear_sounds_hold_nothing_new_and_let_go_when_cleared)
{
    positional_pool_fixture p;
    c_audio_positional_sound_handle played = p.play_at(p.tone("audio/ping.wav", 24000), 0.0);
    ASSERT_NE(p.voice_of(*played.get()), nullptr);
    // The count before any queue holds the sound; the later counts are measured against it.
    const uint32_t holders = played.sound.get_block()->count.load();

    mm_queue<sonar_ping_sounds> pings;
    // Valid only until the queue grows and moves its entries, which is why the checks after the
    // loop fetch by index.
    const sonar_ping_sounds* pair = pings.emplace_back();
    EXPECT_FALSE(pair->ping.holds_sound());
    EXPECT_FALSE(pair->ping_short.holds_sound());
    mm_queue<looped_sound_instance> gears;
    const looped_sound_instance* gear = gears.emplace_back();
    for (const c_audio_positional_sound_handle* h : {&gear->start_handles[0], &gear->start_handles[1],
                                                     &gear->loop_handles[0], &gear->loop_handles[1],
                                                     &gear->end_handles[0], &gear->end_handles[1]})
        EXPECT_FALSE(h->holds_sound());
    EXPECT_EQ(gear->state, looped_state_idle);
    EXPECT_EQ(gear->loop_fade.get(), 0.0f);
    EXPECT_EQ(gear->start_fade.get(), 0.0f);

    // Past 32 entries both queues have grown and moved what they hold.
    for (int i = 0; i < 40; ++i)
    {
        sonar_ping_sounds* more = pings.emplace_back();
        more->ping.assign(played);
        more->ping_short.assign(played);
        gears.emplace_back()->end_handles[1].assign(played);
    }
    // Entry 0 is the empty one from above, so the 40 added here are 1 to 40 and this is the last.
    EXPECT_EQ(pings.get(40).ping_short.get(), played.get());
    EXPECT_EQ(gears.get(40).end_handles[1].get(), played.get());
    // Three handles in each of 40 rounds make 120. A move that left old handles holding would give
    // more, one that dropped them fewer.
    EXPECT_EQ(played.sound.get_block()->count.load(), holders + 120);

    pings.clear();
    gears.clear();
    // Clearing gives the storage back too, not just the entries.
    EXPECT_EQ(pings.get_capacity(), 0u);
    EXPECT_EQ(gears.get_capacity(), 0u);
    EXPECT_EQ(played.sound.get_block()->count.load(), holders);
    EXPECT_NE(p.voice_of(*played.get()), nullptr) << "letting go never stops a sound";
}

} // namespace
