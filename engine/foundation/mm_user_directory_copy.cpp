/*
 * Copies a folder tree into the user data folder so that the destination changes only once the
 * copy is complete. user_directory_copy_recursive resolves both paths, lists the regular files,
 * copies them one by one into a new folder beside the destination and lets swap_in rename that
 * folder into place. The file system's lock is taken anew for the listing, the new folder, each
 * file and the swap, so other file work can run between these steps.
 */
#include "engine/foundation/mm_user_directory_copy.h"

#include "engine/foundation/mm_path.h"
#include "engine/foundation/mm_user_paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

void trim_trailing_slashes(mm_string& path)
{
    while (path.length > 1 && path.data[path.length - 1] == '/')
        path.pop_back();
}

// True when `inner` is `outer` or lies inside it, compared component by component (both
// canonical, so without trailing slashes).
bool is_within(const fs::path& inner, const fs::path& outer)
{
    // Comparing components keeps "/data/ab" from counting as inside "/data/a", which a plain text
    // prefix would allow.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// Both directions matter: a destination inside the source would change the tree being copied, and
// a source inside the destination would be deleted with the old folder. A path that cannot be
// resolved counts as overlapping, so the copy is refused. The destination need not exist yet,
// hence weakly_canonical.
bool folders_overlap(const mm_string& source, const mm_string& destination)
{
    std::error_code error;
    fs::path a = fs::canonical(source.c_str(), error);
    if (error)
        return true;
    fs::path b = fs::weakly_canonical(destination.c_str(), error);
    return error || is_within(a, b) || is_within(b, a);
}

// The paths, below the source, of every regular file of the tree. Links are not entered.
bool collect_files(const mm_string& source, std::vector<std::string>& out)
{
    std::error_code error;
    std::string root(source.c_str());
    fs::recursive_directory_iterator walk(root, error), end;
    for (; !error && walk != end; walk.increment(error))
    {
        fs::file_status status = walk->symlink_status(error);
        if (error)
            break;
        const std::string& path = walk->path().native();
        // The part kept starts with "/": below root "/data/a", the file "/data/a/x/y" is listed as
        // "/x/y". Folders are not listed, so empty ones are not copied.
        if (fs::is_regular_file(status) && path.compare(0, root.size(), root) == 0)
            out.push_back(path.substr(root.size()));
    }
    return !error;
}

// A new empty folder beside `destination`, under a name no one else uses.
bool make_sibling(const mm_string& destination, std::string& out)
{
    // The counter keeps threads of this process apart, the process id keeps processes apart.
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string name = std::string(destination.c_str()) + ".copy" + std::to_string(::getpid()) + "_" +
                           std::to_string(counter++);
        // mkdir fails on a name that exists, so success proves that the folder is new.
        if (::mkdir(name.c_str(), 0777) == 0)
        {
            out = std::move(name);
            return true;
        }
        // Other errors, such as a missing parent, would not go away with another name.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool copy_file_locked(mm_file_system& file_system, const std::string& from, const std::string& to)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    mm_byte_buffer bytes;
    // file_read_whole and file_write_whole return true on failure, this function true on success.
    if (file_read_whole(from.c_str(), bytes))
        return false;
    // An empty file counts as copied, but none is created in the copy.
    if (bytes.size == 0)
        return true;
    mm_string target(to.c_str());
    file_create_parent_directories(target);
    return !file_write_whole(target.c_str(), bytes);
}

// Puts the finished copy in the destination's place; the old destination goes only after.
bool swap_in(const std::string& copy, const mm_string& destination, const std::string& old_name)
{
    struct stat info;
    if (::lstat(destination.c_str(), &info) != 0)
        return ::rename(copy.c_str(), destination.c_str()) == 0;
    // rename cannot replace a folder that has contents, so the old one is moved aside first and
    // moved back if the second rename fails.
    if (::rename(destination.c_str(), old_name.c_str()) != 0)
        return false;
    if (::rename(copy.c_str(), destination.c_str()) != 0)
    {
        ::rename(old_name.c_str(), destination.c_str());
        return false;
    }
    // The copy is already in place, so failing to delete the old folder does not fail the call.
    std::error_code error;
    fs::remove_all(old_name, error);
    return true;
}

} // namespace

bool user_directory_copy_recursive(mm_file_system& file_system, const mm_string& source,
                                   const mm_string& destination, uint8_t source_root)
{
    mm_string from;
    mm_string to;
    if (source_root == mm_file_root_user_data)
    {
        if (!user_path_join(file_get_user_data_path(), source, from))
            return false;
    }
    else if (!file_resolve_path(source_root, source, from) || from.empty())
    {
        return false;
    }
    if (!path_has_name(destination) || !user_path_join(file_get_user_data_path(), destination, to))
        return false;
    // A trailing slash would put the sibling's name inside the destination and cost the listed
    // paths their leading "/".
    trim_trailing_slashes(from);
    trim_trailing_slashes(to);

    std::vector<std::string> files;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        std::error_code error;
        if (!fs::is_directory(from.c_str(), error) || folders_overlap(from, to) || !collect_files(from, files))
            return false;
    }

    std::string copy;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        file_create_parent_directories(to);
        if (!make_sibling(to, copy))
            return false;
    }
    bool copied = true;
    for (const std::string& file : files)
        if (!(copied = copy_file_locked(file_system, from.c_str() + file, copy + file)))
            break;

    // Held across both renames, so that nobody working under the lock finds the destination
    // missing between them.
    mm_ticket_lock_guard guard(&file_system.lock);
    if (copied && swap_in(copy, to, copy + ".old"))
        return true;
    std::error_code error;
    fs::remove_all(copy, error);
    return false;
}
