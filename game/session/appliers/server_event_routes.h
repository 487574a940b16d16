#pragma once

#include <cstdint>

// The server events that the session logic's appliers own (the others the running-game
// application state applies itself, or the world part that owns the object).
bool is_routed_server_event_kind(uint32_t kind);
