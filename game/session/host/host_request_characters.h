#pragma once

#include "game/session/host/host_request_rule.h"

class c_client_to_server_request;
struct host_request_check_context;

// The character a request acts with is the sender's own (a seat may also take the
// character it carries): host_request_rule_own_character otherwise.
e_host_request_rule host_request_check_own_character(const host_request_check_context& context,
                                                     const c_client_to_server_request& request);
