/*
 * Checks that a meteor owns its looping sound, trail and glow: they go when the meteor goes, and
 * they travel with it when it is moved. The fixture plays real loops through a pool that counts
 * removals, and the tests destroy, grow, shorten and move over entries of a meteor list. They then
 * compare that count with what the pool still holds. A shared reference to the sound record, taken
 * before the meteor goes, keeps the record readable afterwards.
 */
#include "game/world/environment/sources/env_data_records.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "support/audio_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace
{

// The real pool, counting the sounds taken out of it.
class meteor_counting_pool : public c_audio_positional_manager
{
public:
    void remove_sound(c_audio_positional_sound* sound) override
    {
        // Null is passed on but not counted, so the total is the number of actual sounds removed.
        removals += sound != nullptr ? 1 : 0;
        c_audio_positional_manager::remove_sound(sound);
    }

    uint32_t removals = 0;
};

// A trail or glow that notes when its last holder lets it go.
class meteor_test_emitter : public c_vehicle_world_emitter
{
public:
    explicit meteor_test_emitter(bool& gone_flag) : gone(gone_flag) {}
    ~meteor_test_emitter() override { gone = true; }
    void emit(const mm_vec3_f64&, const mm_vec3&, const mm_vec3&, float, float, const mm_vec3[3], float) override {}

    bool& gone;
};

class meteor_release : public testing::Test
{
protected:
    void SetUp() override
    {
        pool.init(f.audio);
        loop.file_name = mm_string(f.put_tone("meteor.wav", 24000, 1, 24000).c_str());
        loop.buffer = f.load("meteor.wav");
    }

    // A meteor whose loop plays as the scene starts it; `kept` shares the sound record so
    // the test can still look at it once the meteor is gone.
    meteor_state& falling(mm_queue<meteor_state>& list, double x, mm_shared_data<c_audio_positional_sound>* kept)
    {
        // The reference returned below holds until the list grows, since growing moves the meteors
        // to new storage.
        meteor_state& meteor = *list.emplace_back();
        const double at[3] = {x, 0.0, 0.0};
        meteor.sound = pool.play_sound(loop, at, 100.0f, 3000.0f, 1.0f, 1.0f, 1.0f, true, true);
        if (kept != nullptr)
            kept->assign(meteor.sound.sound);
        return meteor;
    }

    // Compares record addresses. A sound may be waiting in the pending list or sit in a channel,
    // so it counts as gone when neither has it.
    bool in_pool(const c_audio_positional_sound* sound) const
    {
        for (const c_audio_positional_sound_handle& h : pool.pending)
            if (h.get() == sound)
                return true;
        for (const auto& channel : pool.channels)
            if (channel.get() == sound)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the pool goes before the audio it was started
    // with. The tests' lists are locals and are gone before either, while the pool can still take
    // their loops back.
    audio_fixture f;
    meteor_counting_pool pool;
    c_audio_sound loop;
};

TEST_F(meteor_release, a_meteor_let_go_by_its_list_takes_its_loop_out_of_the_pool)
{
    using list_type = mm_queue<meteor_state>;
    // Each row gets the owning pointer itself and not the list, because the last one destroys the
    // list as a whole.
    const struct
    {
        const char* how;
        std::function<void(std::unique_ptr<list_type>&)> let_go;
    } rows[] = {
        {"cleared", [](std::unique_ptr<list_type>& l) { l->clear(); }},
        {"erased", [](std::unique_ptr<list_type>& l) { l->erase(0); }},
        {"destroyed with the world", [](std::unique_ptr<list_type>& l) { l.reset(); }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.how);
        // The rows share the fixture's pool, so the count starts again for each.
        pool.removals = 0;
        auto list = std::make_unique<list_type>();
        mm_shared_data<c_audio_positional_sound> kept;
        meteor_state& meteor = falling(*list, 10.0, &kept);
        bool trail_gone = false;
        bool glow_gone = false;
        meteor.trail.reset(new meteor_test_emitter(trail_gone));
        meteor.glow.reset(new meteor_test_emitter(glow_gone));
        ASSERT_TRUE(in_pool(kept.get()));
        // Confirms that the loop really holds a channel, without which the check for 0 after the
        // release would prove nothing.
        ASSERT_EQ(kept.get()->has_channel, 1);

        row.let_go(list);
        EXPECT_FALSE(in_pool(kept.get()));
        EXPECT_EQ(kept.get()->has_channel, 0);
        // Exactly one: 0 would leave the loop playing and 2 would mean it was released twice.
        EXPECT_EQ(pool.removals, 1u);
        EXPECT_TRUE(trail_gone);
        EXPECT_TRUE(glow_gone);
    }
    EXPECT_TRUE(pool.pending.empty());
}

TEST_F(meteor_release, a_growing_list_moves_its_meteors_without_touching_their_loops)
{
    mm_queue<meteor_state> list;
    for (uint32_t i = 0; i < 32; ++i)
        falling(list, double(i), nullptr);
    // The list is exactly full here, so the next meteor forces it to move all 32 to larger
    // storage.
    ASSERT_EQ(list.get_capacity(), 32u);
    // This 33rd meteor has no sound, which is why clearing the list removes 32 loops and not 33.
    list.emplace_back()->scale = 1.0f;
    ASSERT_GT(list.get_capacity(), 32u);

    // A move that left the old meteor holding its loop would show up here, as destroying the old
    // storage would remove it.
    EXPECT_EQ(pool.removals, 0u);
    EXPECT_EQ(pool.pending.size(), 32u);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_TRUE(in_pool(list.get(i).sound.get())) << i;
    list.clear();
    EXPECT_EQ(pool.removals, 32u);
    EXPECT_TRUE(pool.pending.empty());
}

// The landing takes the loop out itself before the meteor leaves its list.
TEST_F(meteor_release, a_landed_meteor_leaves_the_pool_once)
{
    mm_queue<meteor_state> list;
    mm_shared_data<c_audio_positional_sound> kept;
    // The handle is empty after this, so destroying the meteor on the next line finds no loop to
    // remove and the count stays at 1.
    falling(list, 0.0, &kept).sound.remove_and_release();
    list.remove_at(0);
    EXPECT_EQ(pool.removals, 1u);
    EXPECT_FALSE(in_pool(kept.get()));
}

TEST_F(meteor_release, a_meteor_moved_over_another_stops_the_old_loop_and_keeps_the_new_one)
{
    mm_queue<meteor_state> list;
    mm_shared_data<c_audio_positional_sound> old_loop;
    mm_shared_data<c_audio_positional_sound> new_loop;
    bool old_trail_gone = false;
    bool new_trail_gone = false;
    bool new_glow_gone = false;
    falling(list, 0.0, &old_loop).trail.reset(new meteor_test_emitter(old_trail_gone));
    meteor_state& moved = falling(list, 5.0, &new_loop);
    moved.pos = {1.0, 2.0, 3.0};
    moved.vel = {0.0, -4.0, 0.0};
    moved.scale = 3.0f;
    moved.tsunami_impact = true;
    moved.trail.reset(new meteor_test_emitter(new_trail_gone));
    moved.glow.reset(new meteor_test_emitter(new_glow_gone));

    // Move assignment has two duties: let go of what the target held, its loop and trail, and then
    // take over the source's without releasing them.
    list.get(0) = std::move(list.get(1));
    EXPECT_EQ(pool.removals, 1u);
    EXPECT_FALSE(in_pool(old_loop.get()));
    EXPECT_TRUE(old_trail_gone);
    EXPECT_TRUE(in_pool(new_loop.get()));
    const meteor_state& m = list.get(0);
    // The very same record, not a restarted copy, so the sound carries on across the move.
    EXPECT_EQ(m.sound.get(), new_loop.get());
    EXPECT_EQ(m.pos.y, 2.0);
    EXPECT_EQ(m.vel.y, -4.0);
    EXPECT_EQ(m.scale, 3.0f);
    EXPECT_TRUE(m.tsunami_impact);
    EXPECT_NE(m.trail.get(), nullptr);
    EXPECT_NE(m.glow.get(), nullptr);
    // Destroys the meteor that was moved from. If it still shared the loop or the emitters, the
    // checks below would see them go.
    list.pop_back();
    EXPECT_EQ(pool.removals, 1u) << "the moved-from meteor holds no loop";
    EXPECT_TRUE(in_pool(new_loop.get()));
    EXPECT_FALSE(new_trail_gone || new_glow_gone);
}

} // namespace
