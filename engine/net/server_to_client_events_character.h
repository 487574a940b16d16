/*
 * Gives each character or input event a class of its own, derived from
 * server_to_client_event_of_kind with a number as the template argument. The classes add no field
 * and no serialise override, so their behaviour is whatever that base supplies. The number ties a
 * class to its kind at compile time: classes can change places without effect, but a changed
 * number makes a different event. The compiler accepts two classes with one number, so uniqueness
 * has to be kept by hand.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Character and input events: a player's input and animation, attachments to seats,
// ladders, handles and other characters, teleports, emotes, damage, death and recovery.

class c_server_to_client_event_set_input : public server_to_client_event_of_kind<7>
{
};

// Kind 10 stands alone here because 8, 9 and 11 are session events; a gap in this file's numbers
// is not a free number.
class c_server_to_client_event_set_sleep : public server_to_client_event_of_kind<10>
{
};

class c_server_to_client_event_set_animation_state : public server_to_client_event_of_kind<12>
{
};

class c_server_to_client_event_character_follow_character : public server_to_client_event_of_kind<13>
{
};

class c_server_to_client_event_attach_character_to_character : public server_to_client_event_of_kind<14>
{
};

class c_server_to_client_event_attach_character_to_ladder : public server_to_client_event_of_kind<15>
{
};

class c_server_to_client_event_detach_character_from_ladder : public server_to_client_event_of_kind<16>
{
};

// Handles have this one event, whereas ladders and seats each have an attach and a detach kind, 15
// with 16 and 18 with 19.
class c_server_to_client_event_attach_to_handle : public server_to_client_event_of_kind<17>
{
};

class c_server_to_client_event_attach_character_to_seat : public server_to_client_event_of_kind<18>
{
};

class c_server_to_client_event_detach_character_from_seat : public server_to_client_event_of_kind<19>
{
};

class c_server_to_client_event_use_interactable : public server_to_client_event_of_kind<20>
{
};

class c_server_to_client_event_pickup_movable_object : public server_to_client_event_of_kind<21>
{
};

class c_server_to_client_event_set_throwing : public server_to_client_event_of_kind<22>
{
};

class c_server_to_client_event_set_parachute_open : public server_to_client_event_of_kind<31>
{
};

class c_server_to_client_event_set_character_data : public server_to_client_event_of_kind<40>
{
};

class c_server_to_client_event_teleport_player : public server_to_client_event_of_kind<82>
{
};

class c_server_to_client_event_fast_travel : public server_to_client_event_of_kind<91>
{
};

class c_server_to_client_event_play_emote_index : public server_to_client_event_of_kind<92>
{
};

class c_server_to_client_event_use_wardrobe : public server_to_client_event_of_kind<93>
{
};

class c_server_to_client_event_leave_wardrobe : public server_to_client_event_of_kind<94>
{
};

class c_server_to_client_event_respawn_character : public server_to_client_event_of_kind<96>
{
};

class c_server_to_client_event_kill_character : public server_to_client_event_of_kind<97>
{
};

class c_server_to_client_event_recover_character : public server_to_client_event_of_kind<98>
{
};

class c_server_to_client_event_damage_character : public server_to_client_event_of_kind<99>
{
};

class c_server_to_client_event_sync_character_health : public server_to_client_event_of_kind<100>
{
};

class c_server_to_client_event_set_input_ai : public server_to_client_event_of_kind<156>
{
};

// Buttons, axis and move take 162 to 164, apart from set_input at 7 and set_input_ai at 156, so
// code that selects on kind 7 alone does not catch them.
class c_server_to_client_event_set_input_buttons : public server_to_client_event_of_kind<162>
{
};

class c_server_to_client_event_set_input_axis : public server_to_client_event_of_kind<163>
{
};

class c_server_to_client_event_set_input_move : public server_to_client_event_of_kind<164>
{
};
