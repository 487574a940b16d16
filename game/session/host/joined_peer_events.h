#pragma once

// The host's broadcasts sit with the network layer, where the scripts' operators reach them too.
#include "engine/net/events/joined_peer_events.h"
