#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_microprocessor_component_base;
class c_microprocessor_editor;
class mm_document;

// A node as it was, so that it can be made again under its id: its bytes in the binary
// snapshot form (id, position and stored values).
struct microprocessor_node_snapshot
{
    uint32_t node_id = 0;
    uint32_t node_type = 0;
    mm_byte_buffer bytes;
};

struct microprocessor_move_record
{
    uint32_t node_id = 0;
    float dx = 0.0f;
    float dy = 0.0f;
};

// Input `input_index` of node `node_id` wired to output `source_index` of `source_id`.
struct microprocessor_link_record
{
    uint32_t node_id = 0;
    uint32_t input_index = 0;
    uint32_t source_id = 0;
    uint32_t source_index = 0;
};

// One undoable edit of the logic view; the sub-editor's history owns its actions. Records
// name nodes by id, so an action stays valid while other actions delete and re-create them.
class c_microprocessor_editor_action
{
public:
    using function = void (*)(c_microprocessor_editor& editor, c_microprocessor_editor_action& action);

    function undo = nullptr;
    function redo = nullptr;
    c_microprocessor_editor* editor = nullptr;
    // The first list: the nodes of an add or delete, the moves, or a relink's links before.
    mm_queue_owned<microprocessor_node_snapshot> snapshots;
    mm_queue_owned<microprocessor_move_record> moves;
    mm_queue_owned<microprocessor_link_record> previous_links;
    // The second list: the links a delete cut or a relink made.
    mm_queue_owned<microprocessor_link_record> links;

    c_microprocessor_editor_action() = default;
    c_microprocessor_editor_action(function undo_function, function redo_function, c_microprocessor_editor* owner)
        : undo(undo_function), redo(redo_function), editor(owner)
    {
    }
    virtual ~c_microprocessor_editor_action() = default;
    c_microprocessor_editor_action(const c_microprocessor_editor_action&) = delete;
    c_microprocessor_editor_action& operator=(const c_microprocessor_editor_action&) = delete;

    // A delete action with empty lists.
    void construct(c_microprocessor_editor* owner);
    // The node written through the document (binary, flags 5) and its bytes kept.
    void add_node_snapshot(c_microprocessor_component_base& node, mm_document& document);
    void add_link(uint32_t node_id, uint32_t input_index, uint32_t source_id, uint32_t source_index);
    void add_previous_link(uint32_t node_id, uint32_t input_index, uint32_t source_id, uint32_t source_index);
    void add_move(uint32_t node_id, const mm_vec2& offset);
};

// The node's bytes written through the document, binary, with flags 5.
void microprocessor_write_snapshot(c_microprocessor_component_base& node, mm_document& document, mm_byte_buffer& out);
// A new node of the snapshot's type read from its bytes under its id; null when the type is
// unknown or the bytes do not read back whole.
c_microprocessor_component_base* microprocessor_read_snapshot(const microprocessor_node_snapshot& snapshot,
                                                              mm_document& document);
// `to` read from the bytes `from` writes through the document; it keeps `from`'s id. False
// when the bytes do not read back whole.
bool microprocessor_copy_node_state(c_microprocessor_component_base& from, c_microprocessor_component_base& to,
                                    mm_document& document);
