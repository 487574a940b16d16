/*
 * Turns a root kind and a path into a location, then opens, reads, writes or makes folders through
 * it. file_locate yields either a confining folder with a relative path or a path without a root,
 * and file_open and file_open_parent branch on whether that root is empty. Whole-file reads and
 * writes build on those two, and mm_file_system takes its lock before it calls them. Mind the
 * results: the locating functions return true on success, the whole-file reads and writes true on
 * failure, so a result is negated where the two meet.
 */
#include "engine/foundation/files/mm_file_system.h"

#include "engine/foundation/files/mm_confined_open.h"
#include "engine/foundation/files/mm_data_directory.h"
#include "engine/foundation/files/mm_file_replace.h"
#include "engine/foundation/files/mm_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Reads exactly `size` bytes, retrying after interruptions.
bool read_all(int fd, uint8_t* data, uint64_t size)
{
    while (size > 0)
    {
        ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= uint64_t(got);
    }
    return true;
}

bool make_folder(const char* folder)
{
    // mkdir also reports EEXIST when a plain file has the name, so true means only that the name
    // is taken.
    return ::mkdir(folder, 0777) == 0 || errno == EEXIST;
}

mm_string data_root_folder(uint8_t root)
{
    return data_directory().concat_c_string(root == mm_file_root_system ? "/system" : "/rom");
}

