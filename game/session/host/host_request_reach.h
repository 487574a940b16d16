#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/session/host/host_request_rule.h"

#include <optional>

class c_client_to_server_request;
class c_network_message_client_to_server_request_spawn_vehicle;
struct host_request_check_context;

// What takes hold, uses, places or fires lies within this many metres of where the sender
// last reported itself. Releases and detaches are never refused for distance.
constexpr double host_request_reach = 50.0;

// host_request_rule_reach when the place the request acts at, `target_place` (what its
// target check found) or what the request itself carries, is out of the sender's reach.
// A projectile must also be the sender's own; a body's fire is put out from within reach of
// the body while the host's copy of it still burns.
e_host_request_rule host_request_check_reach(const host_request_check_context& context,
                                             const c_client_to_server_request& request,
                                             const std::optional<mm_vec3_f64>& target_place);
e_host_request_rule host_request_check_reach(const host_request_check_context& context,
                                             const c_network_message_client_to_server_request_spawn_vehicle& message);
