/*
 * Runs volcano_manager::update against a positional sound pool and reads back through the sound
 * handles what was started, at which gain and range, and what was let go. The fixture fills
 * volcano states by hand, so no marker or data file takes part. A test changes a state or the
 * listener, updates, then looks at the handles and at pool.pending, whose size shows a sound left
 * behind or dropped. The last test follows a hum and a heightmap texture through move assignment
 * and move construction, counting releases in the resource manager's queue.
 */
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/volcanoes/volcano_manager.h"

#include "support/document_text.h"
#include "support/host_flag.h"
#include "support/positional_pool_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

// Volcanoes heard through the positional pool on OpenAL-soft, with the bank's three volcano
// slots named so that a test can tell the sounds apart.
class volcano_sound_test : public testing::Test
{
protected:
    host_flag hosting{true};
    positional_pool_fixture audio;
    c_audio_sound_bank bank;
    // Declared after the pool and the bank, so it is destroyed before them and its sound handles
    // are let go while the pool still exists.
    volcano_manager volcanoes;
    volcano_update_args args;

    volcano_sound_test()
    {
        // The names spell the slot numbers: the hum comes back as slot_131, the rumble as slot_132
        // and the lava flow as slot_133.
        for (uint32_t slot :
             {volcano_manager::sound_ambience, volcano_manager::sound_rumble, volcano_manager::sound_flow})
            bank.slots[slot].file_name = mm_string(("slot_" + std::to_string(slot)).c_str());
        args.sound_bank = &bank;
        args.audio = &audio.pool;
        args.sound_volume = 0.5f;
    }

    // Puts a state straight into the manager's list, which owns it. The tests keep using the first
    // reference after adding a second state, so the list must not relocate its elements. The
    // capable flag is derived here by the same limit as for markers: 800 can erupt, 0.5 cannot.
    volcano_state& add(int32_t tile_x, float eruption_radius)
    {
        volcano_state& state = *volcanoes.states.emplace_back();
        state.tile_pos = {tile_x, 0};
        state.position = {double(tile_x) * 1000.0, 5.0, 0.0};
        state.radius = 40.0f;
        state.eruption_radius = eruption_radius;
        state.is_eruption_capable = eruption_radius >= 1.0f;
        return state;
    }

    // Gives an empty string for a handle without a sound, so a name check fails with a readable
    // message instead of dereferencing null.
    static std::string name_of(const c_audio_positional_sound_handle& handle)
    {
        return handle.get() != nullptr ? text_of(handle.get()->sound.file_name) : std::string();
    }
};

} // namespace

TEST_F(volcano_sound_test, a_volcano_hums_always_and_rumbles_while_its_rumble_lasts)
{
    volcano_state& volcano = add(2, 800.0f);
    volcano_state& dormant = add(4, 0.5f);
    volcanoes.update(args);

    const c_audio_positional_sound* hum = volcano.ambient_sound.get();
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(name_of(volcano.ambient_sound), "slot_131");
    EXPECT_EQ(hum->range_inner, 40.0f);
    EXPECT_EQ(hum->range_outer, 90.0f);
    EXPECT_EQ(hum->priority, 0.4f);
    EXPECT_TRUE(hum->looping);
    EXPECT_DOUBLE_EQ(hum->position[0], 2000.0);
    EXPECT_FALSE(volcano.rumble_sound.holds_sound()) << "no rumble while quiet";
    EXPECT_FALSE(dormant.ambient_sound.holds_sound()) << "a volcano that cannot erupt is silent";

    // The arguments are tile coordinates, not metres: (2, 0) is the volcano standing at x = 2000.
    volcanoes.apply_eruption(2, 0);
    for (int i = 0; i < 10; ++i)
        volcanoes.update(args);
    const c_audio_positional_sound* rumble = volcano.rumble_sound.get();
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(name_of(volcano.rumble_sound), "slot_132");
    // The gain is the state's own volume as it stands; the sound_volume of 0.5 is not multiplied
    // in, unlike the lava flow's gain in the next test.
    EXPECT_EQ(rumble->gain, volcano.rumble_volume);
    EXPECT_EQ(rumble->range_inner, 200.0f);
    EXPECT_EQ(rumble->range_outer, 10000.0f);
    EXPECT_EQ(rumble->priority, 0.8f);
    EXPECT_EQ(volcano.ambient_sound.get(), hum) << "the hum is started once";

    // Calmed down again: the rumble stops.
    volcano.is_eruption_triggered = false;
    // Calming takes 0.005 off the rumble per tick, so 0.004 is used up by a single update.
    volcano.rumble_volume = 0.004f;
    volcanoes.update(args);
    EXPECT_FALSE(volcano.rumble_sound.holds_sound());
    EXPECT_EQ(audio.pool.pending.size(), 1u) << "only the hum is left in the pool";
}

