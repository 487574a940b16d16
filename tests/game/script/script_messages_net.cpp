/*
 * Runs short Lua sources that send chat, map marks, popups, notifications and commands, and checks
 * what each player would receive. The session has the peers 0, 31 and 33; a call puts its events
 * into the current update of the peers it addresses, where the tests pick them out by type. Custom
 * commands go to the recording operators instead and leave no event. Events pile up within a test,
 * so later checks see what earlier calls sent.
 */
#include "support/script_session_players.h"
#include "support/vec_expect.h"

#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Operators whose custom commands are written down, as the script manager would hand them on.
class command_recording_operators : public c_script_operators
{
public:
    struct heard
    {
        std::string message;
        std::vector<std::string> pieces;
        uint16_t peer_id;
        bool is_admin;
        bool is_authorised;
    };
    std::vector<heard> commands;
    // Every command, also those past the first few kept.
    uint64_t command_count = 0;

    void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin,
                                    bool is_authorised) override
    {
        // The count goes up before the cut, so it covers every command while only the first 16 are
        // stored. An endless command loop therefore cannot grow the list without bound.
        if (++command_count > 16)
            return;
        heard one{message.c_str(), {}, peer_id, is_admin, is_authorised};
        // The pieces as the manager splits them for the scripts.
        mm_queue<mm_string> pieces;
        message.split(" ", pieces);
        for (const mm_string& piece : pieces)
            one.pieces.push_back(piece.c_str());
        commands.push_back(one);
    }
};

class script_messages : public testing::Test
{
protected:
    test_script_session_players<command_recording_operators> session;

    // Each call starts a new script, so Lua globals do not carry over from one run to the next;
    // what the calls did to the session does. The result is the last error, "" for none.
    std::string run(const std::string& source)
    {
        auto script = session.start(source);
        return test_addon_last_error(*script);
    }

    // Chat lines ("sender: text") each player received this tick, players in join order.
    std::vector<std::vector<std::string>> chat_lines()
    {
        std::vector<std::vector<std::string>> all;
        for (c_network_peer* peer : session.players)
        {
            std::vector<std::string> lines;
            for (auto* chat : test_events_of_kind<c_server_to_client_event_chat_message>(
                     peer->current_update->events.events))
                lines.push_back(std::string(chat->sender.c_str()) + ": " + chat->text.c_str());
            all.push_back(lines);
        }
        return all;
    }
};

} // namespace

TEST_F(script_messages, announce_addresses_one_player_or_all_and_ignores_other_counts)
{
    // 65535, -1 and a missing third argument all address everyone. Peer 7 does not exist, and one
    // or four arguments send nothing; none of these raises an error.
    EXPECT_EQ(run("server.announce('Harbour', 'to all', 65535)\n"
                  "server.announce('Harbour', 'default all')\n"
                  "server.announce('Harbour', 'to 31', 31)\n"
                  "server.announce('Harbour', 'to all again', -1)\n"
                  "server.announce('Harbour')\n"
                  "server.announce('Harbour', 'four', -1, 1)\n"
                  "server.announce('Harbour', 'nobody', 7)\n"),
              "");
    EXPECT_EQ(chat_lines(), (std::vector<std::vector<std::string>>{
                                {"Harbour: to all", "Harbour: default all", "Harbour: to all again"},
                                {"Harbour: to all", "Harbour: default all", "Harbour: to 31", "Harbour: to all again"},
                                {"Harbour: to all", "Harbour: default all", "Harbour: to all again"}}));
}

TEST_F(script_messages, without_application_data_nothing_is_sent_and_the_tutorial_readers_raise)
{
    auto script = test_addon_script("");
    script->api_context.operators = &session.operators;
    // With operators but no application data the three setters return quietly, and setTutorial
    // leaves the flag at 0. The two readers below raise an error in the same state.
    script->run(mm_string("server.announce('a', 'b')\n"
                          "server.notify(-1, 't', 'm', 1)\n"
                          "server.setTutorial(true)\n"));
    EXPECT_EQ(test_addon_last_error(*script), "");
    EXPECT_EQ(session.operators.tutorial_active, 0);
    for (c_network_peer* peer : session.players)
        EXPECT_TRUE(peer->current_update->events.events.empty());
    script->run(mm_string("server.getTutorial()"));
    EXPECT_EQ(test_addon_last_error(*script), " 1: app_data null");
    script->run(mm_string("server.getVideoTutorial(1, 2)"));
    EXPECT_EQ(test_addon_last_error(*script), " 1: app_data null");
}

