#pragma once

#include <cstdint>

class c_scene_vehicle_group;

// Every body of the vehicle and each of its separately replicated wheels forgets what it last
// sent the peer, so the next replication pass sends that peer the whole vehicle afresh: the
// main body, and every other part relative to it, whether it has moved or not.
void vehicle_motion_forget_peer(c_scene_vehicle_group& vehicle, uint16_t peer_id);
