#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_thread_task.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class mm_file_system;

// "Save a copy": once the world's save has written "working", the folder is copied under
// its new name on the loading worker, so the main thread does not wait on the disk. A copy
// that fails tells the player through a notification.
class c_save_copy_task : public mm_thread_task
{
public:
    // The notification of a failed copy.
    static constexpr const char* failure_title = "SAVE FAILED";
    static constexpr const char* failure_text = "You may be out of disk space.";
    static constexpr int32_t failure_kind = 10;

    mm_file_system* files = nullptr;
    c_event_logic_to_game_queue* events = nullptr;
    // Relative to the user data folder, without a trailing slash on the source.
    mm_string source{"working"};
    mm_string destination;
    uint8_t succeeded = 0;

    ~c_save_copy_task() override { wait_until_idle(); }
    void execute() override;
};
