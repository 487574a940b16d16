#pragma once

#include "game/session/host/host_request_rule.h"

class c_network_message_client_to_server_request_spawn_vehicle;
class component_definition_library;

// The spawn handler charges the sum of count × value over the claimed component counts, as
// a signed 32-bit amount: counts that take that sum past its range (and would wrap it into
// a refund) are made up. host_request_rule_number then.
e_host_request_rule host_request_check_spawn_cost(const c_network_message_client_to_server_request_spawn_vehicle& message,
                                                  const component_definition_library& definitions);
