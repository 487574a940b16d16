#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_merge_bodies.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_vehicle_component.h"

#include <cstdint>

class c_scene_object;

// What one recorded step changed. Kind 1 belongs to the tile editor, the others to the
// vehicle editor.
enum class e_edit_history_entry_kind : int32_t
{
    object_transform = 1,
    components_added = 2,
    components_removed = 3,
    component_states = 4,
    bodies_merged = 5,
};

// An editor's undo and redo: each step is a list of snapshot records and the operations that
// replay them, so nothing of the edited thing is copied whole. Every step is followed by its
// twin, an entry of the same kind that is never applied as a step of its own: the twin of a
// state step carries the states after it, which redo writes. A move keeps its transform
// after the move in its own entry (`transform_after`): the next push drops the twin.
class c_edit_history
{
public:
    // One record replayed on the owner (`context`), which holds everything the operation acts
    // on.
    using record_operation = void (*)(void* context, c_scene_object_construction_info& record);
    using transform_operation = void (*)(void* context, c_scene_object* object, const mm_mat4_f64& transform,
                                         c_scene_object_construction_info& record);

    class entry
    {
    public:
        // Kind 1 only: the object and its transform, and in the step (not the twin) the
        // transform after the move, which redo puts on the step's own records.
        c_scene_object* scene_object = nullptr;
        mm_mat4_f64 transform;
        mm_mat4_f64 transform_after;
        e_edit_history_entry_kind kind = e_edit_history_entry_kind::components_added;
        // One slot per use; a slot the kind does not use stays null.
        transform_operation transform_apply = nullptr;
        record_operation undo_apply = nullptr;
        record_operation redo_apply = nullptr;
        record_operation state_apply = nullptr;
        record_operation merge_apply = nullptr;
        record_operation split_apply = nullptr;
        // Component snapshots for kinds 2 to 4, merge records for kind 5.
        mm_queue_owned<c_scene_object_construction_info> records;
        void* context = nullptr;
    };

    // The owner's operations the vehicle pushes put into their entries.
    struct component_operations
    {
        record_operation add_component = nullptr;
        record_operation remove_component = nullptr;
        record_operation restore_component_state = nullptr;
        record_operation merge_bodies = nullptr;
        record_operation split_body = nullptr;
    };

    // An object step's operations: make an object again from a record, and remove the object
    // a record names.
    struct object_operations
    {
        record_operation create = nullptr;
        record_operation remove = nullptr;
    };

    c_edit_history() = default;
    explicit c_edit_history(const component_operations& vehicle_operations) : operations(vehicle_operations) {}
    c_edit_history(const c_edit_history&) = delete;
    c_edit_history& operator=(const c_edit_history&) = delete;

    // A step and its twin, each with its own copies of the records; the undone steps and the
    // previous twin go first.
    void push_components_added(const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records,
                               void* context);
    void push_components_removed(const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records,
                                 void* context);
    void push_bodies_merged(const mm_queue_owned<c_scene_object_construction_info_merge_bodies>& records,
                            void* context);
    // The states before a change. A state entry at the cursor (the previous state step's
    // twin, or an undone state step) takes them in instead of a new entry, so consecutive
    // changes share entries. The caller then appends the states after it.
    void push_component_states(const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records,
                               void* context);
    // The twin of the state step just pushed: the states after the change.
    void append_component_states(const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records,
                                 void* context);

    // Object steps of the tile editor, kind 2 (added) or 3 (removed), each entry holding its
    // own copies of `records` (which the caller keeps); an entry of any other kind keeps no
    // records and replays nothing. Push drops every entry from the cursor, appends one and
    // moves the cursor past it; append adds one and leaves the cursor; record is a push and
    // an append of kind 2.
    template <class record_t>
    void push_objects(e_edit_history_entry_kind kind, const mm_queue_owned<record_t>& records,
                      const object_operations& object_ops, void* context)
    {
        drop_from(cursor);
        append_objects(kind, records, object_ops, context);
        cursor = entries.size();
    }
    template <class record_t>
    void append_objects(e_edit_history_entry_kind kind, const mm_queue_owned<record_t>& records,
                        const object_operations& object_ops, void* context)
    {
        entry* made = append_object_entry(kind, object_ops, context);
        if (kind == e_edit_history_entry_kind::components_added || kind == e_edit_history_entry_kind::components_removed)
            for (const record_t* record : records)
                made->records.push_back_owned(new record_t(*record));
    }
    template <class record_t>
    void record_objects(const mm_queue_owned<record_t>& records, const object_operations& object_ops, void* context)
    {
        push_objects(e_edit_history_entry_kind::components_added, records, object_ops, context);
        append_objects(e_edit_history_entry_kind::components_added, records, object_ops, context);
    }
    // A move's step at the press: the object's transform before, with base-only copies of
    // `records`. The release appends the twin and stores the transform after the move into
    // the step as well.
    void push_transform(c_scene_object& object, const mm_queue_owned<c_scene_object_construction_info>& records,
                        transform_operation operation, void* context);
    void append_transform(c_scene_object& object, const mm_queue_owned<c_scene_object_construction_info>& records,
                          transform_operation operation, void* context);

    // One entry in one direction; the partner holds a state step's states after it.
    static void apply(entry& applied, bool undo, entry* partner);
    // False, and nothing happens, when there is nothing to undo or redo.
    bool undo();
    bool redo();
    void clear();

    bool can_undo() const { return cursor > 0; }
    bool can_redo() const { return cursor + 1 < entries.size(); }

    mm_queue_owned<entry> entries;
    // The entries below it are the steps that can be undone.
    uint32_t cursor = 0;
    component_operations operations;

private:
    void drop_from(uint32_t index);
    entry* make_entry(e_edit_history_entry_kind kind, void* context);
    entry* append_object_entry(e_edit_history_entry_kind kind, const object_operations& object_ops, void* context);
    entry* append_transform_entry(c_scene_object& object,
                                  const mm_queue_owned<c_scene_object_construction_info>& records,
                                  transform_operation operation, void* context);
    void push_pair(e_edit_history_entry_kind kind,
                   const mm_queue_owned<c_scene_object_construction_info_vehicle_component>* components,
                   const mm_queue_owned<c_scene_object_construction_info_merge_bodies>* merges, void* context);
};
