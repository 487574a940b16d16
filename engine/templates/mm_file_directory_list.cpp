#include "engine/templates/mm_file_directory_list.h"

#include "engine/foundation/mm_path.h"
#include "engine/foundation/mm_user_paths.h"

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

constexpr size_t longest_folder_path = 257;

// Only the name's own extension counts: a point in a folder above it is no extension.
bool passes_filter(std::string_view name, const mm_string& extension)
{
    if (extension.empty())
        return true;
    size_t point = name.rfind('.');
    return point == std::string_view::npos || name.substr(point + 1) == std::string_view(extension.c_str(), extension.length);
}

uint64_t last_write_seconds(const std::string& path)
{
    struct stat info;
    // A link that leads nowhere still has a time of its own.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mtim.tv_sec < 0 ? 0 : uint64_t(info.st_mtim.tv_sec);
}

} // namespace

void file_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder)
{
    mm_string real;
    if (folder.empty() || !path_from_wide(folder, real))
        return;
    if (real.data[real.length - 1] != '/')
        real.push_back('/');
    std::u16string listed = real.to_wstring();

    mm_ticket_lock_guard guard(&file_system.lock);
    if (listed.size() > longest_folder_path)
        return;
    std::error_code error;
    fs::directory_iterator entries(real.c_str(), error), end;
    if (error)
        return;
    for (; entries != end; entries.increment(error))
    {
        std::string name = entries->path().filename().native();
        std::error_code kind_error;
        bool is_folder = entries->is_directory(kind_error);
        if (is_folder && (!folders || name[0] == '.'))
            continue;
        if (!passes_filter(name, extension))
            continue;
        c_file_directory_entry* entry = list.emplace_back();
        entry->path = listed + mm_string(name.c_str()).to_wstring();
        entry->time = last_write_seconds(entries->path().native());
        entry->flag = 0;
        entry->is_folder = is_folder;
    }
    if (!error && sort)
        list.sort(file_directory_entry_compare_time);
}

void user_directory_list(mm_file_system& file_system, mm_queue<c_file_directory_entry>& list,
                         const mm_string& extension, bool sort, bool folders, const std::u16string& folder)
{
    mm_string relative;
    mm_string real;
    if (!path_from_wide(folder, relative) || !user_path_join(file_get_user_data_path(), relative, real))
        return;
    file_directory_list(file_system, list, extension, sort, folders, real.to_wstring());
}

e_sort_compare_result file_directory_entry_compare_time(const c_file_directory_entry& a,
                                                        const c_file_directory_entry& b)
{
    if (a.time == b.time)
        return sort_compare_equal;
    return a.time > b.time ? sort_compare_before : sort_compare_after;
}
