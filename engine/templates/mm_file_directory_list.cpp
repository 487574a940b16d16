/*
 * Lists one folder's entries into a queue, holding the file system's lock for the whole scan. One
 * public call takes the path as given, the other resolves it through user_file_locate, whose
 * location may carry a root that links must not leave. Both hand a location and its slash-ended
 * text to one scanner, which filters, records and optionally sorts. Failures are silent: the queue
 * gains no entries, or only those read before the error.
 */
#include "engine/templates/mm_file_directory_list.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

namespace
{

// Counted in UTF-16 units including the final slash; exactly 257 still passes.
constexpr size_t longest_folder_path = 257;

// Only the name's own extension counts: a point in a folder above it is no extension.
bool passes_filter(std::string_view name, const mm_string& extension)
{
    if (extension.empty())
        return true;
    // A name without a point passes whatever the filter, so README is listed for dat. The
    // extension is compared without its point and case matters; folders are tested as well.
    size_t point = name.rfind('.');
    return point == std::string_view::npos || name.substr(point + 1) == std::string_view(extension.c_str(), extension.length);
}

// Lists the folder at `where` (its text, ending with "/", is `listed`). When the folder is
// confined to a root, a link in it that leads out of the root is left out of the list.
void list_folder(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list, const mm_string& extension,
                 bool sort, bool folders, const mm_file_location& where, const mm_string& listed)
{
    std::u16string listed_wide = listed.to_wstring();
    mm_ticket_lock_guard guard(&file_system.lock);
    if (listed_wide.size() > longest_folder_path)
        return;
    mm_file_handle fd = file_open(where, O_RDONLY | O_DIRECTORY);
    DIR* folder = fd.valid() ? ::fdopendir(fd.get()) : nullptr;
    if (folder == nullptr)
        return;
    // The listing owns the descriptor now.
    int folder_fd = fd.release();
    bool whole;
    while (true)
    {
        // readdir returns null both at the end and on an error, and calls later in the loop may
        // leave errno set, so it is cleared before each read.
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (entry == nullptr)
        {
            whole = errno == 0;
            break;
        }
        std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info;
        if (::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
        {
            mm_file_location target = where;
            target.path = where.path.empty() ? mm_string(entry->d_name)
                                             : where.path.concat_c_string("/").concat_c_string(entry->d_name);
            // A link that leads nowhere inside is still listed.
            if (!where.root.empty() && !file_open(target, O_PATH).valid() && errno != ENOENT)
                continue;
            // A link that leads nowhere still has a time of its own.
            struct stat followed;
            // A link that resolves takes the kind and time of its target, so a link to a folder is
            // treated as a folder below.
            if (::fstatat(folder_fd, entry->d_name, &followed, 0) == 0)
                info = followed;
        }
        bool is_folder = S_ISDIR(info.st_mode);
        if (is_folder && (!folders || name[0] == '.'))
            continue;
        if (!passes_filter(name, extension))
            continue;
        c_file_directory_entry* record = list.emplace_back();
        record->path = listed_wide + mm_string(entry->d_name).to_wstring();
        // A time before 1970 would turn into a huge unsigned value and sort as the newest.
        record->time = info.st_mtim.tv_sec < 0 ? 0 : uint64_t(info.st_mtim.tv_sec);
        record->flag = 0;
        record->is_folder = is_folder;
    }
    ::closedir(folder);
    // After a read error the entries found so far stay, unsorted. Nothing here empties the queue,
    // so entries from an earlier call are sorted along with the new ones.
    if (whole && sort)
        list.sort(file_directory_entry_compare_time);
}

} // namespace

void file_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder)
{
    mm_file_location where;
    if (folder.empty() || !path_from_wide(folder, where.path))
        return;
    mm_string listed = where.path;
    if (listed.data[listed.length - 1] != '/')
        listed.push_back('/');
    list_folder(file_system, list, extension, sort, folders, where, listed);
}

void user_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder)
{
    mm_string relative;
    mm_file_location where;
    if (!path_from_wide(folder, relative) || !user_file_locate(relative, where))
        return;
    // list_folder puts its own slash between path and name; a path emptied here stands for the
    // root itself.
    while (where.path.length > 0 && where.path.data[where.path.length - 1] == '/')
        where.path.pop_back();
    mm_string listed = file_location_text(where);
    if (listed.data[listed.length - 1] != '/')
        listed.push_back('/');
    list_folder(file_system, list, extension, sort, folders, where, listed);
}

e_sort_compare_result file_directory_entry_compare_time(const c_file_directory_entry& a,
                                                        const c_file_directory_entry& b)
{
    // Newest first; entries whose times fall in the same second count as equal.
    if (a.time == b.time)
        return sort_compare_equal;
    return a.time > b.time ? sort_compare_before : sort_compare_after;
}
