#include "engine/foundation/mm_file_system.h"

#include "engine/foundation/mm_data_directory.h"
#include "engine/foundation/mm_path.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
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

bool write_all(int fd, const uint8_t* data, uint64_t size)
{
    while (size > 0)
    {
        ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= uint64_t(put);
    }
    return true;
}

// A name beside `target` that no other writer uses at the same time: the file system's
// lock keeps this process to one writer, and the process id tells processes apart.
std::string temporary_name_beside(const char* target)
{
    static std::atomic<uint64_t> counter{0};
    std::string name(target);
    std::size_t slash = name.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    name.insert(base, ".");
    name += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    return name;
}

bool write_replacing(const char* target, const mm_byte_buffer& bytes)
{
    std::string temporary = temporary_name_beside(target);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool written = write_all(fd, bytes.data, bytes.size) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), target) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool make_folder(const char* folder)
{
    return ::mkdir(folder, 0777) == 0 || errno == EEXIST;
}

} // namespace

bool file_resolve_path(uint8_t root, const mm_string& path, mm_string& out)
{
    switch (root)
    {
    case mm_file_root_system:
    case mm_file_root_rom: {
        mm_string folder = data_directory().concat_c_string(root == mm_file_root_system ? "/system" : "/rom");
        return path_join_confined(folder, path, out);
    }
    case mm_file_root_plain:
    case mm_file_root_absolute:
        out = path;
        path_to_forward_slashes(out);
        return true;
    default:
        path_to_forward_slashes(out);
        return false;
    }
}

bool file_read_whole(const char* real_path, mm_byte_buffer& out)
{
    int fd = ::open(real_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat info;
    bool failed = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
                  uint64_t(info.st_size) > UINT32_MAX;
    if (!failed)
    {
        // Read into a buffer of our own so that a failed read leaves `out` as it was.
        mm_byte_buffer contents;
        contents.resize(uint32_t(info.st_size));
        uint8_t extra;
        // A file that changed size under us is not read whole either way.
        failed = !read_all(fd, contents.data, contents.size) || ::read(fd, &extra, 1) != 0;
        if (!failed)
            out = std::move(contents);
    }
    ::close(fd);
    return failed;
}

bool file_write_whole(const char* real_path, const mm_byte_buffer& bytes)
{
    return real_path[0] == '\0' || !write_replacing(real_path, bytes);
}

bool mm_file_system::is_missing(const mm_file_path& path)
{
    mm_ticket_lock_guard guard(&lock);
    mm_string real;
    if (!file_resolve_path(path.root, path.path, real))
        return true;
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    // A folder opens for reading here but is no file.
    struct stat info;
    bool missing = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode);
    ::close(fd);
    return missing;
}

bool mm_file_system::read_file(const mm_file_path& path, mm_byte_buffer& out)
{
    mm_ticket_lock_guard guard(&lock);
    if (path.path.empty())
        return true;
    if (path.root == mm_file_root_null)
        return false;
    mm_string real;
    if (!file_resolve_path(path.root, path.path, real))
        return true;
    return file_read_whole(real.c_str(), out);
}

bool mm_file_system::write_file(const mm_file_path& path, const mm_byte_buffer& bytes)
{
    mm_ticket_lock_guard guard(&lock);
    if (path.root == mm_file_root_null)
        return false;
    mm_string real;
    if (!file_resolve_path(path.root, path.path, real) || real.empty())
        return true;
    return file_write_whole(real.c_str(), bytes);
}

bool mm_file_system::read_text(const mm_file_path& path, mm_string& out)
{
    mm_byte_buffer bytes;
    if (read_file(path, bytes))
        return true;
    out.resize(bytes.size);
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
    mm_string real;
    if (file_resolve_path(path.root, path.path, real))
        file_create_parent_directories(real);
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
    while (true)
    {
        std::size_t slash = path.rfind('/', end - 1);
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
