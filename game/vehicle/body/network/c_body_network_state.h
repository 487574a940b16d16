#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/network/c_vehicle_body_peer_state.h"

#include <cstdint>

class mm_physics_scene;
class mm_physics_scene_object;

// The network state of one vehicle body or wheel head: on the host the transform it
// replicates and what each peer was last sent; on a peer that does not host the transforms
// between which the body is shown while updates arrive, its physics object gliding to the
// replicated transform instead of jumping there.
class c_body_network_state
{
public:
    // A target received from the host with its tick. The first one also becomes the
    // previous transform, so the body appears where it is instead of gliding in from the
    // origin. A transform that is not finite (a broken peer) is ignored whole.
    void set_network_target(uint32_t tick, const mm_mat4_f64& transform);

    // Forgets the first send record of the peer, keeping the order of the others, so the
    // next replication pass sends that peer the vehicle afresh.
    void remove_peer_state(uint16_t peer_id);

    // One step towards the target at step number `step`: the rotation by the shorter arc
    // and the translation each a 1 / (steps left) part of the way, so an unchanged target
    // is reached on the step before the network tick and copied exactly from then on (also
    // when the tick is 0). The result is queued as the object's kinematic target.
    // On the host nothing happens. A target that is not finite (a broken peer) is ignored,
    // so it never spoils the previous transform.
    void smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object, uint32_t step);

    // On the host the rigid body's world transform, copied every tick.
    mm_mat4_f64 world_transform;
    // The host's send record per peer.
    mm_queue<c_vehicle_body_peer_state> peer_states;
    // On a peer: the transform shown before the current target, last given to the physics
    // object.
    mm_mat4_f64 previous_transform;
    // On a peer: the last world transform received.
    mm_mat4_f64 target_transform;
    // On a peer: the last transform received relative to the vehicle's main body.
    mm_mat4_f64 relative_transform;
    // The tick that came with the last target: when the target is to be reached.
    uint32_t network_tick = 0;
    // 0 until the first target arrives.
    uint8_t initialised = 0;
};
