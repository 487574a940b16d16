#pragma once

#include "game/session/host/host_request_check_context.h"
#include "game/session/host/host_request_rule.h"

class c_client_to_server_request;

// Slots within the inventory, item types within the item table, and an item said to be in
// a slot of the sender's inventory of the type `slots` gives for it; a slot change only to
// empty, to the slot's own type, or to a rope, hose or cable where the slot is empty or
// holds one. host_request_rule_item otherwise. Counts and charges stay the client's.
e_host_request_rule host_request_check_items(const c_client_to_server_request& request,
                                             const host_request_slot_types* slots);

// What an admitted request leaves in the sender's slots before the host applies it.
void host_request_note_items(const c_client_to_server_request& request, host_request_slot_types& slots);
