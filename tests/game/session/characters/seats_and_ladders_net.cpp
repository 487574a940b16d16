/*
 * Seats characters and puts them on ladders through the session's own calls, then checks the
 * headgear, labels, view angles and script callbacks that follow. SetUp builds a vehicle with two
 * seats and a two-block ladder and labels one axis and one hotkey of the first seat. Sitting and
 * leaving add to the request queue and the events, so both are emptied between steps to tell their
 * effects apart. The label-joining function is also tested alone, on a seat outside the world.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "game/data/character_appearance.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_pilot_seat_labels.h"
#include "game/session/interaction/seat_control_labels.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "support/session_seated_world.h"

#include <gtest/gtest.h>

#include <string>

// The session's side of sitting down and climbing: the local player's seat headgear, sent
// to the host as its look, the seat's control labels, the look kept by some seats, and what
// the scripts hear, on real blocks beside the test boat.

namespace
{

constexpr mm_vec3_s32 seats_first_at{0, 0, 0};
constexpr mm_vec3_s32 seats_second_at{4, 0, 0};
constexpr mm_vec3_s32 seats_ladder_at{8, 0, 0};

class seats_and_ladders : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        if (HasFatalFailure())
            return;
        // Two seats let two characters sit at the same time; the second ladder block stands on top
        // of the first.
        ASSERT_NE(spawn_blocks({"seat"}, {{"seat", seats_first_at},
                                          {"seat", seats_second_at},
                                          {"ladder_small", seats_ladder_at},
                                          {"ladder_small", ladder_above(seats_ladder_at)}}),
                  nullptr);
        seat = block_at<c_scene_vehicle_component_seat>(*vehicle, seats_first_at);
        ASSERT_NE(seat, nullptr);
        seat->controls_for_write().axis_labels[1] = mm_string("Throttle");
        seat->controls_for_write().hotkey_labels[2] = mm_string("Horn");
    }

    // The hat override numbers of the looks sent to the host, in order; the requests go.
    std::vector<int32_t> sent_hats()
    {
        std::vector<int32_t> hats;
        for (uint32_t i = 0; i < requests().requests.size(); ++i)
        {
            const c_client_to_server_request* request = requests().requests.get(i);
            if (request->kind != c_client_to_server_request_leave_wardrobe::request_kind)
                continue;
            mm_document document(mm_document_binary, 0);
            EXPECT_TRUE(document.from_buffer(
                static_cast<const c_client_to_server_request_leave_wardrobe*>(request)->outfit));
            character_appearance look;
            look.serialise(document, nullptr);
            EXPECT_FALSE(document.failed());
            hats.push_back(look.hat_mesh_override);
        }
        requests().requests.clear();
        return hats;
    }

    // Points into the spawned vehicle and owns nothing; SetUp fills it in.
    c_scene_vehicle_component_seat* seat = nullptr;
};

} // namespace

TEST_F(seats_and_ladders, the_local_player_wears_the_seat_headgear_only_when_the_seat_has_its_mesh)
{
    // Hat 3 is sent to the host like the others although the player does not wear it, so the
    // number sent does not depend on the mesh being there.
    const struct
    {
        uint32_t hat;
        bool worn;
    } cases[] = {{12, true}, {11, true}, {3, false}};
    c_scene_object_character& player = live_character(0, 1.0, true);
    // SetUp labelled axis 1 and hotkey 2 and nothing else, so the second label is these two lines,
    // axis first.
    const std::string expected = std::string(seat->axis_hud_label(1, false).c_str()) + "\n" +
                                 seat->hotkey_hud_label(2, false).c_str();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hat);
        seat->hat_mesh = e_hat_mesh(c.hat);
        drain_events();
        ASSERT_TRUE(logic->session_sit_in_seat(&network(), player, *seat, &events));
        EXPECT_EQ(player.wears_seat_headgear, c.worn);
        EXPECT_EQ(sent_hats(), std::vector<int32_t>{int32_t(c.hat)});
        auto posted = drain_events();
        auto labels = of_kind<c_event_logic_to_game_update_pilot_seat_labels>(posted);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_TRUE(labels[0]->shown);
        EXPECT_STREQ(labels[0]->second_label.c_str(), expected.c_str());

        // Leaving undoes both effects: a look with hat 0 goes to the host, and the labels are
        // hidden with their texts emptied.
        logic->session_leave_seat(&network(), player, &events);
        EXPECT_FALSE(player.wears_seat_headgear);
        EXPECT_EQ(sent_hats(), std::vector<int32_t>{0});
        posted = drain_events();
        labels = of_kind<c_event_logic_to_game_update_pilot_seat_labels>(posted);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_FALSE(labels[0]->shown);
        EXPECT_EQ(labels[0]->first_label.length, 0u);
        EXPECT_EQ(labels[0]->second_label.length, 0u);
    }
}

TEST_F(seats_and_ladders, a_survivor_or_another_peers_player_sitting_sends_nothing)
{
    // With headgear on the survivor's seat, the silence comes from who sits there and not from a
    // bare seat.
    seat->hat_mesh = hat_mesh_pilot_mask;
    c_scene_object_character& survivor = live_character(1, 1.0);
    c_scene_object_character& remote_player = live_character(0, 2.0, false);
    c_scene_vehicle_component_seat* second = block_at<c_scene_vehicle_component_seat>(*vehicle, seats_second_at);
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), survivor, *seat, &events));
    ASSERT_TRUE(logic->session_sit_in_seat(&network(), remote_player, *second, &events));
    EXPECT_FALSE(survivor.wears_seat_headgear);
    EXPECT_EQ(requests().requests.size(), 0u);
    EXPECT_TRUE(drain_events().empty());
    logic->session_leave_seat(&network(), survivor, &events);
    logic->session_leave_seat(&network(), remote_player, &events);
    EXPECT_EQ(requests().requests.size(), 0u);
    EXPECT_TRUE(drain_events().empty());
}

TEST_F(seats_and_ladders, a_seat_that_keeps_the_look_turns_it_back_unless_an_emote_plays)
{
    c_scene_object_character& player = live_character(0, 1.0, true);
    // The deck's characters have no clips: the wave is an entry of the test's own.
    c_character_animator::state_entry wave;
    // A reference to the animator's slot, so that the local entry can be put in and the old one
    // restored. The restore has to happen before wave goes out of scope, or the animator would
    // keep a dangling pointer.
    c_character_animator::state_entry*& wave_slot = player.animator.slots[c_character_animator::slot_emote_wave];
    c_character_animator::state_entry* const kept_wave = wave_slot;
    wave_slot = &wave;
    // The seat's look of 0.25 and -0.5 replaces 1.0 and 0.4 in the first case alone. A playing
    // emote or a seat that does not keep the look leaves the player's view as it is.
    const struct
    {
        uint8_t keeps;
        bool emote;
        bool restored;
    } cases[] = {{1, false, true}, {1, true, false}, {0, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.keeps) * 10 + int(c.emote));
        seat->keeps_occupant_look = c.keeps;
        ASSERT_TRUE(logic->session_sit_in_seat(&network(), player, *seat, &events));
        // Written after sitting down, so that these are the values leaving finds.
        player.seat_look_yaw = 0.25f;
        player.seat_look_pitch = -0.5f;
        player.look_yaw = 1.0f;
        player.look_pitch = 0.4f;
        player.animator.override_entry = c.emote ? &wave : nullptr;
        logic->session_leave_seat(&network(), player, &events);
        EXPECT_EQ(player.look_yaw == 0.25f && player.look_pitch == -0.5f, c.restored);
        player.animator.override_entry = nullptr;
    }
    wave_slot = kept_wave;
}

TEST_F(seats_and_ladders, leaving_a_ladder_reports_the_vehicle_the_record_names_at_that_moment)
{
    c_scene_object_character& player = live_character(0, 1.0, true);
    auto* ladder = block_at<c_scene_vehicle_component_ladder>(*vehicle, seats_ladder_at);
    ASSERT_NE(ladder->ladder_record, nullptr);
    // Both hover targets are set beforehand, so finding them null afterwards shows that the attach
    // cleared them.
    logic->hovered_component = seat;
    logic->hovered_object = &player;
    logic->session_attach_to_ladder(player, ladder, nullptr, vehicle_id);
    ASSERT_NE(player.ladder, nullptr);
    EXPECT_EQ(logic->hovered_component, nullptr) << "a player's hands are on the ladder";
    EXPECT_EQ(logic->hovered_object, nullptr);
    // A player is reported twice, once as a player and once as a character, with the same vehicle.
    for (const char* name : {"onPlayerSit", "onCharacterSit"})
    {
        const auto sat = scripts.named(name);
        ASSERT_EQ(sat.size(), 1u) << name;
        EXPECT_EQ(sat[0].values[1], double(vehicle_id));
        EXPECT_TRUE(sat[0].text.empty());
    }

    // The record now names a vehicle other than the one attached to. Hearing 77 proves that
    // leaving reads the record instead of remembering the earlier id.
    player.owner_record->attach_state.vehicle_ladder.vehicle_id = 77;
    logic->session_leave_ladder(player, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(player.ladder, nullptr);
    for (const char* name : {"onPlayerUnsit", "onCharacterUnsit"})
    {
        const auto left = scripts.named(name);
        ASSERT_EQ(left.size(), 1u) << name;
        EXPECT_EQ(left[0].values[1], 77.0);
    }
}

TEST(seat_control_labels, the_labels_join_one_a_line_with_none_leading_and_say_whether_any_exist)
{
    c_scene_vehicle_component_seat seat;
    // The outputs start out filled, so a seat without labels has to overwrite them and not just
    // leave them alone.
    bool has = true;
    mm_string name("x");
    mm_string text("x");
    seat_control_labels(seat, false, has, name, text);
    EXPECT_FALSE(has);
    EXPECT_EQ(text.length, 0u);

    seat.controls_for_write().trigger_label = mm_string("Fire");
    // Hotkey 47 lies far behind the trigger with unlabelled hotkeys between, and these must add no
    // blank lines. The result is the trigger's line, one line break and the hotkey's line, with
    // and without a pad.
    seat.controls_for_write().hotkey_labels[47] = mm_string("Last");
    for (bool pad : {false, true})
    {
        SCOPED_TRACE(pad);
        seat_control_labels(seat, pad, has, name, text);
        EXPECT_TRUE(has);
        const std::string expected =
            std::string(seat.trigger_hud_label(pad).c_str()) + "\n" + seat.hotkey_hud_label(47, pad).c_str();
        EXPECT_STREQ(text.c_str(), expected.c_str());
    }
}
