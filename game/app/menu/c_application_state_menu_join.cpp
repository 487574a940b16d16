/*
 * Joins a multiplayer server as a client and follows the attempt until the host welcomes or
 * refuses it. A join starts from a server id or from a request left in the application data, and
 * both ways meet in connect_as_client. Replies queued on the local peer then drive it: a welcome
 * takes over the host's seed, player limit and rules and starts the fade out, a password refusal
 * opens the password view over the live session, and the other refusals known here disconnect. The
 * connection state and error text in data.network link the steps: a refusal writes them and the
 * status line reads them.
 */
#include "game/app/menu/c_application_state_menu.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/e_network_fail_handshake_reason.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_p2p_relay.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/game_rules/join_settings_blob.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "game/ui/menu/c_ui_main_menu_views.h"

namespace
{

using interface_t = c_ui_main_menu_interface;

constexpr mm_color8 colour_refused{220, 0, 0, 255};

// Ids into the localisation table, looked up at the moment of use, so the words follow the
// language loaded then.
constexpr uint32_t text_waiting_for_server = 1;
constexpr uint32_t text_connection_error = 11;
constexpr uint32_t text_connecting = 12;
constexpr uint32_t text_joining = 13;
constexpr uint32_t text_invalid_password = 18;
constexpr uint32_t text_incompatible_version = 19;
constexpr uint32_t text_server_version = 20;

// The text of a refusal that ends the join; 0 for the password reasons and unknown ones.
uint32_t refusal_text_id(uint32_t reason)
{
    // A reason without a case here yields 0, which handle_join_refusal takes as "ignore": the
    // session stays connected and the join goes on.
    switch (reason)
    {
    case network_fail_handshake_server_full:
        return 21;
    case network_fail_handshake_not_open:
        return 22;
    case network_fail_handshake_not_whitelisted:
        return 23;
    case network_fail_handshake_banned:
        return 25;
    case network_fail_handshake_account_connected:
        return 26;
    case network_fail_handshake_authorisation:
        return 2148;
    default:
        return 0;
    }
}

} // namespace

void c_application_state_menu::join_server(c_application_data& data, uint64_t server_id, bool allow_relay)
{
    data.custom_game.save_name = mm_string();
    interface->show_view(ui.ctx, data, interface_t::view_joining);
    // Stored as well as passed on, because handle_pending_join connects to whatever target is kept
    // here.
    data.network.connect_target = server_id;
    // Set before the connection begins, so that the choice already holds when connect_to_server
    // runs.
    steam_allow_p2p_packet_relay(allow_relay);
    connect_as_client(data, server_id);
}

void c_application_state_menu::connect_as_client(c_application_data& data, uint64_t server_id)
{
    // Both flags are set ahead of connect_to_server, so whatever it starts already finds a client
    // in an open session.
    network_set_is_server(false);
    network_set_session_is_open(true);
    // A password kept from hosting a game must not go to another player's server: the
    // server asks for one when it needs it.
    data.network.password = mm_string();
    data.network.connect_to_server(server_id);
}

// Answers a password refusal with a second handshake over the connection that is still open;
// handle_join_refusal does not disconnect for the password reasons, so no reconnect is needed.
void c_application_state_menu::send_join_password(c_application_data& data)
{
    c_ui_main_menu_multiplayer_password_view& view = *interface->password_view;
    // An empty entry gets the same message as a wrong password, but locally: the view stays and
    // nothing is sent.
    if (view.password.empty())
    {
        view.set_message(ui.ctx, localisation_get_text(text_invalid_password), colour_refused);
        return;
    }
    // The view changes before the session is checked, so if the session has gone meanwhile the
    // player is on the view where show_join_status reports the connection state.
    interface->show_view(ui.ctx, data, interface_t::view_joining);
    mm_network_api& session = data.network;
    if (!session.client || session.local_peer == nullptr)
        return;
    const uint64_t identity = session.server_steam_id;
    session.local_peer->outgoing_batched.push_client_to_server_handshake(steam_get_persona_name(), view.password,
                                                                         &identity, session.handshake_clock);
}

