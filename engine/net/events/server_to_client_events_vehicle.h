/*
 * Declares the payloads of the vehicle events, from adding and removing a vehicle to forces,
 * contacts and drill rods. Events with named fields derive from server_to_client_event_of_kind and
 * override serialise, while the three that carry state or physics documents take an id and a
 * buffer from a common base and add only their kind number. The vehicle_id is the thread between
 * them: it arrives with the add event, and the later state, connection, force, contact, fire and
 * removal events name the vehicle by it.
 */
#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"
#include "engine/net/events/server_to_client_event_layouts.h"

#include <cstdint>

// Vehicle lifecycle, state and connection events: vehicles added and removed, their
// states and physics, connections between them, forces, contacts, fires and drill rods.

class c_server_to_client_event_add_vehicle : public server_to_client_event_of_kind<41>
{
public:
    mm_mat4_f64 transform;
    mm_string edit_grid_id;
    mm_string custom_tooltip;
    mm_vec3_f64 edit_grid_position;
    // Travels after the transform, the two strings and the grid position, so a reader has to get
    // through those before it knows which vehicle they belong to.
    uint32_t vehicle_id = 0;
    // 0 or 1.
    uint32_t on_map = 0;
    bool is_static = false;
    bool is_render_vehicle = false;
    bool is_first_spawn = false;
    bool is_editable = false;
    bool is_invulnerable = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_vehicle : public server_to_client_event_of_kind<42>
{
public:
    uint32_t vehicle_id = 0;

    void serialise(mm_stream& stream) override;
};

// The vehicle id, then its state document delta-encoded against the state the peer holds.
class c_server_to_client_event_set_initial_vehicle_state : public server_to_client_event_id_and_buffer<43>
{
};

// The vehicle id, then its next state document delta-encoded against the state the peer
// holds.
class c_server_to_client_event_delta_update_vehicle_state : public server_to_client_event_id_and_buffer<44>
{
};

// The vehicle id, then the compressed document of its bodies' physics state.
class c_server_to_client_event_sync_vehicle_physics : public server_to_client_event_id_and_buffer<45>
{
};

// Joins two ends, each given by a vehicle and a voxel position. The two ids are separate fields,
// so the layout also allows both ends to name the same vehicle.
class c_server_to_client_event_create_connection : public server_to_client_event_of_kind<46>
{
public:
    uint32_t vehicle_id_a = 0;
    // Found anywhere in the vehicle: no body travels.
    mm_vec3_s32 voxel_position_a;
    uint32_t vehicle_id_b = 0;
    mm_vec3_s32 voxel_position_b;

    void serialise(mm_stream& stream) override;
};

// Names one end only, where the create event names both, so the other end has to be found from
// this one.
class c_server_to_client_event_destroy_connection : public server_to_client_event_of_kind<47>
{
public:
    uint32_t vehicle_id = 0;
    mm_vec3_s32 voxel_position;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_train_connector_state : public server_to_client_event_of_kind<48>
{
public:
    uint32_t value_a = 0;
    uint32_t value_b = 0;
    uint32_t value_c = 0;
    uint32_t value_d = 0;
    mm_vec3_f64 position;
    uint32_t value_e = 0;
    uint32_t value_f = 0;
    uint32_t value_g = 0;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

// Force and point are sent as mm_vec3, not as the mm_vec3_f64 used for positions such as
// edit_grid_position, so the types are not interchangeable.
class c_server_to_client_event_handle_force : public server_to_client_event_of_kind<49>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3 force;
    mm_vec3 point;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_vehicle_physics_contact : public server_to_client_event_of_kind<50>
{
public:
    uint32_t contact_value = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3 vector_a;
    mm_vec3 vector_b;
    // A float, as is value_b, whereas the fields of the same names in the drill rod constraint
    // event are unsigned integers.
    float value_a = 0.0f;
    bool flag = false;
    float value_b = 0.0f;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_extinguish_vehicle_body_fire : public server_to_client_event_of_kind<148>
{
public:
    uint32_t vehicle_id = 0;
    uint32_t body_id = 0;

    void serialise(mm_stream& stream) override;
};

// Identified by an object_id, with no vehicle id in the payload, and carries a whole transform,
// not a change to an earlier one.
class c_server_to_client_event_update_drill_rod_constraints : public server_to_client_event_of_kind<171>
{
public:
    uint32_t object_id = 0;
    mm_mat4_f64 transform;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_component_drill_rod_constraint : public server_to_client_event_of_kind<172>
{
public:
    uint32_t value_a = 0;
    uint32_t value_b = 0;
    uint32_t value_c = 0;
    uint32_t value_d = 0;
    // One 12-byte unit.
    mm_vec3_s32 voxel_position;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

// Carries a single number, so that value alone has to tell the receiver what to remove.
class c_server_to_client_event_remove_drill_rod_data : public server_to_client_event_of_kind<173>
{
public:
    uint32_t value = 0;

    void serialise(mm_stream& stream) override;
};
