/*
 * Passes motion-state fields to the stream, with one shared pose layout that the dynamic-object,
 * wildlife and grounded-vehicle events start from.
 */
#include "engine/net/events/server_to_client_events_motion_state.h"

void c_server_to_client_event_set_vehicle_body_motion_state::serialise(mm_stream& stream)
{
    stream.serialise(vehicle_id);
    stream.serialise(stamp);
    stream.serialise_queue(bodies);
}

void server_to_client_object_pose::serialise_object_pose(mm_stream& stream)
{
    stream.serialise(object_id);
    stream.serialise(stamp);
    stream.serialise(position);
    stream.serialise(rotation);
}

void c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle::serialise(mm_stream& stream)
{
    // The shared pose comes first, so the vehicle fields extend that layout without disturbing it.
    serialise_object_pose(stream);
    stream.serialise(vehicle_id);
    stream.serialise(body);
    stream.serialise(local_position);
}
