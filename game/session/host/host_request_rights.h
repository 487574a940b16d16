#pragma once

#include "game/session/host/host_request_rule.h"

class c_client_to_server_request;
class c_network_message_client_to_server_request_spawn_vehicle;
class c_network_peer;

// What the game settings and the sender's standing (admin, authorised) allow:
// host_request_rule_rights when the sender may not ask for this.
e_host_request_rule host_request_check_rights(const c_network_peer& sender, const c_client_to_server_request& request);
// A spawn from a workbench needs vehicle spawning; any other spawn is a developer's.
e_host_request_rule host_request_check_rights(const c_network_peer& sender,
                                              const c_network_message_client_to_server_request_spawn_vehicle& message);
