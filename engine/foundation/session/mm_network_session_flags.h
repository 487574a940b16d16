#pragma once

// Process-wide facts about the running session. The network layer and the session start
// write them; physics, the world and the developer overlay read them, so they live here,
// below all of those.

// This process runs the authoritative world: the host of a multiplayer session, and also
// single player. False on a client.
bool network_is_server();
void network_set_is_server(bool value);

// The session is a multiplayer game, hosted or joined; false in single player.
bool network_session_is_open();
void network_set_session_is_open(bool value);
