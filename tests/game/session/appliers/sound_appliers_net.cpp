/*
 * Sends play events through the session's appliers, as host and as client, and looks at the
 * pending sounds of the world's positional audio pool. The session is shared, so the fixture notes
 * how many sounds were pending at the start, measures each result against that number and removes
 * what was added. One test checks that good values arrive unchanged, the other that a bad one adds
 * no sound.
 */
#include "engine/audio/c_audio_positional_sound.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "game/world/scene/c_scene.h"

#include "support/session_event_appliers.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// A peer's positional sound on the world's pool: played with its five values, or not at
// all when a value would make a one-shot that never ends or holds its place for ever.

namespace
{

constexpr uint32_t sfx_sound_id = 83;

class sound_appliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        // The pool may already hold sounds of the shared session, so the tests count from here and
        // not from zero.
        sound_count = pool().pending.size();
    }

    // New sounds are at the end of pending, so removing from the back leaves the earlier ones
    // alone. A second call finds nothing to remove, which lets a test call this between its
    // passes.
    void TearDown() override
    {
        while (pool().pending.size() > sound_count)
            pool().remove_sound(pool().pending.get(pool().pending.size() - 1).get());
    }

    c_audio_positional_manager& pool() const { return session->world().positional_audio; }

    // Points at the shared session; the fixture does not own it.
    test_session_world* session = nullptr;
    uint32_t sound_count = 0;
};

} // namespace

TEST_F(sound_appliers, play_sfx_plays_the_bank_s_sound_with_the_event_s_values)
{
    const mm_vec3_f64 at = session->journey->spawn_position;
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host ? "host" : "client");
        session_event_applier applier(*session);
        c_game_state_logic logic(&session->world());
        c_server_to_client_event_list list;
        // The five values all differ, so two of them swapped on the way would show in the checks
        // below.
        list.push_play_sfx(sfx_sound_id, at, 3.0f, 40.0f, 0.75f, 1.25f, 2.0f);
        applier.apply(logic, list, host);
        ASSERT_EQ(pool().pending.size(), sound_count + 1);
        // The baseline count is also the index of the first sound added after it.
        const c_audio_positional_sound* sound = pool().pending.get(sound_count).get();
        EXPECT_EQ(sound->sound.file_name, session->world().audio.bank.get_slot(sfx_sound_id).file_name);
        EXPECT_EQ(sound->position[0], at.x);
        EXPECT_EQ(sound->range_inner, 3.0f);
        EXPECT_EQ(sound->range_outer, 40.0f);
        EXPECT_EQ(sound->gain, 0.75f);
        // Pitch is read through a call and may differ by 1e-4; the other values must match
        // exactly.
        EXPECT_NEAR(sound->pitch(), 1.25f, 1e-4f);
        EXPECT_EQ(sound->priority, 2.0f);
        EXPECT_FALSE(sound->looping);
        // Removes this pass's sound, so that the client pass also starts from sound_count. If an
        // assertion above ends the test early, the framework's own call does it.
        TearDown();
    }
}

// Each row spoils a single value and keeps the others playable, so a failing row points at the
// check responsible.
TEST_F(sound_appliers, values_that_would_hold_a_channel_for_ever_play_nothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct sfx_case
    {
        const char* name;
        uint32_t sound_id;
        float outer_range;
        float gain;
        float pitch;
        float priority;
    };
    const sfx_case cases[] = {
        {"pitch 0", sfx_sound_id, 40.0f, 1.0f, 0.0f, 1.0f},
        {"pitch -1", sfx_sound_id, 40.0f, 1.0f, -1.0f, 1.0f},
        {"pitch NaN", sfx_sound_id, 40.0f, 1.0f, nan, 1.0f},
        {"infinite range", sfx_sound_id, inf, 1.0f, 1.0f, 1.0f},
        {"gain NaN", sfx_sound_id, 40.0f, nan, 1.0f, 1.0f},
        {"infinite priority", sfx_sound_id, 40.0f, 1.0f, 1.0f, inf},
        {"sound 600", 600, 40.0f, 1.0f, 1.0f, 1.0f},
    };
    const mm_vec3_f64 at = session->journey->spawn_position;
    for (const sfx_case& c : cases)
        for (const bool host : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (host ? " on the host" : " on a client"));
            session_event_applier applier(*session);
            c_game_state_logic logic(&session->world());
            c_server_to_client_event_list list;
            list.push_play_sfx(c.sound_id, at, 3.0f, c.outer_range, c.gain, c.pitch, c.priority);
            applier.apply(logic, list, host);
            // Nothing may be added, so no clean-up is needed between passes. A sound that did get
            // through would fail the later rows as well.
            EXPECT_EQ(pool().pending.size(), sound_count);
        }
}
