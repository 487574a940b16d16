#pragma once

#include "game/services/items/c_character_inventory.h"

#include <array>
#include <cstdint>

class c_network_peer;
class c_scene;
class dynamic_object_data;
class mm_network_api;

// The item type in each of the sender's inventory slots, as the records hold them and this
// tick's admitted slot changes and discards of that sender have left them.
using host_request_slot_types = std::array<uint32_t, c_character_inventory::slot_count>;

// What the rules of one request look at: the session, the remote peer that sent it, its
// character record (null without one) and the world.
struct host_request_check_context
{
    mm_network_api& session;
    const c_network_peer& sender;
    const dynamic_object_data* sender_record;
    c_scene& world;
};
