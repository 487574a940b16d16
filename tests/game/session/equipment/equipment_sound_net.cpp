/*
 * Sends equipment sound events through the game state's event routing and checks which of the
 * character's two sound instances reacts and whether the world gains a sound source. SetUp points
 * the flashlight's entry in the shared item table at a definition owned by the fixture, with one
 * looping and one single sound. TearDown must undo this, because the table, the character and the
 * world outlive the fixture. Each test reads the instance states directly after the calls.
 */
#include "engine/audio/looped_sound_instance.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/equipment/equipment_sounds.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include "support/session_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The sound of the item the player's character holds, on the start island: a looping sound
// follows its flag, a one-shot is heard by the world, and a peer's bad numbers play nothing.

namespace
{

constexpr uint32_t equipment_sound_item = c_item_data::item_equipment_flashlight;

class equipment_sound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        auto* record = static_cast<dynamic_object_data*>(session->journey->player_peer->character);
        ASSERT_NE(record, nullptr);
        character_id = record->id;
        c_scene_object* live = session->world().dynamic_objects.find_live_object(character_id);
        character = live != nullptr ? live->as_character() : nullptr;
        ASSERT_NE(character, nullptr);

        c_sfx_definition* hum = item.sfx_definitions.emplace_back();
        hum->name = mm_string("hum");
        // The loop file on the layer is what sets "hum" apart from "click", whose layer has none
        // and which plays as a one-shot.
        hum->layers.emplace_back()->loop_sound.file_name = mm_string("audio/hum_loop.wav");
        c_sfx_definition* click = item.sfx_definitions.emplace_back();
        click->name = mm_string("click");
        click->range_outer = 20.0f;
        click->layers.emplace_back();
        // Kept before the entry is replaced, since the pointer written next refers to a fixture
        // member that dies with the test.
        kept_definition = c_item_data::get(equipment_sound_item).storage_definition;
        c_item_data::get(equipment_sound_item).storage_definition = &item;
        kept_sources = session->world().sources.sound_sources.size();
    }

    void TearDown() override
    {
        c_item_data::get(equipment_sound_item).storage_definition = kept_definition;
        // The instances hold pointers into item's sound definitions, so they are unbound here,
        // while item still exists.
        for (looped_sound_instance& sound : character->voice_sounds)
            sound.unbind();
        auto& sources = session->world().sources.sound_sources;
        // New sources are added at the back, so popping down to the kept count removes this test's
        // own and leaves the older ones.
        while (sources.size() > kept_sources)
            sources.pop_back();
    }

    void play(const char* name, bool start, float volume, float pitch, uint32_t type = equipment_sound_item)
    {
        c_server_to_client_event_list list;
        auto* event = new c_server_to_client_event_play_equipment_sfx();
        event->character_id = character_id;
        event->item_type = type;
        event->sound_name = mm_string(name);
        event->is_start = start;
        event->volume_factor = volume;
        event->pitch_factor = pitch;
        list.push(event);
        server_event_applier_context context;
        context.logic_to_game = &logic_to_game;
        c_game_state_logic logic(&session->world());
        // Expects true for bad input too: an event that plays nothing still counts as handled by
        // the routing.
        EXPECT_TRUE(logic.apply_routed_event(*event, context));
    }

    const looped_sound_instance& loop() const { return character->voice_sounds[equipment_loop_sound]; }
    const looped_sound_instance& one_shot() const { return character->voice_sounds[equipment_one_shot_sound]; }
    uint32_t new_sources() const { return session->world().sources.sound_sources.size() - kept_sources; }

    test_session_world* session = nullptr;
    c_scene_object_character* character = nullptr;
    uint32_t character_id = 0;
    component_definition item;
    const component_definition* kept_definition = nullptr;
    uint32_t kept_sources = 0;
    c_event_logic_to_game_queue logic_to_game;
};

} // namespace

TEST_F(equipment_sound, a_loop_follows_its_flag_and_a_one_shot_is_heard)
{
    play("hum", true, 1.0f, 1.0f);
    EXPECT_EQ(loop().definition, &item.sfx_definitions.get(0));
    EXPECT_EQ(loop().state, looped_state_start);
    // Stopping takes two events here. The first moves the loop from start to end, and the second,
    // arriving while it is ending, moves it to idle.
    play("hum", false, 1.0f, 1.0f);
    EXPECT_EQ(loop().state, looped_state_end);
    play("hum", false, 1.0f, 1.0f);
    EXPECT_EQ(loop().state, looped_state_idle);
    EXPECT_EQ(new_sources(), 0u) << "a loop is not a heard one-shot";

    play("click", true, 0.5f, 1.0f);
    EXPECT_EQ(one_shot().definition, &item.sfx_definitions.get(1));
    EXPECT_EQ(one_shot().state, looped_state_start);
    ASSERT_EQ(new_sources(), 1u);
    // The radius is the outer range scaled by the event's volume: 20 * 0.5 = 10.
    EXPECT_FLOAT_EQ(session->world().sources.sound_sources.back()->radius, 10.0f);
    EXPECT_EQ(loop().state, looped_state_idle) << "the one-shot has its own instance";
}

TEST_F(equipment_sound, bad_numbers_unknown_items_and_unknown_sounds_play_nothing)
{
    // NaN compares false with every number, so a test such as volume < 0 does not catch it. That
    // is why it has rows of its own for both volume and pitch.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row spoils one value of a call that would otherwise play, so a failing row points to
    // the check concerned. The last two rows keep good numbers and name an unknown item type and a
    // sound missing from the definition.
    struct
    {
        const char* name;
        uint32_t type;
        float volume;
        float pitch;
    } cases[] = {
        {"click", equipment_sound_item, 1.0f, 0.0f},
        {"click", equipment_sound_item, 1.0f, -1.0f},
        {"click", equipment_sound_item, 1.0f, nan},
        {"click", equipment_sound_item, -0.5f, 1.0f},
        {"click", equipment_sound_item, nan, 1.0f},
        {"click", equipment_sound_item, std::numeric_limits<float>::infinity(), 1.0f},
        {"click", c_item_data::item_count, 1.0f, 1.0f},
        {"whirr", equipment_sound_item, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        play(c.name, true, c.volume, c.pitch, c.type);
        // The rows share one character with no reset between them, so a row that wrongly played
        // would also make the rows after it fail. The first failure is the one to look at.
        EXPECT_EQ(one_shot().state, looped_state_idle) << c.name << " " << c.volume << " " << c.pitch;
        EXPECT_EQ(one_shot().definition, nullptr);
    }
    EXPECT_EQ(new_sources(), 0u);
}
