/*
 * Copies selected nodes into a clipboard that stands apart from the design, and pastes them back
 * as new nodes. Copying stores positions relative to the middle of the selection and turns links
 * into indices into clipboard_nodes, because ids change on paste. Pasting creates the nodes first,
 * then wires them, then records one undo step and selects the result.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"

#include <cmath>
#include <limits>

namespace
{

// The grid point a paste is centred on: half a cell down and left, then the nearest cell.
float paste_origin(float v)
{
    return std::floor((v - 0.125f) * 4.0f + 0.5f) * 0.25f;
}

} // namespace

// The id and position come along with the rest of the state, so paste has to replace both
// afterwards.
void c_microprocessor_editor::copy_node_state(c_microprocessor_component_base& from,
                                              c_microprocessor_component_base& to)
{
    microprocessor_copy_node_state(from, to, snapshots());
}

void c_microprocessor_editor::copy_selection(const mm_queue<selection_entry>& nodes, bool cut)
{
    destroy_clipboard();
    const float big = std::numeric_limits<float>::max();
    // Starting inverted lets the first node set all four bounds. If no node is copied they stay
    // inverted, with the minimum above the maximum.
    float bounds[4] = {big, big, -big, -big};
    for (const selection_entry& entry : nodes)
    {
        c_microprocessor_component_base* node = entry.node;
        // Bridges stay behind, so a link from a bridge into a copied node finds no source below
        // and is dropped.
        if (node == nullptr || node->is_bridge())
            continue;
        c_microprocessor_component_base* copy = create_microprocessor_node(node->get_type());
        if (copy == nullptr)
            continue;
        clipboard_nodes.push_back(copy);
        copy_node_state(*node, *copy);
        bounds[0] = std::fmin(bounds[0], node->pos.x);
        bounds[1] = std::fmin(bounds[1], node->pos.y);
        bounds[2] = std::fmax(bounds[2], node->pos.x);
        bounds[3] = std::fmax(bounds[3], node->pos.y);
    }
    for (uint32_t i = 0; i < 4; ++i)
        clipboard_bounds[i] = bounds[i];
    const mm_vec2 centre{(bounds[2] - bounds[0]) / 2.0f + bounds[0], (bounds[3] - bounds[1]) / 2.0f + bounds[1]};

    // The copies kept their originals' ids, so a link among them is found by id; a link
    // from a node left behind is not copied.
    for (uint32_t i = 0; i < clipboard_nodes.size(); ++i)
    {
        c_microprocessor_component_base* copy = clipboard_nodes.get(i);
        for (uint32_t j = 0; j < copy->inputs.size(); ++j)
        {
            c_microprocessor_logic_node_input* input = copy->inputs.get(j);
            if (input->component_id == 0)
                continue;
            for (uint32_t k = 0; k < clipboard_nodes.size(); ++k)
                if (clipboard_nodes.get(k)->id == input->component_id)
                {
                    // With nodes 7 and 9 copied in that order, and input 1 of node 9 fed by output
                    // 0 of node 7, the record is node 1, input 1, source 0, output 0. The zero
                    // source_id is unused because outside is 0.
                    clipboard_links.push_back({int32_t(i), int32_t(j), 0, int32_t(k), int32_t(input->node_index), 0});
                    break;
                }
        }
    }
    // This needs its own pass after the links are recorded, since it wipes the ids they are found
    // by. It also drops the pointers into the design. Nodes at x 1 and 3 have their centre at 2
    // and are held at -1 and 1.
    for (c_microprocessor_component_base* copy : clipboard_nodes)
    {
        for (c_microprocessor_logic_node_input* input : copy->inputs)
        {
            input->component_id = 0;
            input->node_index = 0;
            input->link(nullptr);
        }
        copy->pos.x -= centre.x;
        copy->pos.y -= centre.y;
    }

    if (cut)
    {
        // The selection is cleared only after the deletion: if the caller passed the selection
        // itself as nodes, clearing first would leave nothing to delete.
        delete_selection(nodes);
        selection.clear();
        box_selecting = 0;
    }
}

void c_microprocessor_editor::paste(const mm_vec2& position)
{
    const mm_vec2 origin{paste_origin(position.x), paste_origin(position.y)};
    mm_queue<c_microprocessor_component_base*> pasted;
    mm_queue<uint32_t> ids;
    for (c_microprocessor_component_base* held : clipboard_nodes)
    {
        c_microprocessor_component_base* node = create_microprocessor_node(held->get_type());
        if (node == nullptr)
            continue;
        copy_node_state(*held, *node);
        // The held copy still has its original's id, which the design may be using, and a second
        // paste would repeat it.
        node->id = take_node_id();
        node->pos = {held->pos.x + origin.x, held->pos.y + origin.y};
        definition.group.nodes.push_back_owned(node);
        pasted.push_back(node);
        ids.push_back(node->id);
    }

    // Writes only the source's id and output number; the input's pointer is not set here.
    const auto wire = [](c_microprocessor_logic_node_input& input, const c_microprocessor_component_base& source,
                         uint32_t output) {
        input.component_id = source.id;
        input.node_index = output;
    };
    for (const clipboard_link& link : clipboard_links)
    {
        // As unsigned values, negative indices become huge, so the single upper bound test below
        // rejects them too.
        const uint32_t node_index = uint32_t(link.node_index);
        const uint32_t input_index = uint32_t(link.input_index);
        const uint32_t output = uint32_t(link.output_index);
        if (node_index >= pasted.size() || input_index >= pasted.get(node_index)->inputs.size())
            continue;
        c_microprocessor_logic_node_input& input = *pasted.get(node_index)->inputs.get(input_index);
        if (link.outside != 0)
        {
            // An outside source is looked up at paste time. If it has left the design or lacks
            // that output, the input stays unconnected.
            const c_microprocessor_component_base* source = definition.find_node(link.source_id);
            if (source != nullptr && output < source->outputs.size())
                wire(input, *source, output);
        }
        else if (uint32_t(link.source_index) < pasted.size() &&
                 output < pasted.get(uint32_t(link.source_index))->outputs.size())
        {
            wire(input, *pasted.get(uint32_t(link.source_index)), output);
        }
    }

    if (pasted.size() != 0)
    {
        auto* action = new c_microprocessor_editor_action(undo_add_nodes, redo_add_nodes, this);
        // The snapshots are taken after wiring, so they see the nodes with their new links. A
        // paste that made no node adds no undo step.
        for (c_microprocessor_component_base* node : pasted)
            action->add_node_snapshot(*node, snapshots());
        history_push(action);
    }
    refresh_design();
    clear_focus();
    select_nodes_by_id(ids);
}
