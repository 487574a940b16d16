/*
 * Makes sure that a remote player acts only with its own character. The request's kind selects the
 * field that holds the acting character's id, and that id is compared with the record in the check
 * context. A request that names no acting character passes, and seating a carried character is the
 * single exception to ownership. The code only reads the request and the record, so it can run at
 * any point before the handler.
 */
#include "game/session/host/host_request_characters.h"

#include "engine/net/transport/c_network_peer.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "game/session/host/host_request_as.h"
#include "game/session/host/host_request_check_context.h"
#include "game/world/scene/c_scene.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <cstdint>
#include <optional>

namespace
{

// The id of the character the request acts with; none for kinds that name none.
std::optional<uint32_t> acting_character(const c_client_to_server_request& request)
{
    // Only the character that acts is returned, not the others a request may name: for attaching
    // one character to another it is the carrier, and for following it is the first character. A
    // kind left to the default skips the ownership rule, so a new request with an acting character
    // needs a case here.
    switch (request.kind)
    {
    case c_client_to_server_request_pickup_movable_object::request_kind:
        return host_request_as<c_client_to_server_request_pickup_movable_object>(request).character_id;
    case c_client_to_server_request_attach_character_to_seat::request_kind:
        return host_request_as<c_client_to_server_request_attach_character_to_seat>(request).character_id;
    case c_client_to_server_request_detach_character_from_seat::request_kind:
        return host_request_as<c_client_to_server_request_detach_character_from_seat>(request).character_id;
    case c_client_to_server_request_attach_to_ladder::request_kind:
        return host_request_as<c_client_to_server_request_attach_to_ladder>(request).character_id;
    case c_client_to_server_request_detach_from_ladder::request_kind:
        return host_request_as<c_client_to_server_request_detach_from_ladder>(request).character_id;
    case c_client_to_server_request_attach_character_to_character::request_kind:
        return host_request_as<c_client_to_server_request_attach_character_to_character>(request).carrier_id;
    case c_client_to_server_request_character_follow_character::request_kind:
        return host_request_as<c_client_to_server_request_character_follow_character>(request).first_character_id;
    case c_client_to_server_request_sync_character_health::request_kind:
        return host_request_as<c_client_to_server_request_sync_character_health>(request).character_id;
    case c_client_to_server_request_discard_inventory_item::request_kind:
        return host_request_as<c_client_to_server_request_discard_inventory_item>(request).character_id;
    case c_client_to_server_request_reload_handheld_equipment::request_kind:
        return host_request_as<c_client_to_server_request_reload_handheld_equipment>(request).character_id;
    case c_client_to_server_request_pet_creature::request_kind:
        return host_request_as<c_client_to_server_request_pet_creature>(request).character_id;
    default:
        return std::nullopt;
    }
}

// The sender's own record: the one its player entry holds, made for its peer id.
bool is_own(const host_request_check_context& context, uint32_t id)
{
    const dynamic_object_data* own = context.sender_record;
    // A matching id is not enough. The record must also be a character, not yet destroyed, and
    // carry the sender's peer id, so a stale or reassigned record does not count. The null test
    // comes first because a sender may have no character.
    return own != nullptr && own->id == id && own->type == dynamic_object_type_character && !own->is_destroyed() &&
           own->char_network_peer_id == context.sender.peer_id;
}

bool is_carried_by_sender(const host_request_check_context& context, uint32_t id)
{
    // Reads the sender's record without a null test, so the caller has to make that test first.
    const c_scene_object_attachment& carried = context.sender_record->attach_state.carrying_object;
    // The stored id counts only while is_attached is set.
    return carried.is_attached && carried.scene_object_id == id;
}

} // namespace

e_host_request_rule host_request_check_own_character(const host_request_check_context& context,
                                                     const c_client_to_server_request& request)
{
    const std::optional<uint32_t> id = acting_character(request);
    // Without a sender record is_own is false, so the kinds listed above are refused while those
    // that name no acting character still pass.
    if (!id.has_value() || is_own(context, *id))
        return host_request_rule_none;
    // If the sender's character 12 carries character 40, a request to seat 40 passes, but one to
    // detach 40 from a seat breaks the rule, as the exception covers this one kind.
    const bool seating_carried = request.kind == c_client_to_server_request_attach_character_to_seat::request_kind &&
                                 context.sender_record != nullptr && is_carried_by_sender(context, *id);
    return seating_carried ? host_request_rule_none : host_request_rule_own_character;
}
