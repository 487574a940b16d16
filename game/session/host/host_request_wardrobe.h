#pragma once

#include "game/session/host/host_request_rule.h"

class c_client_to_server_request;

// The wardrobe's and the emotes' requests: a look sent on leaving the wardrobe must read
// whole as an appearance (its meshes are clamped as it reads), and an emote is one of the
// nine the characters have (0 to 8). Other kinds pass.
e_host_request_rule host_request_check_wardrobe(const c_client_to_server_request& request);
