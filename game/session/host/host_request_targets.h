#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/session/host/host_request_rule.h"

#include <optional>

class c_client_to_server_request;
struct host_request_check_context;

// What a request acts on exists: a vehicle block of a spawned vehicle, on a body below its
// count, at a voxel inside the body's grid and of the kind the request acts on; an object
// of the kind the request names. host_request_rule_target (or host_request_rule_item for an
// item an inventory block would not be offered) otherwise. When the request takes hold of,
// uses or changes what it names, `place` receives where that is in the world.
e_host_request_rule host_request_check_targets(const host_request_check_context& context,
                                               const c_client_to_server_request& request,
                                               std::optional<mm_vec3_f64>& place);
