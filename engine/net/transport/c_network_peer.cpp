/*
 * Keeps one peer's records of sent vehicle states, map vehicles and map zones, found by linear
 * search over small queues. Map vehicles use two lists: has_map_vehicle and remove_map_vehicle
 * work on the plain ids, add_map_vehicle on the records with name and summaries.
 */
#include "engine/net/transport/c_network_peer.h"

network_sent_vehicle_state* c_network_peer::find_sent_vehicle_state(uint32_t vehicle_id)
{
    for (network_sent_vehicle_state* record : sent_vehicle_states)
    {
        if (record->vehicle_id == vehicle_id)
            return record;
    }
    return nullptr;
}

// Does not look for an existing record, so call find_sent_vehicle_state first: with duplicates,
// find would return only the older one.
network_sent_vehicle_state* c_network_peer::add_sent_vehicle_state(uint32_t vehicle_id)
{
    auto* record = new network_sent_vehicle_state();
    record->vehicle_id = vehicle_id;
    sent_vehicle_states.push_back_owned(record);
    return record;
}

void c_network_peer::remove_sent_vehicle_state(uint32_t vehicle_id)
{
    for (uint32_t i = 0; i < sent_vehicle_states.size(); ++i)
    {
        if (sent_vehicle_states.get(i)->vehicle_id == vehicle_id)
        {
            sent_vehicle_states.remove_at(i);
            return;
        }
    }
}

bool c_network_peer::has_map_vehicle(uint32_t vehicle_id) const
{
    for (uint32_t id : map_vehicles)
    {
        if (id == vehicle_id)
            return true;
    }
    return false;
}

void c_network_peer::add_map_vehicle(uint32_t vehicle_id, const mm_byte_buffer& summary_a,
                                     const mm_byte_buffer& summary_b, const mm_string& name)
{
    auto* record = new network_map_vehicle_record();
    record->vehicle_id = vehicle_id;
    record->name = name;
    record->summary_a.assign(summary_a);
    record->summary_b.assign(summary_b);
    map_vehicle_records.push_back_owned(record);
}

void c_network_peer::remove_map_vehicle(uint32_t vehicle_id)
{
    map_vehicles.remove_value(vehicle_id);
}

network_map_zone_record* c_network_peer::find_map_zone(uint32_t zone_index)
{
    for (network_map_zone_record* record : map_zone_records)
        if (record->zone_index == zone_index)
            return record;
    return nullptr;
}

void c_network_peer::remove_map_zone(uint32_t zone_index)
{
    // Walks backwards so that a removal shifts only records already visited: with zones 4, 7, 7,
    // removing 7 takes index 2, then 1. An empty queue ends the loop before the unsigned index is
    // used.
    for (uint32_t i = map_zone_records.size(); i-- > 0;)
        if (map_zone_records.get(i)->zone_index == zone_index)
            map_zone_records.remove_at(i);
}
