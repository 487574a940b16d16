/*
 * Takes the per-folder lock in one attempt that never waits, and stores the open handle in the
 * member only after flock succeeds, so held() stays false on every failed path.
 */
#include "engine/foundation/files/mm_user_folder_lock.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

mm_user_folder_lock::e_result mm_user_folder_lock::acquire(bool create_folder)
{
    // An flock belongs to the open file, so opening the lock file again here would conflict with
    // this object's own lock.
    if (held())
        return lock_acquired;
    folder_text = file_get_user_data_path_text();
    if (create_folder && folder_text.length != 0)
        file_create_directory_recursive(folder_text);
    const mm_string path = folder_text.concat_c_string(file_name);
    // Close-on-exec: a program the game starts must not keep the folder locked after it.
    mm_file_handle opened(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (!opened.valid())
        return lock_unavailable;
    struct stat info;
    if (::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        // A successful fstat sets no errno, and callers read it for the reason.
        errno = EINVAL;
        return lock_unavailable;
    }
    int locked;
    do
        locked = ::flock(opened.get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return errno == EWOULDBLOCK ? lock_held_elsewhere : lock_unavailable;
    file = std::move(opened);
    return lock_acquired;
}
