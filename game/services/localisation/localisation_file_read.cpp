/*
 * Reads a translation file whole into a string, within a byte limit. The root kind decides how the
 * path is located; the bytes are then read under the file system's lock and copied to `out` once
 * it is released.
 */
#include "game/services/localisation/localisation_file_read.h"

#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/system/mm_ticket_lock.h"

#include <cstring>

bool localisation_read_file(mm_file_system& file_system, const mm_string& path, uint8_t root, uint32_t limit,
                            mm_string& out)
{
    out = mm_string();
    mm_file_location where;
    if (root == mm_file_root_user_data ? !user_file_locate(path, where) : !file_locate(root, path, where))
        return false;
    mm_byte_buffer bytes;
    {
        // The size is checked on the open file before anything is allocated.
        mm_ticket_lock_guard guard(&file_system.lock);
        // A true result means failure, the opposite of this function's own.
        if (file_read_whole(where, bytes, limit))
            return false;
    }
    out.resize(bytes.size);
    if (bytes.size != 0)
        std::memcpy(out.data, bytes.data, bytes.size);
    return true;
}
