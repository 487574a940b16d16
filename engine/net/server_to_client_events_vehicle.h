/*
 * Sets the kind numbers for events on whole vehicles, their connections, contacts, fires and drill
 * rods. The classes are empty, so the number in the base is what separates adding a vehicle from
 * removing it. Most numbers form the run 41 to 50, with later ones at 148 and 171 to 173.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Vehicle lifecycle, state and connection events: vehicles added and removed, their
// states and physics, connections between them, forces, contacts, fires and drill rods.

class c_server_to_client_event_add_vehicle : public server_to_client_event_of_kind<41>
{
};

class c_server_to_client_event_remove_vehicle : public server_to_client_event_of_kind<42>
{
};

class c_server_to_client_event_set_initial_vehicle_state : public server_to_client_event_of_kind<43>
{
};

// A kind of its own beside the initial state at 43, so the number tells which of the two state
// forms is meant.
class c_server_to_client_event_delta_update_vehicle_state : public server_to_client_event_of_kind<44>
{
};

class c_server_to_client_event_sync_vehicle_physics : public server_to_client_event_of_kind<45>
{
};

class c_server_to_client_event_create_connection : public server_to_client_event_of_kind<46>
{
};

class c_server_to_client_event_destroy_connection : public server_to_client_event_of_kind<47>
{
};

class c_server_to_client_event_set_train_connector_state : public server_to_client_event_of_kind<48>
{
};

class c_server_to_client_event_handle_force : public server_to_client_event_of_kind<49>
{
};

class c_server_to_client_event_add_vehicle_physics_contact : public server_to_client_event_of_kind<50>
{
};

class c_server_to_client_event_extinguish_vehicle_body_fire : public server_to_client_event_of_kind<148>
{
};

class c_server_to_client_event_update_drill_rod_constraints : public server_to_client_event_of_kind<171>
{
};

class c_server_to_client_event_component_drill_rod_constraint : public server_to_client_event_of_kind<172>
{
};

// 173 is the highest kind in use, and the event headers together take each number from 1 to 173
// once, so the first one not taken is 174.
class c_server_to_client_event_remove_drill_rod_data : public server_to_client_event_of_kind<173>
{
};