// Works through the local peer's waiting messages in order and acts on the two kinds of handshake
// answer; any other kind in the batch is passed over and goes with the container.
void c_application_state_menu::handle_join_replies(c_application_data& data)
{
    mm_network_api& session = data.network;
    if (!session.client || session.local_peer == nullptr || interface == nullptr)
        return;
    // Taken out first: a refusal leaves the session, which frees the peer that held them.
    c_network_message_container received;
    session.local_peer->incoming.move_to(received);

    for (c_network_message* message : received.messages)
    {
        if (message->kind == c_network_message_server_to_client_fail_handshake::message_kind)
        {
            // The cast is valid because the kind was compared with this type's message_kind just
            // before; the welcome below relies on the same check.
            const auto& refusal = static_cast<const c_network_message_server_to_client_fail_handshake&>(*message);
            if (!handle_join_refusal(data, refusal.reason, refusal.host_version))
                continue;
            // The session is left: what came after the refusal belongs to no join.
            break;
        }
        if (message->kind == c_network_message_server_to_client_handshake::message_kind)
        {
            const auto& welcome = static_cast<const c_network_message_server_to_client_handshake&>(*message);
            session.own_peer_id = uint16_t(welcome.peer_id);
            session.local_peer->state = network_peer_state_joined;
            data.custom_game.save_name = mm_string();
            data.custom_game.world_seed = welcome.world_seed;
            session.player_limit = welcome.player_limit;
            // The host's rules hold from the session's first tick; a short blob keeps the
            // rest as it was.
            game_settings settings = game_settings_get();
            join_settings_blob_read(welcome.game_settings, settings);
            game_settings_get() = settings;
            // A second welcome during the fade must not set fade_step back to 0, which would start
            // the fade over.
            if (fade_phase != fade_out)
            {
                fade_phase = fade_out;
                fade_overlay->set_visible(true);
                fade_step = 0;
            }
        }
    }
}

// Returns true only when the session has been left. False covers the password reasons and the
// unknown ones, after which the caller keeps reading the batch.
bool c_application_state_menu::handle_join_refusal(c_application_data& data, uint32_t reason,
                                                   const mm_string& host_version)
{
    c_ui_main_menu_multiplayer_password_view& password = *interface->password_view;
    if (reason == network_fail_handshake_no_password || reason == network_fail_handshake_wrong_password)
    {
        interface->show_view(ui.ctx, data, interface_t::view_password);
        // Being asked for a password the first time is no error, so the message is cleared; only a
        // wrong password is shown in red.
        if (reason == network_fail_handshake_no_password)
            password.set_message(ui.ctx, mm_string(), password.message_colour);
        else
            password.set_message(ui.ctx, localisation_get_text(text_invalid_password), colour_refused);
        return false;
    }
    mm_string text;
    if (reason == network_fail_handshake_version)
    {
        // The own protocol version comes first and the host's in brackets: with "1.2" here and
        // "1.3" there the line ends in "1.2 (", the server version label and ": 1.3)".
        text = localisation_get_text(text_incompatible_version)
                   .concat_c_string(" ")
                   .concat_c_string(network_protocol_version)
                   .concat_c_string(" (")
                   .concat(localisation_get_text(text_server_version))
                   .concat_c_string(": ")
                   .concat(host_version)
                   .concat_c_string(")");
    }
    else if (const uint32_t id = refusal_text_id(reason))
        text = localisation_get_text(id);
    else
        return false;
    mm_network_api& session = data.network;
    // The text and the failed state go together: show_join_status appends this text to its error
    // line and unlocks the cancel button for that state.
    session.connection_error = text;
    session.connection_state = network_connection_failed;
    session.disconnect();
    return true;
}

// Derives the status line from the current connection state and remembers nothing itself, so it
// can be called as often as wanted.
void c_application_state_menu::show_join_status(c_application_data& data)
{
    if (interface == nullptr)
        return;
    c_ui_main_menu_multiplayer_joining_view& joining = *interface->joining_view;
    const mm_network_api& session = data.network;
    switch (session.connection_state)
    {
    case network_connection_connecting:
        joining.set_status(ui.ctx, localisation_get_text(text_connecting), mm_color8{244, 226, 60, 255});
        break;
    case network_connection_running:
        joining.set_status(ui.ctx, localisation_get_text(text_joining), mm_color8{60, 244, 130, 255});
        break;
    case network_connection_handshake_sent:
        joining.set_status(ui.ctx, localisation_get_text(text_waiting_for_server), mm_color8{192, 120, 86, 255});
        break;
    case network_connection_failed:
        joining.set_status(ui.ctx,
                           localisation_get_text(text_connection_error).concat_c_string(" ").concat(
                               session.connection_error),
                           colour_refused);
        break;
    default:
        // Any other state keeps the line as it stands.
        break;
    }
    // Evaluated on each call, so a new attempt after a failure locks the button again.
    joining.set_cancel_enabled(ui.ctx, session.connection_state == network_connection_failed);
}

// Serves two one-time requests left in the application data. Each flag is cleared once served, so
// the next call does not repeat it; without an interface both stay set and wait.
void c_application_state_menu::handle_pending_join(c_application_data& data)
{
    if (interface == nullptr)
        return;
    if (data.start_options.connect)
    {
        // Relaying stays as it is.
        data.custom_game.save_name = mm_string();
        interface->show_view(ui.ctx, data, interface_t::view_joining);
        // The target must already be in data.network when the connect flag is set, since the flag
        // itself carries no server id.
        connect_as_client(data, data.network.connect_target);
        data.start_options.connect = false;
    }
    // This request only changes the view; it starts no connection.
    if (data.show_joining_view)
    {
        interface->show_view(ui.ctx, data, interface_t::view_joining);
        data.show_joining_view = false;
    }
}
