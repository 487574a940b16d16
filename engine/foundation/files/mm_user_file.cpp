/*
 * Reads and writes files named relative to the user data folder, by locating the path first and
 * then working on the location under the lock of the given mm_file_system. The user_file functions
 * return true on success, the reverse of file_read_whole and file_write_whole, whose results are
 * therefore turned round. An empty file counts as a failed read. Compressed texts lie under the
 * path plus ".bin", with the plain name as the fallback for reading.
 */
#include "engine/foundation/files/mm_user_file.h"

#include "engine/foundation/compression/mm_compressed_blob.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace
{

mm_byte_buffer bytes_of(const mm_string& text)
{
    mm_byte_buffer bytes;
    bytes.resize(text.length);
    if (text.length != 0)
        std::memcpy(bytes.data, text.data, text.length);
    return bytes;
}

void assign_text(mm_string& out, const mm_byte_buffer& bytes)
{
    out.resize(bytes.size);
    if (bytes.size != 0)
        std::memcpy(out.data, bytes.data, bytes.size);
}

} // namespace

bool user_file_exists(mm_file_system& file_system, const mm_string& path)
{
    mm_file_location where;
    if (!user_file_locate(path, where))
        return false;
    mm_ticket_lock_guard guard(&file_system.lock);
    return !file_is_missing(where);
}

bool user_file_read(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& out)
{
    mm_file_location where;
    if (!user_file_locate(path, where))
        return false;
    mm_byte_buffer contents;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        if (file_read_whole(where, contents) || contents.size == 0)
            return false;
    }
    out = std::move(contents);
    return true;
}

bool user_file_read_text(mm_file_system& file_system, const mm_string& path, mm_string& out)
{
    mm_byte_buffer bytes;
    // A failed read leaves `bytes` empty, so unlike user_file_read this empties `out` on failure.
    bool read = user_file_read(file_system, path, bytes);
    assign_text(out, bytes);
    return read;
}

bool user_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    return user_file_write_raw(file_system, path, bytes_of(text));
}

bool user_file_write_raw(mm_file_system& file_system, const mm_string& path, const mm_byte_buffer& bytes)
{
    mm_file_location where;
    if (!path_names_file(path) || !user_file_locate(path, where))
        return false;
    mm_ticket_lock_guard guard(&file_system.lock);
    return !file_write_whole(where, bytes, true);
}

bool user_file_write_compressed(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    // "saves/" + ".bin" would name a hidden file in the folder rather than fail.
    mm_file_location plain;
    if (!path_names_file(path) || !user_file_locate(path, plain))
        return false;
    mm_byte_buffer blob;
    if (!blob_compress(reinterpret_cast<const uint8_t*>(text.c_str()), text.length, blob) ||
        !user_file_write_raw(file_system, path.concat_c_string(".bin"), blob))
        return false;
    // The plain file goes only after the ".bin" is written, so a failed write loses nothing, and a
    // stale plain text cannot be read later should the ".bin" be gone. The guard starts here
    // because user_file_write_raw takes the lock itself.
    mm_ticket_lock_guard guard(&file_system.lock);
    std::string name;
    mm_file_handle folder = file_open_parent(plain, false, name);
    if (folder.valid())
        ::unlinkat(folder.get(), name.c_str(), 0);
    return true;
}

bool user_file_read_compressed(mm_file_system& file_system, const mm_string& path, mm_string& out)
{
    mm_byte_buffer blob;
    // A missing or empty ".bin" leads to the plain file; one that has content but fails its check
    // does not, and `out` then keeps its text.
    if (user_file_read(file_system, path.concat_c_string(".bin"), blob))
    {
        mm_byte_buffer text;
        if (!blob_check_and_uncompress(blob.data, blob.size, text))
            return false;
        assign_text(out, text);
        return true;
    }
    return user_file_read_text(file_system, path, out);
}

bool user_file_copy(mm_file_system& file_system, const mm_string& source, const mm_string& destination)
{
    // The bytes are all in memory before the write begins, so source and destination may be the
    // same file. An empty source fails, since user_file_read refuses it.
    mm_byte_buffer bytes;
    return user_file_exists(file_system, source) && user_file_read(file_system, source, bytes) &&
           user_file_write_raw(file_system, destination, bytes);
}

std::u16string workshop_temp_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    std::u16string folder = workshop_vehicle_temp_path();
    mm_file_location where;
    if (folder.empty() || !user_path_locate(folder, path, where))
        return std::u16string();
    mm_ticket_lock_guard guard(&file_system.lock);
    // A staged file that is not all there must not be uploaded as if it were.
    if (file_write_whole(where, bytes_of(text), true))
        return std::u16string();
    return file_location_text(where).to_wstring();
}

void file_create_directories_wide(const std::u16string& path)
{
    // The last component is taken for a file's name and not created: "a/b/c" makes "a/b", and
    // "a/b/" makes "a/b" as well. A path with a zero character makes nothing.
    mm_string real;
    if (path_from_wide(path, real))
        file_create_parent_directories(real);
}
