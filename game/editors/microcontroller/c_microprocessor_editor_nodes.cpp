/*
 * Edits the node graph: hands out node ids, deletes nodes with an undo record, and keeps the
 * selection and the node type being placed. Both undoable deletes make an action, snapshot a node
 * while it still exists, let delete_node remove it, and then add the links that broke to the same
 * action. Bridges are refused. The selection holds plain node pointers, so delete_node drops a
 * node from it before the definition lets the node go.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/c_microprocessor_component_base.h"

namespace
{

constexpr uint32_t click_sound = 1;

} // namespace

// Increments before testing, so a counter of 4 with ids 5 and 6 in use gives 7. Zero is skipped
// when the counter wraps, and the counter stays at the returned id.
uint32_t c_microprocessor_editor::take_node_id()
{
    // A file whose counter lags its ids would otherwise give two nodes one id.
    do
        ++definition.id_counter;
    while (definition.id_counter == 0 || definition.find_node(definition.id_counter) != nullptr);
    return definition.id_counter;
}

// Returns true when the node is a bridge and was left alone, false once it is gone. With cut_links
// given, it appends a record for each input that lost its source. The records hold ids and indices
// instead of pointers, so they stay usable after further nodes are deleted.
bool c_microprocessor_editor::delete_node(c_microprocessor_component_base& node,
                                          mm_queue<microprocessor_link_record>* cut_links)
{
    if (node.is_bridge())
        return true;
    // The editor's own references and the label go first, because node must not be touched after
    // remove_node_id.
    forget_node(&node);
    deselect_node(&node);
    if (ui != nullptr)
        node.release_editor_label(ui->ctx);
    mm_queue<microprocessor_unwired_input> unwired;
    definition.remove_node_id(node.id, cut_links != nullptr ? &unwired : nullptr);
    if (cut_links != nullptr)
        for (const microprocessor_unwired_input& cut : unwired)
            if (cut.port != nullptr && cut.port->owner != nullptr)
                cut_links->push_back({cut.port->owner->id, cut.port->index, cut.component_id, cut.node_index});
    return false;
}

// Deletes the listed nodes as one undo step. The argument may be the selection itself, which
// delete_node shrinks while the loop runs.
void c_microprocessor_editor::delete_selection(const mm_queue<selection_entry>& nodes)
{
    if (nodes.size() == 0)
        return;
    auto* action = new c_microprocessor_editor_action;
    action->construct(this);
    history_push(action);
    // The entries name nodes that deleting frees: take the list first.
    mm_queue<c_microprocessor_component_base*> doomed;
    for (const selection_entry& entry : nodes)
        if (entry.node != nullptr && !entry.node->is_bridge())
            doomed.push_back(entry.node);
    // Gathered over the whole loop. With A feeding B and both doomed, deleting A cuts B's input
    // before B's snapshot is taken, so this list is what still records the link.
    mm_queue<microprocessor_link_record> cut_links;
    for (c_microprocessor_component_base* node : doomed)
    {
        action->add_node_snapshot(*node, snapshots());
        delete_node(*node, &cut_links);
    }
    for (const microprocessor_link_record& link : cut_links)
        action->add_link(link.node_id, link.input_index, link.source_id, link.source_index);
    // A list of nothing but bridges and null entries leaves no snapshots. The action is then taken
    // back off the history, or undo would gain a step that does nothing.
    if (action->snapshots.size() == 0)
    {
        delete *history.back();
        history.pop_back();
        --history_cursor;
        return;
    }
    refresh_design();
}

// The bridge test comes before the action is made, so unlike delete_selection there is no empty
// action to take back.
void c_microprocessor_editor::delete_focused_node()
{
    c_microprocessor_component_base* node = focused_node.node;
    if (focused_node.kind == 0 || node == nullptr || node->is_bridge())
        return;
    auto* action = new c_microprocessor_editor_action;
    action->construct(this);
    action->add_node_snapshot(*node, snapshots());
    history_push(action);
    mm_queue<microprocessor_link_record> cut_links;
    delete_node(*node, &cut_links);
    for (const microprocessor_link_record& link : cut_links)
        action->add_link(link.node_id, link.input_index, link.source_id, link.source_index);
    refresh_design();
}

// Ids that match no node are skipped. The picks are reset only if something was found, so that a
// focus, hover or drag does not compete with the new selection.
void c_microprocessor_editor::select_nodes_by_id(const mm_queue<uint32_t>& ids)
{
    selection.clear();
    box_selecting = 0;
    for (uint32_t id : ids)
        if (c_microprocessor_component_base* node = definition.find_node(id))
            selection.push_back({1, node});
    if (selection.size() == 0)
        return;
    focused_node = node_pick{};
    hovered_node = node_pick{};
    dragged_node = node_pick{};
    hovered_port = port_pick{};
    link_drag = port_pick{};
    box_selecting = 1;
}

void c_microprocessor_editor::deselect_node(const c_microprocessor_component_base* node)
{
    // Runs backwards so that erasing entry i leaves the indices still to be visited unchanged.
    for (uint32_t i = selection.size(); i-- > 0;)
        if (selection.get(i).node == node)
            selection.erase(i);
    // With box_selecting still set, is_selected would take an empty selection for a box being
    // drawn.
    if (selection.size() == 0)
        box_selecting = 0;
}

// Null ends placing and leaves the selection alone; a type clears it. ui must be set whenever
// interface is, since its context is used under that check.
void c_microprocessor_editor::set_placing_type(const microprocessor_node_description* type)
{
    placing_type = type;
    if (interface != nullptr && interface->component_chooser != nullptr)
        interface->component_chooser->select_node_type(ui->ctx, type);
    if (type != nullptr)
    {
        selection.clear();
        box_selecting = 0;
    }
}

// An index past the last slot does nothing. Picking the slot whose type is already being placed
// passes null, so a second press ends placing. A slot without a node type still makes the click
// sound.
void c_microprocessor_editor::select_hotbar_slot(uint32_t index)
{
    if (interface == nullptr || interface->hotbar == nullptr || index >= interface->hotbar->slots.size())
        return;
    const component_chooser_entry* entry = interface->hotbar->slots.get(index)->entry;
    if (entry != nullptr && entry->kind == component_chooser_entry_node_type && entry->node_type != nullptr &&
        view == view_logic)
    {
        set_placing_type(entry->node_type == placing_type ? nullptr : entry->node_type);
        selection.clear();
        box_selecting = 0;
    }
    play_click_sound();
}

void c_microprocessor_editor::play_click_sound()
{
    if (audio == nullptr)
        return;
    // The mask keeps 15 bits, so r runs from 0 to 1 and the third argument of play_sound from 0.9
    // to 1.1.
    const float r = float(mm_rand() & 32767) / 32767.0f;
    audio->play_sound(click_sound, false, 0.9f + 0.2f * r, sound_gain);
}
