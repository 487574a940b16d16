/*
 * Gives world objects, fires, tiles, trees and deposits their event kinds, as empty classes over
 * the common base template. The order of the classes follows their numbers but has no effect; only
 * the template argument counts. None of them holds an object or tile reference of its own.
 */
#pragma once

#include "engine/net/c_server_to_client_event.h"

// World object, tile and tree events: dynamic objects, flares and fires, tiles and their
// state, trees, oil spills and mineral deposits.

class c_server_to_client_event_load_tree_states : public server_to_client_event_of_kind<59>
{
};

class c_server_to_client_event_update_tree : public server_to_client_event_of_kind<60>
{
};

class c_server_to_client_event_update_tree_dynamic : public server_to_client_event_of_kind<61>
{
};

class c_server_to_client_event_load_env_state : public server_to_client_event_of_kind<62>
{
};

class c_server_to_client_event_load_oil_spill_states : public server_to_client_event_of_kind<63>
{
};

// init, add, remove and update of tiles are four kinds, 65 to 68; kind 64 before them belongs to
// the map group.
class c_server_to_client_event_init_tile : public server_to_client_event_of_kind<65>
{
};

class c_server_to_client_event_add_tile : public server_to_client_event_of_kind<66>
{
};

class c_server_to_client_event_remove_tile : public server_to_client_event_of_kind<67>
{
};

class c_server_to_client_event_update_tile_state : public server_to_client_event_of_kind<68>
{
};

// These are not the map objects, whose add and remove events are 55 and 56 in the map group.
class c_server_to_client_event_add_object : public server_to_client_event_of_kind<74>
{
};

class c_server_to_client_event_update_object : public server_to_client_event_of_kind<75>
{
};

class c_server_to_client_event_remove_object : public server_to_client_event_of_kind<76>
{
};

class c_server_to_client_event_sync_object_physics : public server_to_client_event_of_kind<77>
{
};

class c_server_to_client_event_set_flare_lit : public server_to_client_event_of_kind<78>
{
};

class c_server_to_client_event_set_fire_lit : public server_to_client_event_of_kind<79>
{
};

class c_server_to_client_event_set_fire_explode : public server_to_client_event_of_kind<80>
{
};

class c_server_to_client_event_sync_fire_magnitude : public server_to_client_event_of_kind<81>
{
};

// The player counterpart is teleport_player at 82, a separate class in the character group.
class c_server_to_client_event_teleport_dynamic_object : public server_to_client_event_of_kind<83>
{
};

// This and the tree velocity event are far from the related tree kinds 59 to 61, so a numeric
// range does not cover the whole group.
class c_server_to_client_event_sync_mineral_deposit : public server_to_client_event_of_kind<168>
{
};

class c_server_to_client_event_sync_tree_velocity : public server_to_client_event_of_kind<169>
{
};
