#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/records/body_motion_element.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Motion-state events: vehicle bodies, dynamic objects and wildlife following the host.
// The stamp orders poses: a receiver applies one only when its stamp is newer.

class c_server_to_client_event_set_vehicle_body_motion_state : public server_to_client_event_of_kind<126>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t stamp = 0;
    // One per body in the vehicle's body order; the main body's is the reference pose.
    mm_queue<body_motion_element> bodies;

    void serialise(mm_stream& stream) override;
};

// An object id or animal id, a stamp and a world pose.
class server_to_client_object_pose
{
public:
    uint32_t object_id = 0;
    uint32_t stamp = 0;
    mm_vec3_f64 position;
    mm_quat rotation;

    void serialise_object_pose(mm_stream& stream);
};

class c_server_to_client_event_set_dynamic_motion_state : public server_to_client_event_of_kind<127>,
                                                          public server_to_client_object_pose
{
public:
    void serialise(mm_stream& stream) override { serialise_object_pose(stream); }
};

// A dynamic object resting on a vehicle body, with its position on that body.
class c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle
    : public server_to_client_event_of_kind<128>,
      public server_to_client_object_pose
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body = 0;
    mm_vec3 local_position;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_wildlife_motion_state : public server_to_client_event_of_kind<129>,
                                                           public server_to_client_object_pose
{
public:
    void serialise(mm_stream& stream) override { serialise_object_pose(stream); }
};
