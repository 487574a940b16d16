#pragma once

// The host's broadcasts to the joined players live with the network layer, so that the
// scripts' side reaches them too.
#include "engine/net/joined_peer_events.h"
