#pragma once

#include "engine/foundation/files/mm_file_handle.h"
#include "engine/foundation/text/mm_string.h"

// One running game per user data folder: two would each write the settings files and the
// saves, the later writer silently replacing the other's data. The lock is an advisory
// lock (flock) on a file in the folder, held while this object lives; the system drops it
// when the process ends, a crash included, so a stale lock file never blocks a start.
class mm_user_folder_lock
{
public:
    enum e_result
    {
        lock_acquired,
        lock_held_elsewhere, // another process holds the folder
        lock_unavailable,    // the lock file could not be opened (errno tells why)
    };

    // The lock file's name in the folder.
    static constexpr const char* file_name = ".lock";

    // Locks the folder of file_get_user_data_path, without waiting. Without
    // `create_folder` a missing folder is not made and the result is lock_unavailable.
    // Opening the existing lock file changes nothing in it, so a refused start leaves every
    // byte of the folder as it was.
    e_result acquire(bool create_folder);
    bool held() const { return file.valid(); }
    // The folder last tried, as text.
    const mm_string& folder() const { return folder_text; }

private:
    mm_file_handle file;
    mm_string folder_text;
};
