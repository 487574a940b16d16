#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_aabb_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_object;
class c_vehicle_world_radios;
class mm_physics_scene;

// Every dynamic object record of a world: it hands out ids, keeps the records in id order
// for lookup, knows which are live and which are parked, indexes the parked ones by place
// and saves them all. Logic thread only.
class dynamic_object_store
{
public:
    // The parked record an item of the spatial index stands for.
    struct spatial_payload
    {
        dynamic_object_data* record = nullptr;
    };

    // Room of the spatial index and its smallest cell, in metres.
    static constexpr float spatial_index_extent = 1024.0f;
    static constexpr float spatial_index_min_size = 4.0f;
    // A parked record is indexed as a cube of this half side round its position.
    static constexpr double spatial_half_extent = 10.0;

    // The last id handed out; it only grows, and is saved, so no id is used twice.
    uint32_t object_counter = 0;
    // Every record, in ascending id order.
    mm_queue_owned<dynamic_object_data> records;
    // Records with live objects (state 4), in the order they went live.
    mm_queue<dynamic_object_data*> live_records;
    // Records in the spatial index.
    mm_queue<dynamic_object_data*> parked_records;
    mm_aabb_octree<spatial_payload> spatial_index{spatial_index_extent, spatial_index_min_size};

    dynamic_object_store() = default;
    ~dynamic_object_store() { destroy_all(); }
    dynamic_object_store(const dynamic_object_store&) = delete;
    dynamic_object_store& operator=(const dynamic_object_store&) = delete;

    // Deletes every record and empties the lists and the index. Live objects are deleted as
    // they are: the world's teardown uses the form below.
    void destroy_all();
    // The same, with every live record's objects first taken out of the physics, the radio
    // list and the resource manager.
    void destroy_all(c_resource_manager_deferred* resources, mm_physics_scene& physics, c_vehicle_world_radios* radios);

    // A new record with the next id, parked at the transform.
    dynamic_object_data* add_object(const mm_mat4_f64& transform, e_dynamic_object_type type);
    // The same, not parked: for objects the caller makes live at once.
    dynamic_object_data* add_object_without_notify(const mm_mat4_f64& transform, e_dynamic_object_type type);
    // A survivor whose gender is drawn from the shared generator and who faces along the
    // transform's forward axis.
    dynamic_object_data* add_character(const mm_mat4_f64& transform, int32_t char_type, int32_t char_outfit,
                                       uint32_t char_color_seed, float yaw, float pitch);
    // A sea animal whose health follows from its species and size.
    dynamic_object_data* add_animal(float scale, const mm_mat4_f64& transform, int32_t kind);
    // A land creature whose health follows from its species' strength and its scale. Null,
    // with no id used, while the arid-mainland content is off or for a kind with no species.
    dynamic_object_data* add_creature(float scale, const mm_mat4_f64& transform, int32_t kind);

    // Parks a record: indexed as a 20 m cube round its position.
    void register_object(dynamic_object_data* record);
    // Takes a parked record out of the index; nothing for one that is not parked.
    void unregister_object(dynamic_object_data* record);
    // Parks every record after a load. In a multiplayer session the player characters of
    // the save become AI survivors until a player takes one over.
    void register_all();

    // Builds the record's live objects and lists it as live.
    void make_live(dynamic_object_data* record, const dynamic_object_instantiation_context& context);
    // The same on a client for a record the host sent (parked); nothing on the host or for a
    // record that is not parked.
    void make_live_on_client(dynamic_object_data* record, const dynamic_object_instantiation_context& context);

    // Binary search by id; `index` (when given) receives the record's place.
    dynamic_object_data* find(uint32_t id, uint32_t* index = nullptr) const;
    dynamic_object_data* find_record(uint32_t id) const { return find(id); }
    // The live object of the record with the id: its character, object, animal or creature,
    // the first present; null when none is live.
    c_scene_object* find_live_object(uint32_t id) const;

    // A record the host sent: the one already held with that id, else a new one read from
    // the bytes and put in its place by id (parked on the host). Null, with nothing added,
    // when the bytes do not read whole, describe another id or carry a transform that is
    // not finite.
    dynamic_object_data* find_or_create_from_data(uint32_t id, const mm_byte_buffer& data);
    // Every record with the id read again from the bytes; a record is left as it was when
    // the bytes do not read whole or carry a transform that is not finite. Live objects are
    // not rebuilt.
    void apply_data(uint32_t id, const mm_byte_buffer& data);
    // Deletes the record with the id, whether live or parked; its live objects first leave
    // the physics (when given), the radio list and the resource manager.
    void remove_object(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                       c_vehicle_world_radios* radios, uint32_t id);
    // The host's live state of a record's first live object (character, object, fire,
    // animal) from bytes; nothing for an unknown or parked record, or bytes that do not read
    // whole.
    void apply_live_state(mm_physics_scene& physics, uint32_t id, const mm_byte_buffer& data);

    // Every live record's tick in live order, then free charges are fixed to their targets.
    void update(const dynamic_object_tick_context& context);
    // After each physics step: the live objects take their bodies' state.
    void sync_from_physics(mm_physics_scene& physics);

    // "object_counter", then the records: in XML one "object" per record inside
    // "pseudo_data", leaving out records that are destroyed; in binary a counted list of
    // every record. Reading XML appends to the records held and then puts them in id order
    // with the counter at least the largest id; reading binary replaces them, and leaves
    // none when the list does not read whole.
    void serialise(mm_document& document, mm_xml_node* node);

private:
    dynamic_object_data* add_new(const mm_mat4_f64& transform, e_dynamic_object_type type);
    void serialise_binary_records(mm_document& document);
    void sort_after_xml_read();
};
