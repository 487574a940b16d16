#pragma once

#include <cstdint>

class c_client_to_server_request;

// Request kinds run from 1 to this; 0 and anything above name no request.
constexpr uint32_t client_to_server_request_kind_count = 104;

// A new request of the kind with its class's defaults; null for a kind that names no
// request.
c_client_to_server_request* client_to_server_request_create(uint32_t kind);

// The name the packet logger counts the kind's traffic under: "none" for 0, empty for a
// kind that has no name or names no request.
const char* client_to_server_request_logger_name(uint32_t kind);
