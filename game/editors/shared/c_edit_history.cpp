/*
 * Keeps a list of edits and a cursor, and undoes or redoes them by calling back into the code that
 * changes the objects. Entries below the cursor are the steps undo can take, newest last; undo
 * moves the cursor down and redo moves it up. A push normally discards what lies at or beyond the
 * cursor, while an append adds an entry at the end without moving it. Each entry owns copies of
 * its records and carries its own callbacks and context.
 */
#include "game/editors/shared/c_edit_history.h"

#include "game/world/objects/c_scene_object.h"

namespace
{

template <class record_t>
void copy_records(const mm_queue_owned<record_t>& from, c_edit_history::entry& into)
{
    // Each entry needs copies of its own, since entries are dropped one at a time and take their
    // records with them.
    for (const record_t* record : from)
        into.records.push_back_owned(new record_t(*record));
}

void apply_records(c_edit_history::record_operation operation, c_edit_history::entry& source, void* context)
{
    // An entry with no callback set changes nothing, yet undo and redo still move the cursor past
    // it and return true.
    if (operation == nullptr)
        return;
    for (c_scene_object_construction_info* record : source.records)
        operation(context, *record);
}

} // namespace

void c_edit_history::drop_from(uint32_t index)
{
    // Keeps entries 0 to index - 1: with 5 entries and index 3, entries 4 and 3 go. An index at or
    // past the end removes nothing. The cursor is left to the caller.
    while (entries.size() > index)
        entries.pop_back();
}

// Callbacks are copied from operations now, so a later change there affects new entries only. The
// result is not in the list yet; the caller must hand it to push_back_owned.
c_edit_history::entry* c_edit_history::make_entry(e_edit_history_entry_kind kind, void* context)
{
    auto* made = new entry();
    made->kind = kind;
    made->context = context;
    switch (kind)
    {
    case e_edit_history_entry_kind::components_added:
        made->undo_apply = operations.remove_component;
        made->redo_apply = operations.add_component;
        break;
    case e_edit_history_entry_kind::components_removed:
        made->undo_apply = operations.add_component;
        made->redo_apply = operations.remove_component;
        break;
    case e_edit_history_entry_kind::component_states:
        made->state_apply = operations.restore_component_state;
        break;
    case e_edit_history_entry_kind::bodies_merged:
        made->merge_apply = operations.merge_bodies;
        made->split_apply = operations.split_body;
        break;
    case e_edit_history_entry_kind::object_transform:
        break;
    }
    return made;
}

// Unlike the push methods, this leaves the cursor and any entries beyond it alone. The new entry
// has no records, and the list owns it, so the returned pointer is good only until the entry is
// dropped.
c_edit_history::entry* c_edit_history::append_object_entry(e_edit_history_entry_kind kind,
                                                          const object_operations& object_ops, void* context)
{
    auto* made = new entry();
    made->kind = kind;
    made->context = context;
    if (kind == e_edit_history_entry_kind::components_added)
    {
        made->undo_apply = object_ops.remove;
        made->redo_apply = object_ops.create;
    }
    else if (kind == e_edit_history_entry_kind::components_removed)
    {
        made->undo_apply = object_ops.create;
        made->redo_apply = object_ops.remove;
    }
    entries.push_back_owned(made);
    return made;
}

c_edit_history::entry* c_edit_history::append_transform_entry(
    c_scene_object& object, const mm_queue_owned<c_scene_object_construction_info>& records,
    transform_operation operation, void* context)
{
    auto* made = new entry();
    made->kind = e_edit_history_entry_kind::object_transform;
    made->scene_object = &object;
    made->transform = object.transform;
    // Both ends start equal. Until append_transform stores the final transform in this step, redo
    // leads to the same place as undo.
    made->transform_after = object.transform;
    made->transform_apply = operation;
    made->context = context;
    for (const c_scene_object_construction_info* record : records)
    {
        // The base fields only, whatever kind the caller's record is.
        auto* copy = new c_scene_object_construction_info();
        copy->numeric_id = record->numeric_id;
        copy->id = record->id;
        copy->second_name = record->second_name;
        copy->position = record->position;
        made->records.push_back_owned(copy);
    }
    entries.push_back_owned(made);
    return made;
}

void c_edit_history::push_transform(c_scene_object& object,
                                    const mm_queue_owned<c_scene_object_construction_info>& records,
                                    transform_operation operation, void* context)
{
    drop_from(cursor);
    append_transform_entry(object, records, operation, context);
    // The step is now the last entry with the cursor just past it, which is the state
    // append_transform tests for.
    cursor = entries.size();
}

void c_edit_history::append_transform(c_scene_object& object,
                                      const mm_queue_owned<c_scene_object_construction_info>& records,
                                      transform_operation operation, void* context)
{
    // The step the press pushed stands just below the cursor.
    if (cursor > 0 && cursor == entries.size())
    {
        entry* step = entries.get(cursor - 1);
        if (step->kind == e_edit_history_entry_kind::object_transform && step->scene_object == &object)
            step->transform_after = object.transform;
    }
    // Added without moving the cursor, so the next undo still takes the step below it.
    append_transform_entry(object, records, operation, context);
}

