/*
 * Turns logic nodes into bytes and back, and fills the records an undoable edit carries. The
 * helpers share one set of serialise flags, so what a write puts in the bytes is what a read
 * expects. The caller lends the document, which is rewound on entry to a write and again between
 * loading bytes and reading them, so one document can serve many calls in turn. The add methods
 * append to lists that own their records.
 */
#include "game/editors/microcontroller/c_microprocessor_editor_action.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"

#include <memory>

namespace
{

// Id and position, and the stored values.
const vehicle_serialise_context snapshot_context{
    nullptr, nullptr, vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state};

microprocessor_link_record* make_link(uint32_t node_id, uint32_t input_index, uint32_t source_id,
                                      uint32_t source_index)
{
    return new microprocessor_link_record{node_id, input_index, source_id, source_index};
}

} // namespace

void microprocessor_write_snapshot(c_microprocessor_component_base& node, mm_document& document, mm_byte_buffer& out)
{
    // Rewinding with 1 starts a write and with 0 a read, so this must come before the node
    // serialises itself.
    document.rewind(1);
    node.serialise(snapshot_context, document, nullptr);
    document.to_buffer(out);
}

c_microprocessor_component_base* microprocessor_read_snapshot(const microprocessor_node_snapshot& snapshot,
                                                              mm_document& document)
{
    // Held by the smart pointer until the end, so the early return on a failed read also deletes
    // the half-read node.
    std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(snapshot.node_type));
    if (node == nullptr)
        return nullptr;
    // The document's buffer takes exactly the snapshot, however large, so nothing left
    // from an earlier use is read after it.
    document.from_buffer(snapshot.bytes);
    document.rewind(0);
    node->serialise(snapshot_context, document, nullptr);
    if (document.failed())
        return nullptr;
    // The record's id wins over the one in the bytes, since links and history look the node up by
    // it.
    node->id = snapshot.node_id;
    return node.release();
}

bool microprocessor_copy_node_state(c_microprocessor_component_base& from, c_microprocessor_component_base& to,
                                    mm_document& document)
{
    mm_byte_buffer bytes;
    microprocessor_write_snapshot(from, document, bytes);
    document.from_buffer(bytes);
    document.rewind(0);
    // `to` is overwritten in place before failure is known, and takes the id either way, so false
    // does not mean it was left as it was.
    to.serialise(snapshot_context, document, nullptr);
    to.id = from.id;
    return !document.failed();
}

void c_microprocessor_editor_action::construct(c_microprocessor_editor* owner)
{
    undo = c_microprocessor_editor::undo_delete_nodes;
    redo = c_microprocessor_editor::redo_delete_nodes;
    editor = owner;
    snapshots.clear();
    moves.clear();
    previous_links.clear();
    links.clear();
}

void c_microprocessor_editor_action::add_node_snapshot(c_microprocessor_component_base& node, mm_document& document)
{
    auto* record = new microprocessor_node_snapshot;
    record->node_id = node.id;
    record->node_type = node.get_type();
    // The list holds the pointer, so the record can still be filled after it is handed over.
    snapshots.push_back_owned(record);
    microprocessor_write_snapshot(node, document, record->bytes);
}

void c_microprocessor_editor_action::add_link(uint32_t node_id, uint32_t input_index, uint32_t source_id,
                                              uint32_t source_index)
{
    links.push_back_owned(make_link(node_id, input_index, source_id, source_index));
}

void c_microprocessor_editor_action::add_previous_link(uint32_t node_id, uint32_t input_index, uint32_t source_id,
                                                       uint32_t source_index)
{
    previous_links.push_back_owned(make_link(node_id, input_index, source_id, source_index));
}

void c_microprocessor_editor_action::add_move(uint32_t node_id, const mm_vec2& offset)
{
    moves.push_back_owned(new microprocessor_move_record{node_id, offset.x, offset.y});
}
