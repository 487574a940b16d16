/*
 * Ties each input, chat and session request to its kind number, the lowest of all the kinds among
 * them. The classes differ in type and number alone, with no fields added here. A changed number
 * changes what the other end takes the request for.
 */
#pragma once

#include "engine/net/c_client_to_server_request.h"

// Player input, chat and session requests: input, chat and voice, emotes, transforms and
// animation, sleep, statistics, respawning and bans.

class c_client_to_server_request_set_input : public client_to_server_request_of_kind<1>
{
};

class c_client_to_server_request_send_chat_message : public client_to_server_request_of_kind<2>
{
};

class c_client_to_server_request_send_voice_message : public client_to_server_request_of_kind<3>
{
};

class c_client_to_server_request_update_voice_state : public client_to_server_request_of_kind<4>
{
};

// Kinds 5 to 42 are in the character, vehicle and world headers.
class c_client_to_server_request_play_emote_index : public client_to_server_request_of_kind<43>
{
};

class c_client_to_server_request_notify_waiting_to_spawn : public client_to_server_request_of_kind<44>
{
};

class c_client_to_server_request_set_authoritative_transform : public client_to_server_request_of_kind<45>
{
};

class c_client_to_server_request_set_animation_state : public client_to_server_request_of_kind<46>
{
};

// 47 and 48 are time of day requests of the world header.
class c_client_to_server_request_set_sleep : public client_to_server_request_of_kind<49>
{
};

class c_client_to_server_request_set_net_stats : public client_to_server_request_of_kind<50>
{
};

// 51 is use_vehicle_inventory.
class c_client_to_server_request_respawn_player : public client_to_server_request_of_kind<52>
{
};

class c_client_to_server_request_notify_dead : public client_to_server_request_of_kind<53>
{
};

// Sits between the world requests 68 and 70.
class c_client_to_server_request_ban_steam_id : public client_to_server_request_of_kind<69>
{
};

// 97 to 99 stand far from set_input at 1 because the order here is by number, not by subject.
class c_client_to_server_request_set_input_buttons : public client_to_server_request_of_kind<97>
{
};

class c_client_to_server_request_set_input_axis : public client_to_server_request_of_kind<98>
{
};

class c_client_to_server_request_set_input_move : public client_to_server_request_of_kind<99>
{
};
