/*
 * Reads, measures and writes single files of an addon folder. `addon_folder_usable` decides by
 * store whether the folder has an accepted form, and `locate_folder` turns an accepted one into a
 * location under its store's root. Reading and sizing then open the folder first and the leaf from
 * that handle, while writing extends the location by the leaf and hands it over whole. The file
 * system's lock is taken after the folder checks and held until the call returns.
 */
#include "game/world/addons/addon_folder_files.h"

#include "engine/foundation/files/mm_confined_open.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "game/data/rom_addon_folder.h"

#include <cstring>
#include <sys/stat.h>

namespace
{

bool ends_with(const mm_string& text, const char* tail)
{
    const uint32_t size = uint32_t(std::strlen(tail));
    return text.length >= size && std::memcmp(text.c_str() + text.length - size, tail, size) == 0;
}

// An absolute path whose components are neither "." nor ".." nor empty, without zero bytes.
bool is_plain_absolute(const mm_string& path)
{
    const char* text = path.c_str();
    // A zero byte has to be refused first, because the string functions below would stop at it and
    // leave the rest of the path unchecked.
    if (path.length < 2 || text[0] != '/' || std::memchr(text, 0, path.length) != nullptr)
        return false;
    const char* part = text + 1;
    for (;;)
    {
        const char* end = std::strchr(part, '/');
        const std::size_t size = end != nullptr ? std::size_t(end - part) : std::strlen(part);
        // The empty part catches doubled and trailing slashes: "/a//playlist" fails at its second
        // part, "/a/" at its last.
        if (size == 0 || (size == 1 && part[0] == '.') || (size == 2 && part[0] == '.' && part[1] == '.'))
            return false;
        if (end == nullptr)
            return true;
        part = end + 1;
    }
}

// The folder as a location under its store's root, so that opening it cannot leave that root.
bool locate_folder(const mm_string& folder, int32_t store, mm_file_location& out)
{
    if (!addon_folder_usable(folder, store))
        return false;
    if (store == addon_store_user)
        return user_file_locate(folder, out);
    return file_locate(uint8_t(store), folder, out);
}

} // namespace

bool addon_folder_usable(const mm_string& folder, int32_t store)
{
    if (folder.length == 0)
        return false;
    if (store == addon_store_user || store == addon_store_rom)
        return path_is_confined(folder) && path_has_name(folder);
    if (store != addon_store_absolute)
        return false;
    // The slash in the tail makes it match a whole component: "/w/12/playlist" passes,
    // "/w/12/myplaylist" does not.
    if (is_plain_absolute(folder) && ends_with(folder, "/playlist"))
        return true;
    return rom_addon_folder_relative(folder).length != 0;
}

bool addon_folder_read_text(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                            mm_string& out, uint32_t max_bytes)
{
    mm_file_location where;
    if (!locate_folder(folder, store, where))
        return false;
    mm_ticket_lock_guard guard(&files.lock);
    // The folder handle only serves as the starting point for opening `leaf`, so `O_PATH` is
    // enough, and `O_DIRECTORY` makes a plain file of that name fail here.
    const mm_file_handle opened = file_open(where, O_PATH | O_DIRECTORY);
    if (!opened.valid())
        return false;
    const mm_file_handle file = confined_open(opened.get(), leaf, file_read_flags);
    mm_byte_buffer bytes;
    // `file_read_descriptor` returns true on failure. `out` is first touched after this test,
    // which is what keeps it unchanged when the call fails.
    if (!file.valid() || file_read_descriptor(file.get(), bytes, max_bytes))
        return false;
    out.resize(bytes.size);
    if (bytes.size != 0)
        std::memcpy(out.data, bytes.data, bytes.size);
    return true;
}

bool addon_folder_file_size(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                            uint64_t& size)
{
    mm_file_location where;
    if (!locate_folder(folder, store, where))
        return false;
    mm_ticket_lock_guard guard(&files.lock);
    const mm_file_handle opened = file_open(where, O_PATH | O_DIRECTORY);
    if (!opened.valid())
        return false;
    const mm_file_handle file = confined_open(opened.get(), leaf, file_read_flags);
    struct stat info;
    // A directory or device named `leaf` does not count as a file, and the sign test comes before
    // the size is cast to unsigned.
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return false;
    size = uint64_t(info.st_size);
    return true;
}

bool addon_folder_write_text(mm_file_system& files, const mm_string& folder, int32_t store, const char* leaf,
                             const mm_string& text)
{
    mm_file_location where;
    if (!locate_folder(folder, store, where))
        return false;
    where.path.append(mm_string("/"));
    where.path.append(mm_string(leaf));
    mm_byte_buffer bytes;
    bytes.resize(text.length);
    if (text.length != 0)
        std::memcpy(bytes.data, text.c_str(), text.length);
    mm_ticket_lock_guard guard(&files.lock);
    // `file_write_whole` also returns true on failure, hence the inversion.
    return !file_write_whole(where, bytes, true);
}

mm_string addon_folder_resolved(const mm_string& folder, int32_t store)
{
    if (store == addon_store_user)
        return folder;
    mm_string resolved;
    // When the store has no resolved form for the folder, the caller gets the folder back as
    // given.
    if (!file_resolve_path(uint8_t(store), folder, resolved))
        return folder;
    return resolved;
}
