/*
 * Passes on what happens to vehicles in two ways. Damage is stored as notices in one list of the
 * sink, while the other calls put an event straight into the update of each peer that passes their
 * filter. A peer whose update is null is skipped by all of those, but the further tests differ
 * from call to call.
 */
#include "engine/net/c_network_message_sink.h"

#include "engine/net/c_server_to_client_event_list.h"
#include "engine/net/server_to_client_events_vehicle_component.h"

void c_network_message_sink::push_component_damaged(uint32_t vehicle_id, const mm_vec3_s32& voxel_position,
                                                    int32_t damage_change, uint32_t body_index)
{
    // Nothing is merged: changes of 5 and 3 on one voxel leave two notices, in call order.
    component_damage_notice notice;
    notice.vehicle_id = vehicle_id;
    notice.voxel_position = voxel_position;
    notice.damage_change = damage_change;
    notice.body_index = body_index;
    component_damage_notices.push_back(notice);
}

void c_network_message_sink::push_door_seal_state(uint32_t record_index, uint32_t vehicle_id, uint32_t body_id,
                                                  bool sealed, bool is_open)
{
    for (const peer& p : peers)
    {
        if (p.update == nullptr || p.skip_events != 0)
            continue;
        // Allocated inside the loop because the receiving list owns its events; one event shared
        // by two peers would be deleted twice.
        auto* event = new c_server_to_client_event_update_door_seal_state();
        event->opening_index = record_index;
        event->vehicle_id = vehicle_id;
        event->body_id = body_id;
        event->is_sealed = sealed;
        // The open state travels in `flag`, apart from is_sealed.
        event->flag = is_open;
        p.update->push(event);
    }
}

void c_network_message_sink::push_activate_radar_detector(uint32_t vehicle_id)
{
    // Tests for an update alone: the local peer and peers with skip_events set are included.
    for (const peer& p : peers)
        if (p.update != nullptr)
            p.update->push_activate_radar_detector(vehicle_id);
}

void c_network_message_sink::push_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id,
                                                             uint32_t body_index)
{
    for (const peer& p : peers)
    {
        // Leaves out the local peer, but does not look at skip_events as push_door_seal_state()
        // does.
        if (p.update == nullptr || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_update_transponder_locator();
        event->voxel_position = voxel_position;
        event->vehicle_id = vehicle_id;
        event->body_id = body_index;
        p.update->push(event);
    }
}
