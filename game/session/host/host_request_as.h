#pragma once

#include "engine/net/requests/c_client_to_server_request.h"

// The request as the class of its kind: a kind number belongs to exactly one request class,
// so a switch over the kind may take the request as that class.
template <typename request_t>
const request_t& host_request_as(const c_client_to_server_request& request)
{
    return static_cast<const request_t&>(request);
}
