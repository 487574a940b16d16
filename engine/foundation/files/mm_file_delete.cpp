#include "engine/foundation/files/mm_file_delete.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr uint32_t longest_tree_path = 257;
// Each level holds a listing open; a hostile tree must not use up the descriptors.
constexpr uint32_t deepest_tree = 256;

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

// Deletes the folder `name` under the open folder `at` with everything in it. Entries are
// opened relative to their folder and without following links, so a link swapped in
// during the walk is removed, not entered. Folders whose path is longer than `longest`
// units, or deeper than deepest_tree, are left alone.
void delete_folder_tree(int at, const char* name, uint32_t path_units, uint32_t longest, uint32_t depth)
{
    if (path_units == 0 || path_units > longest || depth > deepest_tree)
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
            delete_folder_tree(fd, entry->d_name, path_units + 1 + utf16_length(entry->d_name), longest, depth + 1);
        else
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
    if (listed_whole)
        ::unlinkat(at, name, AT_REMOVEDIR);
}

// A path with its trailing slashes dropped, so that its last component names the entry.
mm_file_location without_trailing_slashes(mm_file_location where)
{
    while (where.path.length > 1 && where.path.data[where.path.length - 1] == '/')
        where.path.pop_back();
    return where;
}

bool delete_entry(const mm_file_location& where, bool tree)
{
    std::string name;
    mm_file_handle folder = file_open_parent(without_trailing_slashes(where), false, name);
    if (!folder.valid())
        return false;
    if (!tree)
        return ::unlinkat(folder.get(), name.c_str(), 0) == 0;
    struct stat info;
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // The tree walk removes folders and links only: a plain file goes by itself.
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folder.get(), name.c_str(), 0) == 0;
    file_delete_tree_at(folder.get(), name.c_str());
    return ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool user_child_location(const mm_string& path, mm_file_location& out)
{
    return path_has_name(path) && user_file_locate(path, out);
}

void delete_tree_locked(mm_file_system& file_system, const mm_file_location& where)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    std::string name;
    mm_file_handle folder = file_open_parent(without_trailing_slashes(where), false, name);
    if (folder.valid())
        delete_folder_tree(folder.get(), name.c_str(), utf16_length(file_location_text(where).c_str()),
                           longest_tree_path, 0);
}

} // namespace

void file_delete_tree_at(int folder, const char* name)
{
    delete_folder_tree(folder, name, 1, UINT32_MAX, 0);
}

bool file_delete(const std::u16string& path, bool tree)
{
    mm_file_location where;
    return path_from_wide(path, where.path) && !where.path.empty() && delete_entry(where, tree);
}

bool file_delete_locked(mm_file_system& file_system, const std::u16string& path, bool tree)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    return file_delete(path, tree);
}

void user_file_delete(mm_file_system& file_system, const mm_string& path, bool tree)
{
    mm_file_location where;
    if (!user_child_location(path, where))
        return;
    mm_ticket_lock_guard guard(&file_system.lock);
    delete_entry(where, tree);
}

void file_directory_delete_recursive(mm_file_system& file_system, const std::u16string& path)
{
    mm_file_location where;
    if (path_from_wide(path, where.path) && !where.path.empty())
        delete_tree_locked(file_system, where);
}

void user_directory_delete(mm_file_system& file_system, const mm_string& path)
{
    mm_file_location where;
    if (user_child_location(path, where))
        delete_tree_locked(file_system, where);
}
