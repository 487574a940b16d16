/*
 * Keeps the linear undo history and carries out its steps on the design. The cursor counts the
 * actions now applied: those below it can be undone, those from it on can be redone. Undo and redo
 * move the cursor and then call the function stored in the action, which deletes, re-creates,
 * moves or rewires nodes found by id. Wiring only writes ids into inputs, so a caller must resolve
 * links afterwards.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/logic/c_microprocessor_component_base.h"

#include <cmath>
#include <memory>

// Uses the document given from outside when there is one, otherwise makes its own on first use and
// keeps it for later calls.
mm_document& c_microprocessor_editor::snapshots()
{
    if (snapshot_document != nullptr)
        return *snapshot_document;
    if (own_snapshot_document == nullptr)
        own_snapshot_document = new mm_document(mm_document_binary, 1);
    return *own_snapshot_document;
}

// Takes ownership of the action. What was undone is deleted first, as it can't follow the new
// edit: with 5 actions and the cursor at 3, the last two go, the new one lands at index 3, and
// size and cursor both become 4.
void c_microprocessor_editor::history_push(c_microprocessor_editor_action* action)
{
    while (history_cursor < history.size())
    {
        delete *history.back();
        history.pop_back();
    }
    history.push_back(action);
    history_cursor = history.size();
}

void c_microprocessor_editor::undo()
{
    if (history_cursor == 0 || history.size() < history_cursor)
        return;
    // The cursor steps back before the lookup because it points one past the last applied action:
    // at 4, the action undone is index 3, which is also the one redo would take next.
    --history_cursor;
    c_microprocessor_editor_action* action = history.get(history_cursor);
    if (action->undo != nullptr)
        action->undo(*this, *action);
}

void c_microprocessor_editor::redo()
{
    if (history_cursor >= history.size())
        return;
    c_microprocessor_editor_action* action = history.get(history_cursor);
    ++history_cursor;
    if (action->redo != nullptr)
        action->redo(*this, *action);
}

void c_microprocessor_editor::clear_focus()
{
    focused_node = node_pick{};
    clear_property_drawer();
    if (view == view_logic && interface != nullptr)
        interface->show_page(ui->ctx, microprocessor_page_logic);
}

// Drops the editor's hover, drag, link and focus references to a node about to be deleted, so it
// must run while the node still exists. The selection is not touched here; callers deselect
// separately.
void c_microprocessor_editor::forget_node(const c_microprocessor_component_base* node)
{
    if (hovered_node.node == node)
        hovered_node = node_pick{};
    if (dragged_node.node == node)
        dragged_node = node_pick{};
    if (hovered_port.node == node)
        hovered_port = port_pick{};
    if (link_drag.node == node)
        link_drag = port_pick{};
    if (focused_node.node == node)
        clear_focus();
}

void c_microprocessor_editor::refresh_design()
{
    // Links are resolved even without a UI, while preparing the nodes needs both the UI context
    // and the resource manager.
    definition.resolve_links();
    if (ui != nullptr && deferred_resources != nullptr)
        definition.prepare(ui->ctx, *deferred_resources);
}

void c_microprocessor_editor::remove_recorded_nodes(c_microprocessor_editor_action& action)
{
    // Every node is written before any goes: removing one unwires the recorded nodes that
    // read from it, and redoing must bring back those links too.
    for (microprocessor_node_snapshot* record : action.snapshots)
    {
        c_microprocessor_component_base* node = definition.find_node(record->node_id);
        // Bridges are never removed through the history, and an id that is already gone is passed
        // over.
        if (node == nullptr || node->is_bridge())
            continue;
        forget_node(node);
        deselect_node(node);
        // The node as it is now, so that redoing brings back what was undone.
        microprocessor_write_snapshot(*node, snapshots(), record->bytes);
        record->node_type = node->get_type();
    }
    // Nodes are looked up afresh by id, so an id recorded twice is removed once and then skipped.
    for (const microprocessor_node_snapshot* record : action.snapshots)
        if (const c_microprocessor_component_base* node = definition.find_node(record->node_id);
            node != nullptr && !node->is_bridge())
            definition.remove_node_id(record->node_id);
    refresh_design();
}

void c_microprocessor_editor::recreate_recorded_nodes(c_microprocessor_editor_action& action)
{
    for (const microprocessor_node_snapshot* record : action.snapshots)
    {
        // A node of that id already back (or never gone) is not doubled.
        if (definition.find_node(record->node_id) != nullptr)
            continue;
        // A snapshot that can't be read gives null and is left out; the rest are still re-created.
        c_microprocessor_component_base* node = microprocessor_read_snapshot(*record, snapshots());
        if (node != nullptr)
            definition.group.nodes.push_back_owned(node);
    }
}

void c_microprocessor_editor::undo_add_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    // The selection is emptied whole, and box mode ends with it, because box mode with an empty
    // selection would mean a box is being drawn.
    editor.remove_recorded_nodes(action);
    editor.selection.clear();
    editor.box_selecting = 0;
}

void c_microprocessor_editor::redo_add_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    editor.recreate_recorded_nodes(action);
    editor.refresh_design();
}

void c_microprocessor_editor::undo_delete_nodes(c_microprocessor_editor& editor,
                                                c_microprocessor_editor_action& action)
{
    // Nodes come back before the wiring, since a record whose node or source can't be found is
    // skipped. Resolving comes last, once the ids are in place.
    editor.recreate_recorded_nodes(action);
    editor.wire_records(action.links);
    editor.refresh_design();
}

void c_microprocessor_editor::redo_delete_nodes(c_microprocessor_editor& editor,
                                                c_microprocessor_editor_action& action)
{
    editor.remove_recorded_nodes(action);
}

// Shifts the recorded nodes by their offset times the sign, 1 to redo and -1 to undo. With dx 2
// and the sign -1, a node at x 5 goes to the snapped value of 3. Nodes that no longer exist are
// skipped.
void c_microprocessor_editor::apply_moves(c_microprocessor_editor_action& action, float sign)
{
    for (const microprocessor_move_record* record : action.moves)
    {
        c_microprocessor_component_base* node = definition.find_node(record->node_id);
        if (node == nullptr)
            continue;
        node->pos.x = microprocessor_snap(node->pos.x + sign * record->dx);
        node->pos.y = microprocessor_snap(node->pos.y + sign * record->dy);
    }
}

void c_microprocessor_editor::undo_move_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    editor.apply_moves(action, -1.0f);
}

void c_microprocessor_editor::redo_move_nodes(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    editor.apply_moves(action, 1.0f);
}

void c_microprocessor_editor::unwire_records(const mm_queue_owned<microprocessor_link_record>& records)
{
    for (const microprocessor_link_record* record : records)
    {
        c_microprocessor_component_base* node = definition.find_node(record->node_id);
        if (node == nullptr || record->input_index >= node->inputs.size())
            continue;
        c_microprocessor_logic_node_input* input = node->inputs.get(record->input_index);
        // Id 0 stands for no source. The link is cleared as well as the ids, so the input lets go
        // of its source at once, without waiting for a resolve.
        input->component_id = 0;
        input->node_index = 0;
        input->link(nullptr);
        definition.build_label(*node);
    }
}

void c_microprocessor_editor::wire_records(const mm_queue_owned<microprocessor_link_record>& records)
{
    for (const microprocessor_link_record* record : records)
    {
        c_microprocessor_component_base* node = definition.find_node(record->node_id);
        const c_microprocessor_component_base* source = definition.find_node(record->source_id);
        // Both ends must exist and both indices must be in range, otherwise the input keeps
        // whatever it had.
        if (node == nullptr || source == nullptr || record->input_index >= node->inputs.size() ||
            record->source_index >= source->outputs.size())
            continue;
        c_microprocessor_logic_node_input* input = node->inputs.get(record->input_index);
        input->component_id = record->source_id;
        input->node_index = record->source_index;
        definition.build_label(*node);
    }
}

void c_microprocessor_editor::undo_relink(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    // Unwiring has to come first because both lists can name the same input. If input 0 of node 7
    // went from source 3 to source 5, undo clears the 5 and then writes 3; the other way round it
    // would wipe the restored link.
    editor.unwire_records(action.links);
    editor.wire_records(action.previous_links);
    editor.definition.resolve_links();
}

void c_microprocessor_editor::redo_relink(c_microprocessor_editor& editor, c_microprocessor_editor_action& action)
{
    editor.unwire_records(action.previous_links);
    editor.wire_records(action.links);
    editor.definition.resolve_links();
}