TEST_F(script_messages, command_splits_at_every_blank_and_comes_from_every_peer_with_both_rights)
{
    // Only the call with exactly one argument is handed on; none and two are ignored without an
    // error.
    EXPECT_EQ(run("server.command('?rescue  now')\nserver.command()\nserver.command('a', 'b')"), "");
    ASSERT_EQ(session.operators.commands.size(), 1u);
    const auto& heard = session.operators.commands[0];
    EXPECT_EQ(heard.message, "?rescue  now");
    // The two blanks enclose an empty piece, so the message gives three pieces and not two.
    EXPECT_EQ(heard.pieces, (std::vector<std::string>{"?rescue", "", "now"}));
    EXPECT_EQ(heard.peer_id, 0xFFFF);
    EXPECT_TRUE(heard.is_admin);
    EXPECT_TRUE(heard.is_authorised);
    for (c_network_peer* peer : session.players)
        EXPECT_TRUE(peer->current_update->events.events.empty());
}

TEST_F(script_messages, map_ids_count_on_from_the_worlds_counter_across_scripts)
{
    // The counter is raised before it is returned, so 40 gives 41 to the first script and 42 to
    // the second.
    session.scene->playlist_scripts.script_ui_id_counter = 40;
    auto first = session.start("a = server.getMapID()");
    auto second = session.start("b = server.getMapID() t = math.type(b)");
    EXPECT_EQ(test_addon_global(*first, "a"), "41");
    EXPECT_EQ(test_addon_global(*second, "b"), "42");
    EXPECT_EQ(test_addon_global(*second, "t"), "integer");
    EXPECT_EQ(run("server.getMapID(1)"), " 1: Wrong number of args");
}

TEST_F(script_messages, map_objects_stand_at_fifty_metres_with_their_colour_read_component_by_component)
{
    // The arguments are peer, ui id, position type, marker type, x, z, parent x, parent z, vehicle
    // id, object id, label, radius, hover label and then r, g, b, a. A script gives no height; 50
    // is filled in for both the position and the parent offset.
    EXPECT_EQ(run("server.addMapObject(31, 7, 1, 16, 10.25, -20.5, 1, 2, 900, 901, 'boat', 30, 'hover', "
                  "300, nil, -5, 128)\n"
                  "server.addMapObject(31, 8, 0, 1, 1, 2, 0, 0, 0, 0, 'plain', 5, '')"),
              "");
    EXPECT_TRUE(session.events_of(0).empty());
    auto objects = test_events_of_kind<c_server_to_client_event_add_map_object>(session.events_of(31));
    ASSERT_EQ(objects.size(), 2u);
    const auto* marked = objects[0];
    EXPECT_EQ(marked->position_type, 1u);
    EXPECT_EQ(marked->marker_type, 16u);
    expect_near(marked->position, {10.25, 50.0, -20.5});
    expect_near(marked->parent_offset, {1.0, 50.0, 2.0});
    EXPECT_EQ(marked->vehicle_id, 900u);
    EXPECT_EQ(marked->object_id, 901u);
    EXPECT_STREQ(marked->label.c_str(), "boat");
    EXPECT_STREQ(marked->hover_label.c_str(), "hover");
    EXPECT_EQ(marked->radius, 30.0f);
    EXPECT_EQ(marked->ui_id, 7u);
    // r 300 and b -5 are full; g nil keeps the default 0.
    EXPECT_EQ(marked->color, 255u | 0u << 8 | 255u << 16 | 128u << 24);
    // Without any colour arguments the default is red 220 with full alpha, 0xFF0000DC.
    EXPECT_EQ(objects[1]->color, 220u | 255u << 24);

    // Thirteen arguments and all seventeen are accepted; fourteen, with red alone, raise an error.
    EXPECT_EQ(run("server.addMapObject(31, 8, 0, 1, 1, 2, 0, 0, 0, 0, 'plain', 5, '', 1)"),
              " 1: Wrong number of args");
}

