/*
 * Fixes the kind numbers of the events for parts of a vehicle, such as tanks, doors and guns. Each
 * class only picks an instantiation of the common base and adds no member, so it does not itself
 * say which vehicle or component is meant. Tank, hopper and battery levels are three kinds and not
 * one kind with a component type.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Vehicle component events: repairs, buttons, tanks, hoppers, batteries, guns, doors, seals,
// locators, radar detectors and vehicle data.

class c_server_to_client_event_repair_vehicle : public server_to_client_event_of_kind<23>
{
};

class c_server_to_client_event_use_vehicle_button : public server_to_client_event_of_kind<24>
{
};

class c_server_to_client_event_set_vehicle_button_float_input : public server_to_client_event_of_kind<25>
{
};

class c_server_to_client_event_set_vehicle_tank_level : public server_to_client_event_of_kind<26>
{
};

class c_server_to_client_event_set_vehicle_hopper_level : public server_to_client_event_of_kind<27>
{
};

class c_server_to_client_event_set_vehicle_battery_level : public server_to_client_event_of_kind<28>
{
};

class c_server_to_client_event_set_vehicle_gun : public server_to_client_event_of_kind<29>
{
};

// The pulse is kind 35 and the locator update 132, two unrelated classes despite the shared words
// in their names.
class c_server_to_client_event_transponder_locator_pulse : public server_to_client_event_of_kind<35>
{
};

class c_server_to_client_event_update_door_seal_state : public server_to_client_event_of_kind<130>
{
};

class c_server_to_client_event_update_magall_state : public server_to_client_event_of_kind<131>
{
};

class c_server_to_client_event_update_transponder_locator : public server_to_client_event_of_kind<132>
{
};

class c_server_to_client_event_set_manual_door : public server_to_client_event_of_kind<142>
{
};

class c_server_to_client_event_activate_radar_detector : public server_to_client_event_of_kind<145>
{
};

class c_server_to_client_event_set_vehicle_tooltip : public server_to_client_event_of_kind<146>
{
};

class c_server_to_client_event_set_vehicle_data : public server_to_client_event_of_kind<147>
{
};

// Apart from detonate_bomb at 150 and detonate_grenade at 151, which are in the inventory group; a
// change meant for detonations in general touches all three.
class c_server_to_client_event_vehicle_weapon_detonate : public server_to_client_event_of_kind<161>
{
};
