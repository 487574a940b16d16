/*
 * Assigns kind numbers to the map, currency, reward and research events through empty classes over
 * a shared base template. Add, remove and update are separate kinds and not one kind with an
 * action field, so the number alone says which operation is meant. With no members in these
 * classes, an instance does not itself name the vehicle, line, label or zone concerned.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// Map, economy and research events: map vehicles, objects, lines, labels and zones,
// islands and their purchase, currency, rewards and research.

class c_server_to_client_event_purchase_fuel_from_vehicle : public server_to_client_event_of_kind<51>
{
};

class c_server_to_client_event_add_map_vehicle : public server_to_client_event_of_kind<52>
{
};

class c_server_to_client_event_remove_map_vehicle : public server_to_client_event_of_kind<53>
{
};

// Update comes after remove here (52 add, 53 remove, 54 update), while the world objects use 74
// add, 75 update, 76 remove; offsets from an add kind do not carry over.
class c_server_to_client_event_update_map_vehicle : public server_to_client_event_of_kind<54>
{
};

class c_server_to_client_event_add_map_object : public server_to_client_event_of_kind<55>
{
};

class c_server_to_client_event_remove_map_object : public server_to_client_event_of_kind<56>
{
};

class c_server_to_client_event_add_map_line : public server_to_client_event_of_kind<57>
{
};

class c_server_to_client_event_remove_map_line : public server_to_client_event_of_kind<58>
{
};

// Kind 64 lies between the world group's 59 to 63 and 65 to 68.
class c_server_to_client_event_initialise_island_positions : public server_to_client_event_of_kind<64>
{
};

class c_server_to_client_event_initialise_map_data : public server_to_client_event_of_kind<69>
{
};

class c_server_to_client_event_reveal_tile : public server_to_client_event_of_kind<70>
{
};

class c_server_to_client_event_purchase_island : public server_to_client_event_of_kind<71>
{
};

class c_server_to_client_event_set_map_label : public server_to_client_event_of_kind<72>
{
};

class c_server_to_client_event_remove_map_label : public server_to_client_event_of_kind<73>
{
};

class c_server_to_client_event_clear_fow : public server_to_client_event_of_kind<89>
{
};

class c_server_to_client_event_set_currency : public server_to_client_event_of_kind<95>
{
};

class c_server_to_client_event_set_unlocked_research : public server_to_client_event_of_kind<119>
{
};

class c_server_to_client_event_give_rewards : public server_to_client_event_of_kind<121>
{
};

class c_server_to_client_event_add_local_research : public server_to_client_event_of_kind<122>
{
};

class c_server_to_client_event_remove_local_research : public server_to_client_event_of_kind<123>
{
};

class c_server_to_client_event_unlock_research : public server_to_client_event_of_kind<124>
{
};

class c_server_to_client_event_update_map_addon_zone : public server_to_client_event_of_kind<137>
{
};

class c_server_to_client_event_set_map_vehicle_popup : public server_to_client_event_of_kind<144>
{
};

// The update event for these zones is 137, so this pair is not adjacent as 55 with 56 and 57 with
// 58 are.
class c_server_to_client_event_remove_map_addon_zone : public server_to_client_event_of_kind<157>
{
};
