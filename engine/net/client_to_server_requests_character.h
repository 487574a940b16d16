/*
 * Ties each character and attachment request to its kind through the template argument; the
 * classes add no fields and no serialise() of their own. The kind is part of a request's entry in
 * the stream, so both ends must agree on these numbers, and no two request classes may share one.
 * Declarations follow the numbers upward, and the gaps belong to the other request headers.
 */
#pragma once

#include "engine/net/c_client_to_server_request.h"

// Character and attachment requests: interactables, carried objects, seats, ladders,
// handles, other characters, the workbench and wardrobe, teleports, health and radiation.

class c_client_to_server_request_use_interactable : public client_to_server_request_of_kind<5>
{
};

class c_client_to_server_request_pickup_movable_object : public client_to_server_request_of_kind<6>
{
};

class c_client_to_server_request_collect_loot : public client_to_server_request_of_kind<7>
{
};

class c_client_to_server_request_set_throwing : public client_to_server_request_of_kind<8>
{
};

// Kinds 9 to 11 are vehicle requests; from 12 the run goes on without a gap to teleport at 22.
class c_client_to_server_request_attach_character_to_seat : public client_to_server_request_of_kind<12>
{
};

class c_client_to_server_request_detach_character_from_seat : public client_to_server_request_of_kind<13>
{
};

class c_client_to_server_request_attach_to_ladder : public client_to_server_request_of_kind<14>
{
};

class c_client_to_server_request_detach_from_ladder : public client_to_server_request_of_kind<15>
{
};

class c_client_to_server_request_attach_to_handle : public client_to_server_request_of_kind<16>
{
};

class c_client_to_server_request_attach_character_to_character : public client_to_server_request_of_kind<17>
{
};

class c_client_to_server_request_character_follow_character : public client_to_server_request_of_kind<18>
{
};

class c_client_to_server_request_use_workbench : public client_to_server_request_of_kind<19>
{
};

class c_client_to_server_request_use_wardrobe : public client_to_server_request_of_kind<20>
{
};

class c_client_to_server_request_leave_wardrobe : public client_to_server_request_of_kind<21>
{
};

class c_client_to_server_request_teleport : public client_to_server_request_of_kind<22>
{
};

// Kinds 23 to 31 are in the world and vehicle headers.
class c_client_to_server_request_fast_travel : public client_to_server_request_of_kind<32>
{
};

// Kinds 33 to 53 are in the session, vehicle and world headers.
class c_client_to_server_request_recover_character : public client_to_server_request_of_kind<54>
{
};

class c_client_to_server_request_sync_character_health : public client_to_server_request_of_kind<55>
{
};

// Sits alone between the world requests 65 and 67.
class c_client_to_server_request_set_parachute_open : public client_to_server_request_of_kind<66>
{
};

// Sits between the vehicle requests 86 and 88.
class c_client_to_server_request_damage_player : public client_to_server_request_of_kind<87>
{
};

// Sits between the inventory requests 93 and 95.
class c_client_to_server_request_clear_radiation : public client_to_server_request_of_kind<94>
{
};

class c_client_to_server_request_pet_creature : public client_to_server_request_of_kind<100>
{
};
