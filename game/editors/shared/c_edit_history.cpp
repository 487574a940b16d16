#include "game/editors/shared/c_edit_history.h"

namespace
{

template <class record_t>
void copy_records(const mm_queue_owned<record_t>& from, c_edit_history::entry& into)
{
    for (const record_t* record : from)
        into.records.push_back_owned(new record_t(*record));
}

void apply_records(c_edit_history::record_operation operation, c_edit_history::entry& source, void* context)
{
    if (operation == nullptr)
        return;
    for (c_scene_object_construction_info* record : source.records)
        operation(context, *record);
}

} // namespace

void c_edit_history::drop_from(uint32_t index)
{
    while (entries.size() > index)
        entries.pop_back();
}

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

void c_edit_history::push_pair(e_edit_history_entry_kind kind,
                               const mm_queue_owned<c_scene_object_construction_info_vehicle_component>* components,
                               const mm_queue_owned<c_scene_object_construction_info_merge_bodies>* merges,
                               void* context)
{
    drop_from(cursor);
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
        // Undo puts back this entry's transform; redo the partner's, on this entry's object.
        entry* source = undo ? &applied : partner;
        if (source == nullptr || applied.transform_apply == nullptr)
            return;
        for (c_scene_object_construction_info* record : source->records)
            applied.transform_apply(applied.context, applied.scene_object, source->transform, *record);
        return;
    }
    case e_edit_history_entry_kind::components_added:
    case e_edit_history_entry_kind::components_removed:
        apply_records(undo ? applied.undo_apply : applied.redo_apply, applied, applied.context);
        return;
    case e_edit_history_entry_kind::component_states:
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
    return kind == e_edit_history_entry_kind::object_transform || kind == e_edit_history_entry_kind::component_states;
}
}

bool c_edit_history::undo()
{
    if (cursor == 0)
        return false;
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
    entries.clear();
    cursor = 0;
}
