#pragma once

#include "game/session/host/host_request_rule.h"

class c_client_to_server_request;
class c_network_message_client_to_server_request_spawn_vehicle;

// Every float and double a request carries is finite, and the fields with a range keep to
// it; host_request_rule_number otherwise.
e_host_request_rule host_request_check_numbers(const c_client_to_server_request& request);
e_host_request_rule host_request_check_numbers(const c_network_message_client_to_server_request_spawn_vehicle& message);
