/*
 * Binds fish, shark, animal and wildlife events to fixed kind numbers through empty classes, so a
 * payload for one of them would need fields and a serialise override in its class.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Creature and fish events: fish, sharks, animals and the wildlife switch.

class c_server_to_client_event_spawn_fish : public server_to_client_event_of_kind<101>
{
};

class c_server_to_client_event_despawn_fish : public server_to_client_event_of_kind<102>
{
};

class c_server_to_client_event_sync_fish : public server_to_client_event_of_kind<103>
{
};

class c_server_to_client_event_damage_fish : public server_to_client_event_of_kind<104>
{
};

class c_server_to_client_event_set_shark_state : public server_to_client_event_of_kind<105>
{
};

class c_server_to_client_event_set_animal_dragging : public server_to_client_event_of_kind<106>
{
};

// Kind 118 follows 106 here, as 107 to 115 and 117 are environment events and 116 is a session
// event.
class c_server_to_client_event_launch_animal_from_perch : public server_to_client_event_of_kind<118>
{
};

class c_server_to_client_event_set_wildlife_enabled : public server_to_client_event_of_kind<160>
{
};

class c_server_to_client_event_sync_creature_state : public server_to_client_event_of_kind<166>
{
};

class c_server_to_client_event_play_creature_sfx : public server_to_client_event_of_kind<167>
{
};
