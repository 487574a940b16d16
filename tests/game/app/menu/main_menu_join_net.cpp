/*
 * Tests how the main menu joins a network game, with a real network layer on both sides and the
 * host's part played by hand. A test issues a numbered menu command, waits until the handshake
 * lies in the host's received messages, queues an answer for that peer and checks the menu's view,
 * connection state and settings. The menu moves through step(), which takes in the host's events
 * and then runs one menu step. The network threads run in real time beside it, so the helpers wait
 * for conditions and not for a fixed number of steps.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_p2p_relay.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"

#include "support/net_session.h"
#include "support/p2p_users.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{

// This program's peer-to-peer users (test peer ids 69 and 71).
constexpr uint64_t joining_user = 69;
constexpr uint64_t scripted_host_user = 71;

using join_views = c_ui_main_menu_interface;

// The main menu with no window (its GPU work queued and never run) joining a scripted host:
// a second network layer in the test, whose answers the test writes message by message.
// Both network threads run; the test delivers the users' callbacks and runs the menu's
// fixed steps itself.
class main_menu_join : public ::testing::Test
{
protected:
    // The folders are made before anything can write to them, and the peer-to-peer user is set
    // before the network starts, since connections go through it. The host is started as a server
    // but gets no game logic: its received messages stay in the peer's list until
    // wait_for_handshake() takes them out.
    void SetUp() override
    {
        std::filesystem::create_directories(root.file("user"));
        std::filesystem::create_directories(root.file("temp"));
        platform.audio.init();
        ASSERT_TRUE(steam_api_init());
        // This thread runs the platform's callbacks, as the menus' thread does: a handshake
        // is built without waiting for its ticket.
        steam_api_run_callbacks();
        data.network.set_p2p(&users.add(joining_user));
        data.network.start_network();
        host.start_network();
        host.start_server();
        data.persistent.reset_to_defaults();
        localisation_register_builtin_texts(platform.file_system);
        localisation_reset_to_builtin(platform.file_system);
        // Each test starts as the menu does after a game whose connection was lost.
        data.leave_game = true;
        menu->activate(platform, data);
        menu->load(platform, data);
        // Puts the menu straight into its shown phase, so no test has to step through a fade-in
        // first, and the fade_out that the welcome test looks for comes from the welcome.
        menu->fade_phase = c_application_state_menu::fade_shown;
    }

    // Unloads the menu while its network and platform still exist, and disconnects both sides
    // before shutting either down. The settings, the relaying and the two session flags live
    // outside the fixture; left as a test set them, they would carry over into the next test of
    // the same process.
    void TearDown() override
    {
        menu->unload(platform, data);
        data.network.disconnect();
        host.disconnect();
        data.network.shutdown();
        host.shutdown();
        menu.reset();
        game_settings_get().reset(true);
        steam_allow_p2p_packet_relay(true);
        network_set_is_server(false);
        network_set_session_is_open(false);
        steam_api_shutdown();
        platform.audio.shutdown();
    }

    // One fixed step of the menu and the frame's queued work, with the host's transport
    // events taken in first.
    void step()
    {
        // Callbacks and host events come before the menu's step, so a condition checked after
        // step() sees host records that already include what had arrived when the step began.
        users.run_callbacks();
        mm_network_host_event* event = nullptr;
        while (host.host && host.host.pop_event(event))
            host.handle_server_event(*event);
        delete event;
        // As the host's server tick does: a connection that closed loses its record.
        for (uint16_t gone : host.peers_to_drop)
            host.remove_peer(gone);
        // Emptied once handled, or each later step would try to remove the same ids again.
        host.peers_to_drop.clear();
        host.collect_closed();
        menu->update_fixed(platform, data);
        menu->update(platform, data);
    }

    // Steps until `done` holds, for at most ten seconds.
    template <class Done>
    bool step_until(Done done)
    {
        // The limit is wall-clock time, because the network threads do not keep pace with the
        // steps. The condition is tested before the first step, so one that already holds costs no
        // step. On a timeout the result is false and the caller decides how to fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            step();
            // Gives the network threads time to deliver; without the pause the loop would run
            // through many menu steps for each datagram.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The host's record of the joining connection that sent the newest handshake; the
    // handshake is taken out of its received messages.
    c_network_peer* wait_for_handshake(mm_string* password = nullptr)
    {
        // Looks through all peers, as the record of an earlier connection may still be listed
        // beside the new one. A later match overwrites an earlier one, so with several handshakes
        // waiting the last in list order decides both the peer and the password.
        c_network_peer* found = nullptr;
        const bool arrived = step_until([&] {
            for (c_network_peer* peer : host.peers)
            {
                for (c_network_message* message : peer->incoming.messages)
                {
                    if (auto* handshake = dynamic_cast<c_network_message_client_to_server_handshake*>(message))
                    {
                        if (password != nullptr)
                            *password = handshake->password;
                        found = peer;
                    }
                }
            }
            return found != nullptr;
        });
        if (!arrived)
            return nullptr;
        // Drops all waiting messages of this peer, not just the handshake. The next call then
        // cannot find the old one again, and a test can take an empty list as proof that no second
        // handshake came.
        found->incoming.messages.clear();
        return found;
    }

    // Sends the host's `answer` to `peer` and steps until the joining side has read it.
    void answer(c_network_peer& peer, c_network_message* message)
    {
        // Read before the flush, so that the answer's bytes cannot be counted in it already; any
        // later change ends the wait. The outgoing list takes over the message, so callers pass a
        // fresh one each time and never delete it. A failed ASSERT_TRUE leaves this helper only,
        // not the test that called it.
        const uint32_t read_before = data.network.bytes_received;
        peer.outgoing_batched.messages.push_back_owned(message);
        host.flush_peers();
        ASSERT_TRUE(step_until([&] { return data.network.bytes_received != read_before; }));
    }

    // The version is the one the host claims to run. It appears in the text for reason 2: with
    // "v1.8.4" the menu writes "server version: v1.8.4" beside its own v1.8.5. The result is meant
    // for answer(), which hands it on to the peer's list.
    static c_network_message* refusal(uint32_t reason, const char* host_version = "v1.8.5")
    {
        auto* message = new c_network_message_server_to_client_fail_handshake();
        message->reason = reason;
        message->host_version = mm_string(host_version);
        return message;
    }

    // Leaves the session and steps until its connection has closed: a closing connection
    // still reads the datagrams from the host and drops those of the next one.
    void leave_session()
    {
        // Also used after a refusal that has already ended the session: client is false by then,
        // but the handle may still be closing, and the next join has to wait for that.
        data.network.disconnect();
        ASSERT_TRUE(step_until([&] { return data.network.client_handles.empty(); }));
    }

    // Joins the scripted host from the "Internet" list and returns the host's record of
    // the connection once its handshake arrived.
    c_network_peer* join_from_internet_list()
    {
        // Command 15 reads this id, so it has to be set first; with 0 the command does nothing.
        // The result is null when no handshake came in time, so callers check it before use.
        ui_interface().multiplayer_view->internet_selected_id = scripted_host_user;
        command(15);
        return wait_for_handshake();
    }

    void command(uint32_t code) { menu->handle_ui_command(platform, data, code); }
    c_ui_main_menu_interface& ui_interface() { return *menu->interface; }
    c_ui_main_menu_multiplayer_joining_view& joining() { return *ui_interface().joining_view; }
    c_ui_main_menu_multiplayer_password_view& password_view() { return *ui_interface().password_view; }

    // Members are built in this order and destroyed in reverse. The folder comes first because two
    // of the variables point into it, and the variables come before platform and data so that they
    // are set when those are constructed. The users come before data and host, whose network
    // layers are given pointers to them, and so outlive both.
    test_temp_folder root;
    test_p2p_users users;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", root.file("user")};
    test_scoped_env temp_env{"TMPDIR", root.file("temp")};
    test_scoped_env steam_id_env{"TIDEHOLLOW_STEAM_ID", std::to_string(joining_user)};
    mm_platform platform;
    c_application_data data;
    mm_network_api host{&users.add(scripted_host_user)};
    std::unique_ptr<c_application_state_menu> menu = std::make_unique<c_application_state_menu>();
};

constexpr mm_color8 join_red{220, 0, 0, 255};

bool same_colour(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

TEST_F(main_menu_join, refusals_end_the_join_with_their_text_and_unknown_reasons_change_nothing)
{
    // A text marks a reason that ends the join; null marks 7 and 10, which the menu ignores.
    // Reasons 0 and 1 are not listed because they lead to the password view, which the next test
    // covers.
    const struct
    {
        uint32_t reason;
        const char* text;
    } rows[] = {
        {2, "Incompatible game version v1.8.5 (server version: v1.8.4)"},
        {3, "Server is full"},
        {4, "Server is not open to multiplayer"},
        {5, "You are not whitelisted on this server"},
        {6, "You are banned from this server"},
        {8, "Server already has your account connected - please retry"},
        {9, "You were disconnected due to steam failing to authorize. Please restart Steam."},
        {7, nullptr},
        {10, nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.reason);
        c_network_peer* peer = join_from_internet_list();
        ASSERT_NE(peer, nullptr);
        step();
        EXPECT_EQ(joining().status->text, mm_string("Waiting for server..."));
        EXPECT_FALSE(joining().cancel_button->enabled);

        // Each row sends v1.8.4, but only the text for reason 2 contains it, so the other rows
        // also check that the version stays out of their messages.
        answer(*peer, refusal(row.reason, "v1.8.4"));
        EXPECT_EQ(ui_interface().current_view, join_views::view_joining);
        // After an ignored reason the menu goes on as if still joining, with cancelling disabled,
        // so the session has to be left by hand before the next row can join.
        if (row.text == nullptr)
        {
            EXPECT_TRUE(data.network.client) << "still connected";
            EXPECT_NE(data.network.local_peer, nullptr);
            EXPECT_EQ(data.network.connection_state, uint32_t(network_connection_running));
            EXPECT_EQ(joining().status->text, mm_string("Joining game..."));
            EXPECT_FALSE(joining().cancel_button->enabled);
            leave_session();
            continue;
        }
        EXPECT_FALSE(data.network.client) << "the session is left";
        EXPECT_EQ(data.network.connection_state, uint32_t(network_connection_failed));
        EXPECT_EQ(joining().status->text, mm_string("Error connecting to server: ").concat_c_string(row.text));
        EXPECT_TRUE(same_colour(joining().status->color, join_red));
        EXPECT_TRUE(joining().cancel_button->enabled);
        leave_session();
    }
}

// Goes through two refusals within one session. Reason 0 opens the password view without a
// message, reason 1 opens it again with "Invalid password". Neither ends the session, so the typed
// password can go out in a second handshake.
TEST_F(main_menu_join, a_password_is_asked_for_refused_locally_when_empty_and_sent_again_when_typed)
{
    // A password kept from hosting a game does not go to another player's server.
    data.network.password = mm_string("hosted");
    ui_interface().multiplayer_view->internet_selected_id = scripted_host_user;
    command(15);
    mm_string first;
    c_network_peer* peer = wait_for_handshake(&first);
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(first.empty());
    answer(*peer, refusal(0));
    EXPECT_EQ(ui_interface().current_view, join_views::view_password);
    EXPECT_TRUE(password_view().message.empty());

    // Taken once the refusal has been read, so it covers just the empty try: a handshake sent by
    // command 16 or by the step after it would raise the count.
    const uint32_t sent_before = data.network.bytes_sent;
    command(16);
    EXPECT_EQ(password_view().message, mm_string("Invalid password"));
    EXPECT_TRUE(same_colour(password_view().message_colour, join_red));
    EXPECT_EQ(ui_interface().current_view, join_views::view_password);
    step();
    EXPECT_EQ(data.network.bytes_sent, sent_before) << "nothing goes to the server";

    password_view().password = mm_string("pw");
    command(16);
    EXPECT_EQ(ui_interface().current_view, join_views::view_joining);
    mm_string sent;
    peer = wait_for_handshake(&sent);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(sent, mm_string("pw"));
    // The wait above emptied the peer's list, so a handshake repeated by this further step would
    // show up in it.
    step();
    EXPECT_TRUE(peer->incoming.messages.empty()) << "one handshake";

    answer(*peer, refusal(1));
    EXPECT_EQ(ui_interface().current_view, join_views::view_password);
    EXPECT_EQ(password_view().message, mm_string("Invalid password"));
    EXPECT_TRUE(same_colour(password_view().message_colour, join_red));
    EXPECT_TRUE(data.network.client) << "the server waits for the next try";
}

TEST_F(main_menu_join, the_welcome_takes_the_hosts_settings_and_fades_into_the_game_once)
{
    // These rules travel inside the welcome as a blob. The program's own settings are reset before
    // the join, so the values read back afterwards have come through the message.
    game_settings host_rules;
    host_rules.reset(false);
    host_rules.difficulty_settings.rogue_mode = true;
    host_rules.season_flags = 2;
    host_rules.game_mode_settings.day_night_length = 30;
    // Builds a new message on each call, because answer() gives each one away.
    const auto welcome = [&host_rules] {
        auto* message = new c_network_message_server_to_client_handshake();
        message->world_seed = 4242;
        message->peer_id = 5;
        message->player_limit = 6;
        join_settings_blob_write(host_rules, message->game_settings);
        return message;
    };
    // Filled in so that the later check for an empty name proves that the join cleared it.
    data.custom_game.save_name = mm_string("kept");
    game_settings_get().reset(false);

    c_network_peer* peer = join_from_internet_list();
    ASSERT_NE(peer, nullptr);
    answer(*peer, welcome());
    EXPECT_EQ(data.network.own_peer_id, 5u);
    ASSERT_NE(data.network.local_peer, nullptr);
    EXPECT_EQ(data.network.local_peer->state, uint32_t(network_peer_state_joined));
    EXPECT_TRUE(data.custom_game.save_name.empty());
    EXPECT_EQ(data.custom_game.world_seed, 4242u);
    EXPECT_EQ(data.network.player_limit, 6u);
    const game_settings& taken = game_settings_get();
    EXPECT_TRUE(taken.difficulty_settings.rogue_mode);
    EXPECT_EQ(taken.season_flags, 2u);
    EXPECT_EQ(taken.game_mode_settings.day_night_length, 30u);
    ASSERT_EQ(menu->fade_phase, c_application_state_menu::fade_out);
    EXPECT_EQ(menu->fade_step, 1u) << "the welcome's own step fades too";

    // A second welcome during the fade does not start it again.
    const uint32_t fade_before = menu->fade_step;
    answer(*peer, welcome());
    EXPECT_GT(menu->fade_step, fade_before);
    // Each step since the first welcome's has faded by one.
    uint32_t steps_after_welcome = menu->fade_step - 1;

    // The bound of 200 ends the loop if no state is ever requested, so the test fails instead of
    // hanging.
    while (data.requested_state_kind == application_state_none && steps_after_welcome < 200)
    {
        step();
        ++steps_after_welcome;
    }
    EXPECT_EQ(data.requested_state_kind, uint32_t(application_state_game));
    EXPECT_EQ(steps_after_welcome, 100u);
    EXPECT_FALSE(network_is_server());
    EXPECT_TRUE(network_session_is_open());
    EXPECT_TRUE(data.network.client) << "the game continues the session as a client";
}

TEST_F(main_menu_join, join_commands_and_plus_connect_choose_the_server_and_a_lost_game_shows_why)
{
    // Command 12 uses no selection and targets the program's own id, 14 takes the friends id and
    // 15 the internet id. The last two rows set both ids to different values, so a command that
    // read the wrong list would connect to the wrong target. Relaying is expected on for 12 and 14
    // and off for 15.
    const struct
    {
        uint32_t code;
        uint64_t friends;
        uint64_t internet;
        uint64_t target;
        bool relay;
    } rows[] = {
        {12, 0, 0, joining_user, true},
        {14, 1001, 2002, 1001, true},
        {15, 1001, 2002, 2002, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        // Each row starts from the opposite of what it expects: relaying inverted, the server flag
        // set, a save name present. A command that left one of them alone would fail its check.
        steam_allow_p2p_packet_relay(!row.relay);
        ui_interface().show_view(menu->ui.ctx, data, join_views::view_multiplayer);
        data.custom_game.save_name = mm_string("kept");
        network_set_is_server(true);
        ui_interface().multiplayer_view->friends_selected_id = row.friends;
        ui_interface().multiplayer_view->internet_selected_id = row.internet;
        command(row.code);
        EXPECT_EQ(ui_interface().current_view, join_views::view_joining);
        EXPECT_EQ(data.network.connect_target, row.target);
        EXPECT_EQ(data.network.server_steam_id, row.target);
        EXPECT_EQ(steam_p2p_packet_relay_allowed(), row.relay);
        EXPECT_TRUE(data.custom_game.save_name.empty());
        EXPECT_FALSE(network_is_server());
        EXPECT_TRUE(network_session_is_open());
        EXPECT_TRUE(data.network.client);
        step();
        EXPECT_EQ(joining().status->text, mm_string("Connecting to server..."));
        // No host has answered at this point, so the row ends without the wait in leave_session().
        data.network.disconnect();
    }

    // No entry chosen: nothing happens.
    ui_interface().show_view(menu->ui.ctx, data, join_views::view_multiplayer);
    ui_interface().multiplayer_view->friends_selected_id = 0;
    ui_interface().multiplayer_view->internet_selected_id = 0;
    // With both ids 0, each command has to return before it changes the view or opens a
    // connection.
    command(14);
    command(15);
    EXPECT_EQ(ui_interface().current_view, join_views::view_multiplayer);
    EXPECT_FALSE(data.network.client);

    // "+connect" leaves the relaying as it is.
    steam_allow_p2p_packet_relay(false);
    // The step after parsing carries out the join and clears start_options.connect, so one option
    // leads to one join. The id needs more than 32 bits, so the comparison also shows that parsing
    // keeps it whole.
    data.parse_command_line("+connect 76561197960287930");
    step();
    EXPECT_FALSE(data.start_options.connect);
    EXPECT_EQ(ui_interface().current_view, join_views::view_joining);
    EXPECT_EQ(data.network.server_steam_id, 76561197960287930ull);
    EXPECT_TRUE(data.network.client);
    EXPECT_FALSE(steam_p2p_packet_relay_allowed());
    data.network.disconnect();

    // A game left on a lost connection shows why; the next game does not leave at once.
    EXPECT_FALSE(data.leave_game.load());
    ui_interface().show_view(menu->ui.ctx, data, join_views::view_default);
    data.network.connection_state = network_connection_failed;
    data.network.connection_error = mm_string("Network timeout");
    data.show_joining_view = true;
    // This step takes the flag and switches the view. The status text is checked one step later,
    // when the joining view has been updated with the stored error.
    step();
    EXPECT_FALSE(data.show_joining_view);
    EXPECT_EQ(ui_interface().current_view, join_views::view_joining);
    step();
    EXPECT_EQ(joining().status->text, mm_string("Error connecting to server: Network timeout"));
    EXPECT_TRUE(joining().cancel_button->enabled);
    command(30);
    EXPECT_EQ(ui_interface().current_view, join_views::view_multiplayer);
}
