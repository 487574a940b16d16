/*
 * Empties the body's per-peer send records and touches nothing else.
 */
#include "game/vehicle/body/network/body_reset_for_removal.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"

void body_reset_for_removal(c_scene_vehicle_body& body)
{
    body.motion_replication.peer_states.clear();
}
