#pragma once

#include <cstdint>

class c_application_data;
class c_application_state_game;
class c_client_to_server_request;
class c_game_state_logic;
class c_network_peer;
class c_scene;
class c_server_to_client_event_list;
class mm_network_api;
class mm_platform;

// What every row of the host's request dispatch works with: the joined peer that sent the
// request and the host's own world and session logic.
struct server_request_context
{
    c_application_state_game& state;
    mm_platform& platform;
    mm_network_api& session;
    c_network_peer& sender;
    c_application_data& data;
    c_game_state_logic& logic;
    c_scene& world;
};

// The rows of the dispatch, by concern. Each handles the kinds it names and returns false
// for any other kind.
// Rows that only pass the request on as an event, and the small rows that set one value.
bool server_request_relay(server_request_context& context, const c_client_to_server_request& request);
// Rows handed to the session logic's request handlers.
bool server_request_handler(server_request_context& context, const c_client_to_server_request& request);
// Voice packets and the talking flag.
bool server_request_voice(server_request_context& context, const c_client_to_server_request& request);
// Chat lines and the admin commands they carry.
bool server_request_chat(server_request_context& context, const c_client_to_server_request& request);
// Creative-menu settings, sleep, bans and other session-wide rows.
bool server_request_session(server_request_context& context, const c_client_to_server_request& request);
// Animals, creatures, characters, debug vehicles, grenades, coal and bombs.
bool server_request_spawning(server_request_context& context, const c_client_to_server_request& request);
// Meteors, waves, whirlpools, tornadoes, volcanoes and the clock and weather rows.
bool server_request_disaster(server_request_context& context, const c_client_to_server_request& request);
// Flares and glowsticks.
bool server_request_flare(server_request_context& context, const c_client_to_server_request& request);
// A vehicle's whole state to the sender, and the damage ray.
bool server_request_vehicle_state(server_request_context& context, const c_client_to_server_request& request);
// Charges placed and set off.
bool server_request_bomb(server_request_context& context, const c_client_to_server_request& request);
// What a player reports of itself: its character's place, its animation, its figures.
bool server_request_peer_report(server_request_context& context, const c_client_to_server_request& request);
// Drill rods welded, split and taken from storage.
bool server_request_drill_rod(server_request_context& context, const c_client_to_server_request& request);