TEST_F(script_messages, map_lines_labels_and_removals)
{
    // Of each matrix only the x and z of its translation count: the heights 9 and 4 come out as 0.
    EXPECT_EQ(run("server.addMapLine(-1, 3, matrix.translation(5, 9, 6), matrix.translation(-1, 4, 2), 2.5, "
                  "10, 20, 30, nil)\n"
                  "server.addMapLine(33, 4, matrix.translation(0, 0, 0), matrix.translation(1, 1, 1), 1)\n"
                  "server.addMapLabel(33, 5, 8, 12, 100.5, 200.25)\n"
                  "server.removeMapID(-1, 3)"),
              "");
    auto lines = test_events_of_kind<c_server_to_client_event_add_map_line>(session.events_of(33));
    ASSERT_EQ(lines.size(), 2u);
    expect_near(lines[0]->start, {5.0, 0.0, 6.0});
    expect_near(lines[0]->end, {-1.0, 0.0, 2.0});
    EXPECT_EQ(lines[0]->width, 2.5f);
    // An alpha passed as nil leaves the top byte 0, giving 0x001E140A. The second line passes no
    // colour at all and gets the default with alpha 255.
    EXPECT_EQ(lines[0]->color, 10u | 20u << 8 | 30u << 16);
    EXPECT_EQ(lines[1]->color, 220u | 255u << 24);
    auto labels = test_events_of_kind<c_server_to_client_event_set_map_label>(session.events_of(33));
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(labels[0]->labels.size(), 1u);
    // The label's text was passed as the number 12 and is read as a string.
    EXPECT_STREQ(labels[0]->labels.get(0).name.c_str(), "12");
    expect_near(labels[0]->labels.get(0).position, {100.5, 50.0, 200.25});
    EXPECT_EQ(labels[0]->labels.get(0).label_type, 8u);

    // Each player gets the four removals after what it had, in this order.
    for (uint16_t peer_id : {uint16_t(0), uint16_t(31), uint16_t(33)})
    {
        // The players hold different numbers of events, 5 for peers 0 and 31 and 7 for peer 33, so
        // the removals are counted from the end. One removeMapID sends four events because the id
        // alone does not tell which kind of mark it belongs to.
        auto& events = session.events_of(peer_id);
        const uint32_t n = events.size();
        ASSERT_GE(n, 4u);
        EXPECT_NE(dynamic_cast<c_server_to_client_event_remove_map_object*>(events.get(n - 4)), nullptr);
        EXPECT_NE(dynamic_cast<c_server_to_client_event_remove_map_label*>(events.get(n - 3)), nullptr);
        EXPECT_NE(dynamic_cast<c_server_to_client_event_remove_popup*>(events.get(n - 2)), nullptr);
        auto* last = dynamic_cast<c_server_to_client_event_remove_map_line*>(events.get(n - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->ui_id, 3u);
    }
    EXPECT_EQ(run("server.addMapLine(-1, 3, matrix.identity(), matrix.identity(), 1, 0)"), " 1: Wrong number of args");
}

TEST_F(script_messages, popups_in_the_world_and_on_the_screen)
{
    // The zero after the three coordinates goes into the fourth slot of place, and 77 is the
    // vehicle id. No object id is given, so it stays 0.
    EXPECT_EQ(run("server.setPopup(0, 9, 'p', true, 'over there', 1, 2, 3, 0, 77)\n"
                  "server.setPopupScreen(0, 10, 's', false, 'corner', 0.5, -0.5)"),
              "");
    auto popups = test_events_of_kind<c_server_to_client_event_set_popup>(session.events_of(0));
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_TRUE(popups[0]->in_world);
    EXPECT_TRUE(popups[0]->is_show);
    EXPECT_EQ(popups[0]->vehicle_id, 77u);
    EXPECT_EQ(popups[0]->object_id, 0u);
    EXPECT_EQ(std::vector<float>(popups[0]->place, popups[0]->place + 4), (std::vector<float>{1, 2, 3, 0}));
    EXPECT_FALSE(popups[1]->in_world);
    EXPECT_FALSE(popups[1]->is_show);
    EXPECT_STREQ(popups[1]->text.c_str(), "corner");
    // A screen popup uses slots 0 and 2 for its two coordinates; slots 1 and 3 stay 0.
    EXPECT_EQ(std::vector<float>(popups[1]->place, popups[1]->place + 4), (std::vector<float>{0.5f, 0, -0.5f, 0}));
    EXPECT_EQ(popups[1]->ui_id, 10u);
    EXPECT_EQ(run("server.setPopup(0, 9, 'p', true, 'x', 1, 2, 3)"), " 1: Wrong number of args");
}

TEST_F(script_messages, notifications_and_the_audio_mood_reach_the_addressed_player)
{
    EXPECT_EQ(run("server.notify(33, 'Rescue', 'A survivor is adrift', 0)\n"
                  "server.setAudioMood(2.9, 3)\n"
                  "server.setAudioMood(31.5, 4)"),
              "");
    auto notices = test_events_of_kind<c_server_to_client_event_add_hud_notification>(session.events_of(33));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0]->title.c_str(), "Rescue");
    EXPECT_STREQ(notices[0]->text.c_str(), "A survivor is adrift");
    EXPECT_TRUE(session.events_of(0).empty());
    // 2.9 is peer 2, whom nobody is; 31.5 is peer 31.
    auto moods = test_events_of_kind<c_server_to_client_event_set_audio_mood>(session.events_of(31));
    ASSERT_EQ(moods.size(), 1u);
    EXPECT_EQ(moods[0]->mood, 4u);
    EXPECT_TRUE(test_events_of_kind<c_server_to_client_event_set_audio_mood>(session.events_of(33)).empty());
}

