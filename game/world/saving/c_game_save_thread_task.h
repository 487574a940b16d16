#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_thread_task.h"

#include <cstdint>

class component_definition_library;
class mm_file_system;

// One vehicle group as a binary document, for its vehicle file.
struct game_save_vehicle_snapshot
{
    mm_byte_buffer bytes;
    uint32_t vehicle_id = 0;
};

// One vehicle's state file text.
struct game_save_vehicle_state
{
    mm_string text;
    uint32_t vehicle_id = 0;
};

// One addon script's saved data and the name of its file in "script_data/".
struct game_save_script_data
{
    mm_string text;
    mm_string name;
};

// A save of the world, run once on the world's loading worker: the snapshots taken on the
// logic thread are formatted and written into the folder "working", which is then copied
// to "saves/" + `save_name` + "/". The copy replaces that folder only once it is complete,
// and nothing is copied when any file could not be written, so a failed save leaves the
// earlier save of that name as it was.
class c_game_save_thread_task : public mm_thread_task
{
public:
    c_game_save_thread_task() = default;
    ~c_game_save_thread_task() override;

    mm_byte_buffer scene_snapshot;
    mm_byte_buffer tree_state;
    mm_byte_buffer oil_spill_state;
    mm_queue_owned<game_save_vehicle_snapshot> vehicle_snapshots;
    mm_queue_owned<game_save_vehicle_state> vehicle_states;
    mm_file_system* file_system = nullptr;
    // The definitions the vehicles are rebuilt with.
    component_definition_library* components = nullptr;
    mm_string save_name{"autosave"};
    mm_queue_owned<game_save_script_data> script_data;
    // Every file was written and the copy succeeded.
    uint8_t succeeded = 0;

    void execute() override;

    // A name that may stand as one folder under "saves/": not empty, not "." or "..", and
    // without "/", "\" or a NUL byte.
    static bool is_valid_save_name(const mm_string& name);

private:
    bool write_working_files();
};
