#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class dynamic_object_store;

// One command for the world's next tick: a kind, the id it acts on, an index (-1 for none)
// and values whose meaning the kind gives.
struct scene_command_record
{
    // Remove what `id` names.
    static constexpr uint32_t kind_remove = 4;

    uint32_t kind = 0;
    uint32_t id = 0;
    int32_t index = -1;
    uint32_t values[4] = {};
};

// What the mission editor removed from the running world and the world has not yet let go:
// the editor fills the lists; going into the editor applies them. Changed under the logic lock.
struct scene_editor_removals
{
    // Keys of removed records: each becomes a removal command.
    mm_queue<uint32_t> record_keys;
    // Ids of removed world objects.
    mm_queue<uint32_t> object_ids;
    // Indices into the editor's table of the world.
    mm_queue<uint32_t> table_indices;
    // The world's command list, read by its tick.
    mm_queue<scene_command_record> commands;

    bool any_pending() const
    {
        return record_keys.size() > 0 || object_ids.size() > 0 || table_indices.size() > 0;
    }
    // A removal command per record key and each listed object marked for destruction; the
    // table's entries belong to the editor's table, which marks them itself. Every list is
    // emptied.
    void apply(dynamic_object_store& objects);
};
