/*
 * Adds, deletes and changes the microcontroller's IO nodes, each of which is paired with a bridge
 * node in the logic. Changes to an existing one follow a fixed order: the editor first forgets the
 * old bridge, then the definition changes, then the design and the bridge labels are refreshed.
 * Skipping the first step would leave focus, selection or port picks on a node that is gone.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/ui/mm_ui.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"
#include "game/logic/c_microprocessor_component_base.h"

// The index is written only on a match, and callers that do not need it pass null.
microprocessor_io_node* c_microprocessor_editor::find_io_node(uint32_t id, uint32_t* index)
{
    for (uint32_t i = 0; i < definition.nodes.size(); ++i)
        if (definition.nodes.get(i)->id == id)
        {
            if (index != nullptr)
                *index = i;
            return definition.nodes.get(i);
        }
    return nullptr;
}

void c_microprocessor_editor::forget_bridge(const microprocessor_io_node& io_node)
{
    // The selection survives leaving the logic view and the port picks name the IO node's
    // own port record: both would outlive what they point to.
    for (port_pick* pick : {&hovered_port, &link_drag})
        if (pick->bridge == &io_node.node)
            *pick = port_pick{};
    c_microprocessor_component_base* bridge = io_node.bridge;
    // The bridge pointer can be null while component_id still names a node, so the node is then
    // looked up by id. An id of 0 means there is none.
    if (bridge == nullptr && io_node.component_id != 0)
        bridge = definition.find_node(io_node.component_id);
    if (bridge == nullptr)
        return;
    forget_node(bridge);
    deselect_node(bridge);
    if (ui != nullptr)
        bridge->release_editor_label(ui->ctx);
}

// forget_bridge releases the label of a changed bridge, so the labels are prepared again after
// each change.
void c_microprocessor_editor::refresh_design_view()
{
    refresh_design();
    if (ui != nullptr)
        definition.prepare_bridge_labels(ui->ctx);
}

// A result that is not null also proves that ui is set, which is why callers use ui->ctx without
// testing it.
c_ui_vehicle_editor_microprocessor_design_view* c_microprocessor_editor::shown_design_view() const
{
    return ui != nullptr && interface != nullptr ? interface->design_view : nullptr;
}

microprocessor_io_node* c_microprocessor_editor::add_logic_node()
{
    microprocessor_io_node& io_node = definition.add_io_node();
    refresh_design_view();
    if (c_ui_vehicle_editor_microprocessor_design_view* view = shown_design_view())
        view->add_logic_node(ui->ctx, &io_node);
    return &io_node;
}

void c_microprocessor_editor::delete_logic_node(uint32_t io_node_id)
{
    uint32_t index = 0;
    microprocessor_io_node* io_node = find_io_node(io_node_id, &index);
    if (io_node == nullptr)
        return;
    // The view's row and button point at the node: they go first.
    if (c_ui_vehicle_editor_microprocessor_design_view* view = shown_design_view())
        view->remove_logic_node(ui->ctx, io_node_id);
    forget_bridge(*io_node);
    // The bridge is removed by the id kept in the IO node, so this has to happen before the IO
    // node itself goes.
    if (io_node->component_id != 0)
        definition.remove_node_id(io_node->component_id);
    // The index dates from the search above, so no step in between may add, remove or reorder the
    // definition's IO nodes.
    definition.nodes.remove_at(index);
    refresh_design_view();
}

// The member pointer lets type and mode share one path. An equal value skips the rebuild, so the
// bridge and its links stay as they are.
void c_microprocessor_editor::set_logic_node_field(uint32_t io_node_id, int32_t component_logic_node_definition::*field,
                                                   int32_t value)
{
    if (microprocessor_io_node* io_node = find_io_node(io_node_id, nullptr);
        io_node != nullptr && io_node->node.*field != value)
    {
        // The picks, selection and label refer to the old bridge, so they are let go before the
        // rebuild replaces it.
        forget_bridge(*io_node);
        io_node->node.*field = value;
        definition.rebuild_io_bridge(*io_node);
        refresh_design_view();
    }
    // The records name the old bridge and the links it had.
    destroy_history();
}

void c_microprocessor_editor::set_logic_node_type(uint32_t io_node_id, int32_t data_type)
{
    set_logic_node_field(io_node_id, &component_logic_node_definition::type, data_type);
}

void c_microprocessor_editor::set_logic_node_mode(uint32_t io_node_id, int32_t mode)
{
    set_logic_node_field(io_node_id, &component_logic_node_definition::mode, mode);
}