TEST_F(volcano_sound_test, the_lava_flow_is_heard_in_the_lava_at_the_effect_volume)
{
    volcano_state& volcano = add(0, 1000.0f);
    volcano.is_erupting = true;
    volcano.eruption_anim_next = 0.05f;

    args.listener = {20.0, 0.0, 0.0};
    volcanoes.update(args);
    EXPECT_EQ(volcanoes.ambience_level, 1.0f);
    ASSERT_TRUE(volcanoes.ambience_sound.holds_sound());
    EXPECT_EQ(name_of(volcanoes.ambience_sound), "slot_133");
    EXPECT_EQ(volcanoes.ambience_sound.get()->gain, 0.5f) << "level 1 at half the effect volume";
    EXPECT_DOUBLE_EQ(volcanoes.ambience_sound.get()->position[0], 20.0) << "it follows the listener";

    args.sound_volume = 0.0f;
    // The flow is muted but keeps its sound: the handle must still resolve, or the next line would
    // dereference null.
    volcanoes.update(args);
    EXPECT_EQ(volcanoes.ambience_sound.get()->gain, 0.0f) << "effects at volume 0";

    // Half way up to 50 m above the surface ((5 + 100) x 0.25 - 10 = 16.25 m): influence 0.5,
    // level 0.25.
    args.sound_volume = 0.5f;
    args.listener = {20.0, 41.25, 0.0};
    // With influence 0.5 the level is its square, 0.5 x 0.5 = 0.25, and the gain 0.25 x 0.5 =
    // 0.125.
    volcanoes.update(args);
    EXPECT_NEAR(volcanoes.ambience_level, 0.25f, 1e-3f);
    EXPECT_NEAR(volcanoes.ambience_sound.get()->gain, 0.125f, 1e-3f);

    args.listener = {5000.0, 0.0, 0.0};
    volcanoes.update(args);
    EXPECT_EQ(volcanoes.ambience_level, 0.0f);
    EXPECT_FALSE(volcanoes.ambience_sound.holds_sound()) << "out of the lava the flow stops";
}

TEST_F(volcano_sound_test, a_volcano_moved_over_another_lets_the_old_go_and_keeps_the_new)
{
    // Local to the test, so it goes before the fixture's volcanoes do; by the end no state may
    // still hold one of its textures.
    c_resource_manager_deferred textures;
    volcano_state& target = add(2, 800.0f);
    volcano_state& moved = add(4, 800.0f);
    volcanoes.update(args);
    ASSERT_EQ(audio.pool.pending.size(), 2u);
    textures.create_object_geometry(target.heightmap_texture);
    textures.create_object_geometry(moved.heightmap_texture);
    const c_audio_positional_sound* hum = moved.ambient_sound.get();
    const c_resource_object_base* texture = moved.heightmap_texture.object;
    moved.is_erupting = true;
    moved.eruption_anim_next = 0.25f;
    moved.ejecta_countdown = 9;
    moved.heightmap_bytes = {1, 2, 3};
    // Every saved value, to tell that a move carries them all.
    const auto saved_form = [](volcano_state& state) {
        mm_document doc(mm_document_xml, 1);
        doc.serialise_child_with(doc.archive, "volcano", false,
                                 [&](mm_document& d, mm_xml_node* n) { state.serialise(d, n); });
        return xml_of(doc);
    };
    // Taken before the move, because the source state is emptied by it.
    const std::string form = saved_form(moved);
    uint32_t queued = textures.queued_count();

    target = std::move(moved);
    EXPECT_EQ(textures.queued_count() - queued, 1u) << "the old heightmap is given back";
    EXPECT_EQ(audio.pool.pending.size(), 1u) << "the old hum leaves the pool";
    EXPECT_EQ(saved_form(target), form);
    EXPECT_EQ(target.ejecta_countdown, 9u);
    EXPECT_EQ(target.heightmap_bytes.size(), 3u);
    EXPECT_EQ(target.ambient_sound.get(), hum);
    EXPECT_EQ(target.heightmap_texture.object, texture);
    // The source must end up empty, or its destruction would release the texture and hum that the
    // target now owns.
    EXPECT_TRUE(moved.heightmap_texture.empty());
    EXPECT_FALSE(moved.ambient_sound.holds_sound());

    // Moved on again, as a list moves what it holds: the state left behind takes nothing with it.
    queued = textures.queued_count();
    {
        // Element 0 is the target of the move above. Clearing the list then destroys two emptied
        // states, which must queue no release; only the end of carried's scope gives the texture
        // and the hum back.
        volcano_state carried(std::move(volcanoes.states.get(0)));
        volcanoes.states.clear();
        EXPECT_EQ(textures.queued_count(), queued);
        EXPECT_EQ(audio.pool.pending.size(), 1u);
        EXPECT_EQ(saved_form(carried), form);
        EXPECT_EQ(carried.heightmap_texture.object, texture);
        EXPECT_EQ(carried.ambient_sound.get(), hum);
    }
    EXPECT_EQ(textures.queued_count() - queued, 1u);
    EXPECT_TRUE(audio.pool.pending.empty());
}
