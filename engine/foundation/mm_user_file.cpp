/*
 * Reads, writes and copies files named by paths relative to the user data folder. user_real_path
 * turns such a path into a real one, and a path it refuses fails the call. Writes take the file
 * system's lock here and end in write_locked, while reads go through the file system's own
 * operations. Results are true on success, the reverse of most calls underneath. A compressed text
 * is kept under the plain name plus ".bin", and its reader falls back to the plain file.
 */
#include "engine/foundation/mm_user_file.h"

#include "engine/foundation/mm_compressed_blob.h"
#include "engine/foundation/mm_path.h"
#include "engine/foundation/mm_user_paths.h"

#include <cstring>
#include <unistd.h>
#include <utility>

namespace
{

bool user_real_path(const mm_string& path, mm_string& out)
{
    return user_path_join(file_get_user_data_path(), path, out);
}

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

// Creates the folders and writes the file; the caller holds the lock.
bool write_locked(const mm_string& real_path, const mm_byte_buffer& bytes)
{
    // The folders come first because the new file is created beside its target.
    file_create_parent_directories(real_path);
    return !file_write_whole(real_path.c_str(), bytes);
}

} // namespace

bool user_file_exists(mm_file_system& file_system, const mm_string& path)
{
    mm_string real;
    return user_real_path(path, real) && !file_system.is_missing(mm_file_path(mm_file_root_absolute, real));
}

bool user_file_read(mm_file_system& file_system, const mm_string& path, mm_byte_buffer& out)
{
    mm_string real;
    // Reading into a local buffer leaves `out` untouched on failure. An empty file counts as a
    // failure too.
    mm_byte_buffer contents;
    if (!user_real_path(path, real) || file_system.read_file(mm_file_path(mm_file_root_absolute, real), contents) ||
        contents.size == 0)
        return false;
    out = std::move(contents);
    return true;
}

bool user_file_read_text(mm_file_system& file_system, const mm_string& path, mm_string& out)
{
    mm_byte_buffer bytes;
    bool read = user_file_read(file_system, path, bytes);
    // Runs after a failed read as well: `bytes` is then still empty, so `out` becomes empty and
    // does not keep its old text.
    assign_text(out, bytes);
    return read;
}

bool user_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    return user_file_write_raw(file_system, path, bytes_of(text));
}

bool user_file_write_raw(mm_file_system& file_system, const mm_string& path, const mm_byte_buffer& bytes)
{
    mm_string real;
    if (!user_real_path(path, real))
        return false;
    mm_ticket_lock_guard guard(&file_system.lock);
    return write_locked(real, bytes);
}

bool user_file_write_compressed(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    mm_byte_buffer blob;
    // The compressed file must be written before the plain one is deleted, so a failure up to here
    // leaves the plain text in place.
    if (!blob_compress(reinterpret_cast<const uint8_t*>(text.c_str()), text.length, blob) ||
        !user_file_write_raw(file_system, path.concat_c_string(".bin"), blob))
        return false;
    // A plain file left behind would hold outdated text, which user_file_read_compressed would
    // return if the ".bin" file ever went missing. There may be no plain file, so the result of
    // unlink is not looked at.
    mm_string plain;
    if (user_real_path(path, plain))
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        ::unlink(plain.c_str());
    }
    return true;
}

bool user_file_read_compressed(mm_file_system& file_system, const mm_string& path, mm_string& out)
{
    mm_byte_buffer blob;
    if (user_file_read(file_system, path.concat_c_string(".bin"), blob))
    {
        mm_byte_buffer text;
        // A damaged blob fails the call with `out` unchanged; the plain file is tried only when
        // the ".bin" file is missing, unreadable or empty.
        if (!blob_check_and_uncompress(blob.data, blob.size, text))
            return false;
        assign_text(out, text);
        return true;
    }
    return user_file_read_text(file_system, path, out);
}

bool user_file_copy(mm_file_system& file_system, const mm_string& source, const mm_string& destination)
{
    // The read and the write take the lock separately, with the contents held here in between. An
    // empty source fails in user_file_read, before the destination is touched.
    mm_byte_buffer bytes;
    return user_file_exists(file_system, source) && user_file_read(file_system, source, bytes) &&
           user_file_write_raw(file_system, destination, bytes);
}

std::u16string workshop_temp_file_write(mm_file_system& file_system, const mm_string& path, const mm_string& text)
{
    std::u16string folder = workshop_vehicle_temp_path();
    mm_string real;
    // The empty string tells the caller that there is no temp folder or that the path was refused.
    if (folder.empty() || !user_path_join(folder, path, real))
        return std::u16string();
    mm_ticket_lock_guard guard(&file_system.lock);
    write_locked(real, bytes_of(text));
    return real.to_wstring();
}

void file_create_directories_wide(const std::u16string& path)
{
    mm_string real;
    // Creates only the folders before the last "/": "a/b/c" gives "a" and "a/b", so a path must
    // end in "/" for its last folder to be made. A path that does not convert is ignored.
    if (path_from_wide(path, real))
        file_create_parent_directories(real);
}