// The confining folder itself is trusted, links and all: the player or the installer
// chose it.
mm_file_handle open_root(const mm_file_location& where, bool create)
{
    const char* folder = where.root.c_str();
    mm_file_handle root(::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.valid() && create && errno == ENOENT)
    {
        file_create_directory_recursive(where.root);
        root = mm_file_handle(::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return root;
}

} // namespace

bool file_resolve_path(uint8_t root, const mm_string& path, mm_string& out)
{
    mm_file_location where;
    if (file_locate(root, path, where))
    {
        out = file_location_text(where);
        return true;
    }
    if (root > mm_file_root_absolute)
        path_to_forward_slashes(out);
    return false;
}

bool file_locate(uint8_t root, const mm_string& path, mm_file_location& out)
{
    switch (root)
    {
    case mm_file_root_system:
    case mm_file_root_rom:
        return file_locate_below(data_root_folder(root), path, out);
    case mm_file_root_plain:
    case mm_file_root_absolute:
        out.root = mm_string();
        out.path = path;
        path_to_forward_slashes(out.path);
        return true;
    // Kind 4 lands here too, so callers for which it should succeed must test for it before they
    // locate the path.
    default:
        return false;
    }
}

bool file_locate_below(const mm_string& folder, const mm_string& path, mm_file_location& out)
{
    if (!path_is_confined(path))
        return false;
    // An empty root would mean an unconfined location to file_open and file_open_parent, so the
    // working folder is spelled out as ".".
    mm_string root = folder.empty() ? mm_string(".") : folder;
    path_to_forward_slashes(root);
    // Stops at length 1 so that "/" stays itself; "data//" becomes "data".
    while (root.length > 1 && root.data[root.length - 1] == '/')
        root.pop_back();
    out.root = std::move(root);
    out.path = path;
    path_to_forward_slashes(out.path);
    return true;
}

mm_string file_location_text(const mm_file_location& where)
{
    if (where.root.empty())
        return where.path;
    return where.root.concat_c_string("/").concat(where.path);
}

mm_file_handle file_open(const mm_file_location& where, int flags, mode_t mode)
{
    if (where.root.empty())
        return mm_file_handle(::open(where.path.c_str(), flags | O_CLOEXEC, mode));
    mm_file_handle root = open_root(where, false);
    if (!root.valid())
        return root;
    return confined_open(root.get(), where.path.c_str(), flags, mode);
}

mm_file_handle file_open_parent(const mm_file_location& where, bool create, std::string& name)
{
    if (!where.root.empty())
    {
        mm_file_handle root = open_root(where, create);
        if (!root.valid())
            return root;
        return confined_open_parent(root.get(), where.path.c_str(), create, name);
    }
    std::string path(where.path.c_str());
    std::size_t slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // "a/b.txt" gives folder "a" and name "b.txt", "b.txt" gives folder ".", and "/b.txt" gives
    // folder "/".
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Folders are made before the name is checked, so "saves/" with `create` makes "saves" and
    // then fails with EINVAL.
    if (create)
        file_create_directory_recursive(mm_string(folder.c_str()));
    if (last.empty() || last == "." || last == "..")
    {
        errno = EINVAL;
        return mm_file_handle();
    }
    mm_file_handle opened(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (opened.valid())
        name = std::move(last);
    return opened;
}

bool file_read_whole(const mm_file_location& where, mm_byte_buffer& out, uint32_t max_size)
{
    mm_file_handle file = file_open(where, file_read_flags);
    return !file.valid() || file_read_descriptor(file.get(), out, max_size);
}

// Reads from the descriptor's current position, so the caller must pass one that still stands at
// the start; otherwise fewer than st_size bytes remain and the read fails.
bool file_read_descriptor(int fd, mm_byte_buffer& out, uint32_t max_size)
{
    struct stat info;
    // The sizes are compared in 64 bits, so the cast to uint32_t below cannot cut the value: a
    // file of 4294967296 bytes is refused instead of being taken for an empty one.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 || uint64_t(info.st_size) > max_size)
        return true;
    // Read into a buffer of our own so that a failed read leaves `out` as it was.
    mm_byte_buffer contents;
    contents.resize(uint32_t(info.st_size));
    // One more byte is asked for after the expected size: a result of 0 means the end is where
    // fstat put it, 1 means the file grew. A file that shrank already fails in read_all.
    uint8_t extra;
    // A file that changed size under us is not read whole either way.
    if (!read_all(fd, contents.data, contents.size) || ::read(fd, &extra, 1) != 0)
        return true;
    out = std::move(contents);
    return false;
}

bool file_write_whole(const mm_file_location& where, const mm_byte_buffer& bytes, bool create_folders)
{
    std::string name;
    mm_file_handle folder = file_open_parent(where, create_folders, name);
    return !folder.valid() || !file_replace_at(folder.get(), name, bytes);
}

bool file_write_whole(const char* real_path, const mm_byte_buffer& bytes)
{
    mm_file_location where;
    where.path = mm_string(real_path);
    return file_write_whole(where, bytes, false);
}

bool file_is_missing(const mm_file_location& where)
{
    mm_file_handle file = file_open(where, file_read_flags);
    // A folder opens for reading here but is no file.
    struct stat info;
    return !file.valid() || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode);
}

bool mm_file_system::is_missing(const mm_file_path& path)
{
    mm_ticket_lock_guard guard(&lock);
    mm_file_location where;
    return !file_locate(path.root, path.path, where) || file_is_missing(where);
}

bool mm_file_system::read_file(const mm_file_path& path, mm_byte_buffer& out)
{
    mm_ticket_lock_guard guard(&lock);
    if (path.path.empty())
        return true;
    if (path.root == mm_file_root_null)
        return false;
    mm_file_location where;
    if (!file_locate(path.root, path.path, where))
        return true;
    return file_read_whole(where, out);
}

bool mm_file_system::write_file(const mm_file_path& path, const mm_byte_buffer& bytes)
{
    mm_ticket_lock_guard guard(&lock);
    if (path.root == mm_file_root_null)
        return false;
    mm_file_location where;
    if (!file_locate(path.root, path.path, where) || where.path.empty())
        return true;
    return file_write_whole(where, bytes, false);
}

bool mm_file_system::read_text(const mm_file_path& path, mm_string& out)
{
    // read_file takes the lock itself, so it is not taken here. `out` is resized only after a
    // successful read and keeps its text on failure; kind 4 succeeds with no bytes and so empties
    // it.
    mm_byte_buffer bytes;
    if (read_file(path, bytes))
        return true;
    out.resize(bytes.size);
    // With no bytes a pointer may be null, which memcpy does not accept even for a size of 0.
    if (bytes.size != 0)
        std::memcpy(out.data, bytes.data, bytes.size);
    return false;
}

bool mm_file_system::write_text(const mm_file_path& path, const mm_string& text)
{
    mm_byte_buffer bytes;
    bytes.resize(text.length);
    if (text.length != 0)
        std::memcpy(bytes.data, text.data, text.length);
    return !write_file(path, bytes);
}

void mm_file_system::create_parent_directories(const mm_file_path& path)
{
    mm_ticket_lock_guard guard(&lock);
    mm_file_location where;
    std::string name;
    // Only the side effect is wanted: the handle is dropped, and so is the failure for a path that
    // ends without a file name.
    if (file_locate(path.root, path.path, where))
        file_open_parent(where, true, name);
}

void file_create_parent_directories(const mm_string& real_path)
{
    int32_t slash = real_path.rfind("/", 0);
    if (slash > 0)
        file_create_directory_recursive(real_path.substr(0, uint32_t(slash)));
}

void mm_file_system::create_directory_recursive(const mm_string& folder)
{
    file_create_directory_recursive(folder);
}

void file_create_directory_recursive(const mm_string& folder)
{
    if (folder.empty() || make_folder(folder.c_str()))
        return;
    // Walk up to the deepest folder that exists, then create the missing ones on the way
    // back down. A loop rather than recursion: the depth comes from the path.
    std::string path(folder.c_str());
    std::size_t end = path.size();
    // For "a/b/c/d" with only "a" present, `end` goes 7, 5, 3: "a/b/c" fails, then "a/b" is made
    // and ends the walk. The loop below goes on from the slash at 5 and makes "a/b/c", and the
    // last call makes the whole path.
    while (true)
    {
        std::size_t slash = path.rfind('/', end - 1);
        // No slash is left, or just the leading one: there is no shorter folder to try, so `end`
        // stays behind the first component.
        if (slash == std::string::npos || slash == 0)
            break;
        end = slash;
        if (make_folder(path.substr(0, end).c_str()))
            break;
    }
    for (std::size_t next = path.find('/', end + 1); next != std::string::npos && next < path.size();
         next = path.find('/', next + 1))
        make_folder(path.substr(0, next).c_str());
    make_folder(path.c_str());
}