TEST_F(script_messages, peer_two_receives_a_mood_sent_to_two_point_nine)
{
    session.add_player(2, 0x0110000100003102ull);
    session.open_updates();
    // The fraction is cut off, not rounded: 2.9 reaches peer 2, the one added above.
    EXPECT_EQ(run("server.setAudioMood(2.9, 3)"), "");
    auto moods = test_events_of_kind<c_server_to_client_event_set_audio_mood>(session.events_of(2));
    ASSERT_EQ(moods.size(), 1u);
    EXPECT_EQ(moods[0]->mood, 3u);
}

TEST_F(script_messages, the_tutorial_flag_is_shared_by_every_script)
{
    auto setter = session.start("");
    auto reader = session.start("");
    // Lua's own truth rule applies: 0 counts as true and nil as false. The expected values
    // alternate, so each case has to change the flag the one before it left.
    const std::pair<const char*, const char*> cases[] = {
        {"server.setTutorial(0)", "true"}, {"server.setTutorial(nil)", "false"}, {"server.setTutorial(true)", "true"},
        {"server.setTutorial(false)", "false"}};
    for (const auto& [set, expected] : cases)
    {
        SCOPED_TRACE(set);
        setter->run(mm_string(set));
        reader->run(mm_string("on = server.getTutorial(1, 2, 3)"));
        EXPECT_EQ(test_addon_global(*reader, "on"), expected);
    }
    // The video tutorial answer comes from the application's persistent settings, not from the
    // tutorial flag, which the last case left false.
    session.application.persistent.video_tutorials = true;
    reader->run(mm_string("seen = server.getVideoTutorial()"));
    EXPECT_EQ(test_addon_global(*reader, "seen"), "true");
}

TEST_F(script_messages, a_command_loop_is_stopped_by_the_time_limit)
{
    // Each pass of the loop calls into the host, so the time limit has to stop a script that keeps
    // leaving Lua as well.
    auto script = session.start("function onTick() while true do server.command('x') end end");
    script->on_tick(session.application.network, mm_string("loop"), 1);
    EXPECT_EQ(script->state, playlist_script_tick_failed);
    EXPECT_NE(test_addon_last_error(*script).find("time limit exceeded"), std::string::npos);
    // Shows that the loop really ran until it was stopped, and did not fail on an early call.
    EXPECT_GT(session.operators.command_count, 1000u);
}