void c_edit_history::push_pair(e_edit_history_entry_kind kind,
                               const mm_queue_owned<c_scene_object_construction_info_vehicle_component>* components,
                               const mm_queue_owned<c_scene_object_construction_info_merge_bodies>* merges,
                               void* context)
{
    drop_from(cursor);
    // The first twin is the step itself and ends up below the cursor; the second stays at the
    // cursor until a later push drops it. Pushing A and then B gives A, A with cursor 1, then A,
    // B, B with cursor 2.
    for (int twin = 0; twin < 2; ++twin)
    {
        entry* made = make_entry(kind, context);
        entries.push_back_owned(made);
        if (components != nullptr)
            copy_records(*components, *made);
        if (merges != nullptr)
            copy_records(*merges, *made);
        if (twin == 0)
            cursor = entries.size();
    }
}

void c_edit_history::push_components_added(
    const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records, void* context)
{
    push_pair(e_edit_history_entry_kind::components_added, &records, nullptr, context);
}

void c_edit_history::push_components_removed(
    const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records, void* context)
{
    push_pair(e_edit_history_entry_kind::components_removed, &records, nullptr, context);
}

void c_edit_history::push_bodies_merged(const mm_queue_owned<c_scene_object_construction_info_merge_bodies>& records,
                                        void* context)
{
    push_pair(e_edit_history_entry_kind::bodies_merged, nullptr, &records, context);
}

void c_edit_history::push_component_states(
    const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records, void* context)
{
    // A states entry at the cursor is kept and extended. Say edit 1 pushed S0 and appended S1,
    // with the cursor at 1. The push for edit 2 adds its records to S1 and moves the cursor to 2,
    // so S1 both ends edit 1 and starts edit 2. It keeps the context it was made with.
    if (cursor < entries.size() && entries.get(cursor)->kind == e_edit_history_entry_kind::component_states)
    {
        drop_from(cursor + 1);
        copy_records(records, *entries.get(cursor));
        cursor = entries.size();
        return;
    }
    drop_from(cursor);
    entry* made = make_entry(e_edit_history_entry_kind::component_states, context);
    entries.push_back_owned(made);
    copy_records(records, *made);
    cursor = entries.size();
}

void c_edit_history::append_component_states(
    const mm_queue_owned<c_scene_object_construction_info_vehicle_component>& records, void* context)
{
    // The cursor stays put, so this entry waits as the partner that redo restores after the step
    // below it.
    entry* made = make_entry(e_edit_history_entry_kind::component_states, context);
    entries.push_back_owned(made);
    copy_records(records, *made);
}

void c_edit_history::apply(entry& applied, bool undo, entry* partner)
{
    switch (applied.kind)
    {
    case e_edit_history_entry_kind::object_transform:
    {
        // Undo puts back the transform before the move, redo the one after it, both on this
        // step's own records: the twin may be gone, and the entry after it is another edit.
        if (applied.transform_apply == nullptr)
            return;
        const mm_mat4_f64& to = undo ? applied.transform : applied.transform_after;
        for (c_scene_object_construction_info* record : applied.records)
            applied.transform_apply(applied.context, applied.scene_object, to, *record);
        return;
    }
    case e_edit_history_entry_kind::components_added:
    case e_edit_history_entry_kind::components_removed:
        apply_records(undo ? applied.undo_apply : applied.redo_apply, applied, applied.context);
        return;
    case e_edit_history_entry_kind::component_states:
        // Undo needs just the step's own records. Redo restores those and then the partner's, and
        // this order matters: where both hold a state for the same component, the partner's must
        // be the one that remains.
        apply_records(applied.state_apply, applied, applied.context);
        if (!undo && partner != nullptr && partner != &applied)
            apply_records(applied.state_apply, *partner, applied.context);
        return;
    case e_edit_history_entry_kind::bodies_merged:
        apply_records(undo ? applied.split_apply : applied.merge_apply, applied, applied.context);
        return;
    }
}

namespace
{
bool takes_partner(e_edit_history_entry_kind kind)
{
    return kind == e_edit_history_entry_kind::component_states;
}
}

bool c_edit_history::undo()
{
    if (cursor == 0)
        return false;
    // The cursor moves first because the step to undo is the one just below it. redo mirrors this:
    // it applies the entry at the cursor, then moves up.
    --cursor;
    entry* undone = entries.get(cursor);
    apply(*undone, true, takes_partner(undone->kind) ? undone : nullptr);
    return true;
}

bool c_edit_history::redo()
{
    if (!can_redo())
        return false;
    entry* redone = entries.get(cursor);
    apply(*redone, false, takes_partner(redone->kind) ? entries.get(cursor + 1) : nullptr);
    ++cursor;
    return true;
}

void c_edit_history::clear()
{
    // The cursor is a position in this list, so it has to return to 0 with it. The operations stay
    // set.
    entries.clear();
    cursor = 0;
}
