#pragma once

// Whether the online service may carry this process's peer-to-peer sessions through its
// relay servers when no direct path exists; allowed until set. Only recorded: the loopback
// transport has no relay. Safe from any thread.
void steam_allow_p2p_packet_relay(bool allow);
bool steam_p2p_packet_relay_allowed();
