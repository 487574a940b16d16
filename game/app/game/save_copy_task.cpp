/*
 * Copies the folder as a thread task and records the outcome, queueing a notification on failure.
 */
#include "game/app/game/save_copy_task.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_directory_copy.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "game/session/events/c_event_logic_to_game_queue.h"

void c_save_copy_task::execute()
{
    // A null `files` counts as a failed copy; without `events` the failure shows only in
    // `succeeded`.
    succeeded = files != nullptr &&
                        user_directory_copy_recursive(*files, source, destination, mm_file_root_user_data)
                    ? 1
                    : 0;
    if (succeeded == 0 && events != nullptr)
        events->push_notification(mm_string(failure_title), mm_string(failure_text), failure_kind);
}
