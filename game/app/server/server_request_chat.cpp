#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/world/scene/c_scene.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The pieces of a line split at every single blank.
struct chat_parts
{
    std::vector<mm_string> pieces;
    mm_string* emplace_back() { return &pieces.emplace_back(); }
};

// Read as the C library's string-to-long does: leading blanks and a sign, digits up to the
// first other character, 0 without any; then taken as a 16-bit peer id.
uint16_t command_peer_id(const mm_string& argument)
{
    const char* text = argument.c_str();
    if (text == nullptr || text[0] == '\0')
        return 0;
    return uint16_t(std::strtol(text, nullptr, 10));
}

using session_command = void (mm_network_api::*)(uint16_t);

struct admin_command
{
    const char* word;
    session_command run;
};

// In the order they are compared; each announces itself to every player.
constexpr admin_command admin_commands[] = {
    {"?kick", &mm_network_api::kick_peer},
    {"?ban", &mm_network_api::ban_peer},
    {"?add_admin", &mm_network_api::add_admin},
    {"?remove_admin", &mm_network_api::remove_admin},
    {"?add_auth", &mm_network_api::add_authorised},
    {"?remove_auth", &mm_network_api::remove_authorised},
};

bool equals(const mm_string& text, const char* word)
{
    const char* bytes = text.c_str();
    return bytes != nullptr && std::strcmp(bytes, word) == 0;
}

// True when the line was one of the host's own commands and was carried out.
bool run_admin_command(server_request_context& context, const chat_parts& parts)
{
    if (!context.sender.is_admin)
        return false;
    if (parts.pieces.size() == 2)
    {
        for (const admin_command& command : admin_commands)
            if (equals(parts.pieces[0], command.word))
            {
                (context.session.*command.run)(command_peer_id(parts.pieces[1]));
                return true;
            }
        return false;
    }
    if (parts.pieces.size() == 1 && equals(parts.pieces[0], "?reload_scripts"))
    {
        // The session reloads the scripts once the save this asks for has been written.
        context.world.script_reload_requested = 1;
        context.state.request_save();
        return true;
    }
    return false;
}

void handle_chat_line(server_request_context& context, const mm_string& text)
{
    // The name is the host's record of the sender, never one a message carries.
    const mm_string name(context.sender.name.c_str());
    const char* bytes = text.c_str();
    if (bytes == nullptr || bytes[0] == '\0')
        return;
    // A line that is not UTF-8 would reach every peer's chat and every script unreadable.
    if (!text.is_valid_utf8())
        return;
    c_script_operators_base* scripts = context.world.scripts;
    if (bytes[0] != '?')
    {
        if (scripts != nullptr)
            scripts->dispatch_on_chat_message(context.sender.peer_id, name, text);
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_chat_message(text, name); });
        return;
    }
    chat_parts parts;
    text.split(" ", parts);
    if (run_admin_command(context, parts))
        return;
    if (scripts != nullptr)
        scripts->dispatch_on_custom_command(text, context.sender.peer_id, context.sender.is_admin,
                                            context.sender.is_authorised);
}
} // namespace

bool server_request_chat(server_request_context& context, const c_client_to_server_request& request)
{
    if (request.kind != c_client_to_server_request_send_chat_message::request_kind)
        return false;
    handle_chat_line(context, host_request_as<c_client_to_server_request_send_chat_message>(request).text);
    return true;
}
