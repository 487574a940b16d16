#pragma once

class c_game_state_logic;
class mm_network_api;

// The host's part of the per-record step of the session tick: the AI drivers of seated
// non-player characters and the rules of the sea animals. Nothing on a client.
void session_tick_ai_and_animals(c_game_state_logic& logic, mm_network_api& session, unsigned debug_flags);
