/*
 * Checks the contents of two kinds of request by their own data alone, without looking at the
 * world: an outfit by reading it through, an emote by its range.
 */
#include "game/session/host/host_request_wardrobe.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "game/data/character_appearance.h"
#include "game/session/host/host_request_as.h"

namespace
{

constexpr uint32_t max_emote_index = 8;

} // namespace

e_host_request_rule host_request_check_wardrobe(const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_leave_wardrobe::request_kind:
    {
        // The appearance is read into a local that is then dropped; only the document's failure
        // flag matters. The flag must be read after serialise, since that is what consumes the
        // buffer.
        mm_document document(mm_document_binary, 0);
        document.from_buffer(host_request_as<c_client_to_server_request_leave_wardrobe>(request).outfit);
        character_appearance look;
        look.serialise(document, nullptr);
        return document.failed() ? host_request_rule_number : host_request_rule_none;
    }
    case c_client_to_server_request_play_emote_index::request_kind:
        return host_request_as<c_client_to_server_request_play_emote_index>(request).emote_index <= max_emote_index
                   ? host_request_rule_none
                   : host_request_rule_number;
    default:
        return host_request_rule_none;
    }
}
