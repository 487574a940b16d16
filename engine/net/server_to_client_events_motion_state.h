#pragma once

#include "engine/net/c_server_to_client_event.h"

// Motion-state events: vehicle bodies, dynamic objects and wildlife following the host.

class c_server_to_client_event_set_vehicle_body_motion_state : public server_to_client_event_of_kind<126>
{
};

class c_server_to_client_event_set_dynamic_motion_state : public server_to_client_event_of_kind<127>
{
};

class c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle : public server_to_client_event_of_kind<128>
{
};

class c_server_to_client_event_set_wildlife_motion_state : public server_to_client_event_of_kind<129>
{
};
