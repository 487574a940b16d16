/*
 * Reads a whole text file from the user-data root or another root, refusing anything but a regular
 * file of at most limit bytes.
 */
#include "game/app/services/localisation_file_read.h"

#include "engine/foundation/mm_user_file.h"
#include "engine/foundation/mm_user_paths.h"

#include <sys/stat.h>

bool localisation_read_file(mm_file_system& file_system, const mm_string& path, uint8_t root, uint32_t limit,
                            mm_string& out)
{
    // Cleared first, so the early failures below leave no old text behind.
    out = mm_string();
    const bool user = root == mm_file_root_user_data;
    mm_string real;
    if (user ? !user_path_join(file_get_user_data_path(), path, real) : !file_resolve_path(root, path, real))
        return false;
    struct stat info;
    if (::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        uint64_t(info.st_size) > limit)
        return false;
    // An empty file counts as a success, with out left empty and no read made.
    if (info.st_size == 0)
        return true;
    bool read = user ? user_file_read_text(file_system, path, out) : !file_system.read_text(mm_file_path(root, path), out);
    // The file may have grown since it was measured.
    if (!read || out.length > limit)
    {
        out = mm_string();
        return false;
    }
    return true;
}
