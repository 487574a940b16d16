/*
 * Declares the messages that keep a client's trees, tiles and loose objects in step with the
 * server. Each class ties a kind number to a set of fields, and serialise moves those fields in
 * the order in which they are declared. Whole states are loaded from byte buffers, while the
 * smaller events change one tree, tile, object or deposit named by its cell, id or index. The
 * events that carry an object document inherit their fields from a shared base, so a change to
 * that base alters the format of all of them.
 */
#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event.h"

#include <cstdint>

// World object, tile and tree events: dynamic objects, flares and fires, tiles and their
// state, trees, oil spills and mineral deposits. Byte buffers travel as they are; their
// readers check them.

class c_server_to_client_event_load_tree_states : public server_to_client_event_of_kind<59>
{
public:
    // Opaque at this level: a buffer that arrives complete may still be malformed, and that shows
    // when its reader parses it.
    mm_byte_buffer tree_states;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_tree : public server_to_client_event_of_kind<60>
{
public:
    // 0 hands index and value to the tree manager; 1 to 3 set the tree's state.
    uint32_t action = 0;
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    // Used along with the cell, whereas the dynamic tree events name their tree by a single
    // tree_id.
    uint32_t tree_index = 0;
    // Travels for every action, including those that set tree_state, so the message has the same
    // fields whichever action is chosen.
    uint32_t value = 0;
    uint16_t tree_state = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_tree_dynamic : public server_to_client_event_of_kind<61>
{
public:
    // Selects the operation, as in the cell-based event, but there is no index or value here to
    // hand on: tree_id and tree_state are all it can act on.
    uint32_t action = 0;
    uint32_t tree_id = 0;
    uint16_t tree_state = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_load_env_state : public server_to_client_event_of_kind<62>
{
public:
    // Each a binary document, loaded in this order.
    mm_byte_buffer env_data;
    mm_byte_buffer ropes;
    mm_byte_buffer fish;
    mm_byte_buffer volcanoes;
    mm_byte_buffer minerals;
    mm_byte_buffer oil_spills;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_load_oil_spill_states : public server_to_client_event_of_kind<63>
{
public:
    // Carries spill states on their own, so they can be sent without the other environment
    // documents. It is a separate field from oil_spills above.
    mm_byte_buffer oil_spill_states;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_init_tile : public server_to_client_event_of_kind<65>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    // Sent when a tile is initialised; the add, remove and state events name the tile by its cell
    // alone.
    mm_string path;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_add_tile : public server_to_client_event_of_kind<66>
{
public:
    // Signed, so cells on the negative side of the origin are valid, such as -3, 7.
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_remove_tile : public server_to_client_event_of_kind<67>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_update_tile_state : public server_to_client_event_of_kind<68>
{
public:
    int32_t cell_x = 0;
    int32_t cell_z = 0;
    // Delta-encoded against the state the peer holds for the tile.
    mm_byte_buffer state_delta;

    void serialise(mm_stream& stream) override;
};

// An object id and a binary document of its record, its changes or its physics state.
class server_to_client_object_document
{
public:
    uint32_t object_id = 0;
    mm_byte_buffer document;

    void serialise_object_document(mm_stream& stream);
};

// The first base supplies the kind and the second the fields. The second is no event itself, so
// its method cannot override serialise, and this class has to forward to it.
class c_server_to_client_event_add_object : public server_to_client_event_of_kind<74>,
                                            public server_to_client_object_document
{
public:
    void serialise(mm_stream& stream) override { serialise_object_document(stream); }
};

// Same fields as the add event; the kind number alone tells a receiver that the document holds
// changes rather than a whole record.
class c_server_to_client_event_update_object : public server_to_client_event_of_kind<75>,
                                               public server_to_client_object_document
{
public:
    void serialise(mm_stream& stream) override { serialise_object_document(stream); }
};

class c_server_to_client_event_remove_object : public server_to_client_event_of_kind<76>
{
public:
    // Declared here rather than inherited: deriving from the document base would add a buffer that
    // a removal has no use for.
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

// The third user of the shared layout, with the object's physics state as the document.
class c_server_to_client_event_sync_object_physics : public server_to_client_event_of_kind<77>,
                                                     public server_to_client_object_document
{
public:
    void serialise(mm_stream& stream) override { serialise_object_document(stream); }
};

class c_server_to_client_event_set_flare_lit : public server_to_client_event_of_kind<78>
{
public:
    uint32_t object_id = 0;
    bool is_lit = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_fire_lit : public server_to_client_event_of_kind<79>
{
public:
    uint32_t object_id = 0;
    bool is_lit = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_set_fire_explode : public server_to_client_event_of_kind<80>
{
public:
    uint32_t object_id = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_fire_magnitude : public server_to_client_event_of_kind<81>
{
public:
    uint32_t object_id = 0;
    // Sent together with is_lit, so a receiver need not infer from a magnitude of 0 that the fire
    // is out.
    float magnitude = 0.0f;
    bool is_lit = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_teleport_dynamic_object : public server_to_client_event_of_kind<83>
{
public:
    uint32_t object_id = 0;
    mm_vec3_f64 position;
    bool flag = false;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_mineral_deposit : public server_to_client_event_of_kind<168>
{
public:
    // 16 bits, so the format can address deposits 0 to 65535; a larger index would be cut off on
    // assignment.
    uint16_t deposit_index = 0;
    // An unsigned whole number, unlike the float amounts of vehicle tanks and hoppers, so
    // fractions are lost and a negative amount cannot be sent.
    uint32_t amount = 0;

    void serialise(mm_stream& stream) override;
};

class c_server_to_client_event_sync_tree_velocity : public server_to_client_event_of_kind<169>
{
public:
    uint32_t tree_id = 0;
    // Rotation only: neither a position nor a linear velocity goes with it.
    mm_vec3 angular_velocity;

    void serialise(mm_stream& stream) override;
};
