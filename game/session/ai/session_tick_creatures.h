#pragma once

class c_game_state_logic;
class mm_network_api;

// Every live land creature's session rules for this tick, on every peer.
void session_tick_creatures(c_game_state_logic& logic, mm_network_api& session);
