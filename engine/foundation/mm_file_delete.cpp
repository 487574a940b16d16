#include "engine/foundation/mm_file_delete.h"

#include "engine/foundation/mm_path.h"
#include "engine/foundation/mm_user_paths.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr uint32_t longest_tree_path = 257;

// Length in UTF-16 units, the measure of the path limit.
uint32_t utf16_length(const char* text)
{
    uint32_t units = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        if ((*c & 0xC0) != 0x80)
            ++units;
        if (*c >= 0xF0)
            ++units;
    }
    return units;
}

// Deletes the folder `name` under the open folder `at` (or the working folder) with
// everything in it. Entries are opened relative to their folder and without following
// links, so a link swapped in during the walk is removed, not entered.
void delete_folder_tree(int at, const char* name, uint32_t path_units)
{
    if (path_units == 0 || path_units > longest_tree_path)
        return;
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        // A link named as the folder goes as a link; what it leads to stays.
        struct stat info;
        if (::fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            ::unlinkat(at, name, 0);
        return;
    }
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr)
    {
        ::close(fd);
        return;
    }
    bool listed_whole;
    while (true)
    {
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (entry == nullptr)
        {
            listed_whole = errno == 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool is_folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN)
        {
            struct stat info;
            is_folder = ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        if (is_folder)
            delete_folder_tree(fd, entry->d_name, path_units + 1 + utf16_length(entry->d_name));
        else
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
    if (listed_whole)
        ::unlinkat(at, name, AT_REMOVEDIR);
}

bool delete_real(const mm_string& path, bool tree)
{
    if (path.empty())
        return false;
    if (!tree)
        return ::unlink(path.c_str()) == 0;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    std::error_code error;
    // remove_all removes links as links.
    std::filesystem::remove_all(path.c_str(), error);
    return !error;
}

bool user_child_path(const mm_string& path, mm_string& out)
{
    return path_has_name(path) && user_path_join(file_get_user_data_path(), path, out);
}

void delete_tree_locked(mm_file_system& file_system, const mm_string& path)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    delete_folder_tree(AT_FDCWD, path.c_str(), utf16_length(path.c_str()));
}

} // namespace

bool file_delete(const std::u16string& path, bool tree)
{
    mm_string real;
    return path_from_wide(path, real) && delete_real(real, tree);
}

bool file_delete_locked(mm_file_system& file_system, const std::u16string& path, bool tree)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    return file_delete(path, tree);
}

void user_file_delete(mm_file_system& file_system, const mm_string& path, bool tree)
{
    mm_string real;
    if (!user_child_path(path, real))
        return;
    mm_ticket_lock_guard guard(&file_system.lock);
    delete_real(real, tree);
}

void file_directory_delete_recursive(mm_file_system& file_system, const std::u16string& path)
{
    mm_string real;
    if (path_from_wide(path, real))
        delete_tree_locked(file_system, real);
}

void user_directory_delete(mm_file_system& file_system, const mm_string& path)
{
    mm_string real;
    if (user_child_path(path, real))
        delete_tree_locked(file_system, real);
}
