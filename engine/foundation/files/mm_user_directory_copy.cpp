/*
 * Copies a folder tree in three stages: list the source's regular files, copy them one by one into
 * a fresh folder beside the destination, then rename that folder into place. The source, the copy
 * and its parent are held open throughout, so later steps work from these descriptors and do not
 * look the folders up by path again. The lock is taken per stage and per file; files may change in
 * between, and a listed file that is gone by then makes the copy fail. Once the new folder exists,
 * failures run to the single cleanup at the end.
 */
#include "engine/foundation/files/mm_user_directory_copy.h"

#include "engine/foundation/files/mm_confined_open.h"
#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_file_replace.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/files/mm_user_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Deeper source trees are refused: every level holds a listing open.
constexpr std::size_t deepest_source = 256;

void trim_trailing_slashes(mm_string& path)
{
    while (path.length > 1 && path.data[path.length - 1] == '/')
        path.pop_back();
}

// True when `inner` is `outer` or lies inside it, compared component by component (both
// canonical, so without trailing slashes).
bool is_within(const fs::path& inner, const fs::path& outer)
{
    // Reaching the end of `outer` means that all its components matched: "/a/b/c" is within
    // "/a/b", but "/a/bc" is not, though its text begins the same.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// Only a guard against copying a folder into itself: the copy's own opens keep every
// step inside its root.
bool folders_overlap(const mm_string& source, const mm_string& destination)
{
    std::error_code error;
    fs::path a = fs::canonical(source.c_str(), error);
    if (error)
        return true;
    // The destination may not exist yet, which canonical would report as an error. An error on
    // either side counts as an overlap, so the copy is refused.
    fs::path b = fs::weakly_canonical(destination.c_str(), error);
    return error || is_within(a, b) || is_within(b, a);
}

// The paths, relative to the open folder, of every regular file of its tree. Links are
// neither listed nor entered.
bool collect_files(int source, std::vector<std::string>& out)
{
    struct level
    {
        DIR* listing;
        std::string prefix;
    };
    std::vector<level> stack;
    auto open_level = [&stack](int at, const char* name, std::string prefix) {
        int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
        if (listing == nullptr)
        {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        stack.push_back({listing, std::move(prefix)});
        return true;
    };
    // Opening "." gives the listing a descriptor of its own: closedir closes that one, while
    // `source` must stay open for the copying.
    bool whole = open_level(source, ".", std::string());
    while (whole && !stack.empty())
    {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it is cleared first and read before closedir can change it.
        errno = 0;
        dirent* entry = ::readdir(stack.back().listing);
        if (entry == nullptr)
        {
            whole = errno == 0;
            ::closedir(stack.back().listing);
            stack.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info;
        int at = ::dirfd(stack.back().listing);
        if (::fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        {
            whole = false;
            break;
        }
        std::string path = stack.back().prefix + entry->d_name;
        if (S_ISREG(info.st_mode))
            out.push_back(path);
        else if (S_ISDIR(info.st_mode))
            whole = stack.size() < deepest_source && open_level(at, entry->d_name, path + "/");
    }
    for (level& open : stack)
        ::closedir(open.listing);
    return whole;
}

// A new empty folder beside `name` in the open folder `parent`, under a name no one else
// uses.
bool make_sibling(int parent, const std::string& name, std::string& out)
{
    // Only a name clash leads to another try, with at most 16 names in all; any other error ends
    // the attempts at once.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        std::string sibling = name + ".copy" + file_unique_suffix();
        if (::mkdirat(parent, sibling.c_str(), 0777) == 0)
        {
            out = std::move(sibling);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Copies one file of the tree; links met on the way fail the copy (the walk saw none).
bool copy_file_locked(mm_file_system& file_system, int source, int copy, const std::string& file)
{
    mm_ticket_lock_guard guard(&file_system.lock);
    mm_file_handle from = confined_open(source, file.c_str(), file_read_flags, 0, false);
    mm_byte_buffer bytes;
    if (!from.valid() || file_read_descriptor(from.get(), bytes))
        return false;
    // Returns before the parent folders are made, so a folder that holds only empty files does not
    // appear in the copy.
    if (bytes.size == 0)
        return true;
    std::string name;
    mm_file_handle folder = confined_open_parent(copy, file.c_str(), true, name);
    return folder.valid() && file_replace_at(folder.get(), name, bytes);
}

// Puts the finished copy in the destination's place; the old destination goes only after.
bool swap_in(int parent, const std::string& copy, const std::string& destination)
{
    struct stat info;
    // With nothing under the destination's name a single rename is enough. A link there is not
    // followed: the link itself is moved aside below.
    if (::fstatat(parent, destination.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return ::renameat(parent, copy.c_str(), parent, destination.c_str()) == 0;
    // A rename cannot replace a folder that still has entries, so the old one moves aside first,
    // under a name built on the copy's random one. If the second rename fails, the old folder is
    // moved back.
    std::string old_name = copy + ".old";
    if (::renameat(parent, destination.c_str(), parent, old_name.c_str()) != 0)
        return false;
    if (::renameat(parent, copy.c_str(), parent, destination.c_str()) != 0)
    {
        ::renameat(parent, old_name.c_str(), parent, destination.c_str());
        return false;
    }
    // The new copy is in place by now, so a failed removal does not change the result.
    file_delete_tree_at(parent, old_name.c_str());
    return true;
}

} // namespace

bool user_directory_copy_recursive(mm_file_system& file_system, const mm_string& source,
                                   const mm_string& destination, uint8_t source_root)
{
    mm_file_location from;
    mm_file_location to;
    // For the other kinds an empty location, such as kind 2 with an empty path, names no folder
    // and is refused here.
    if (source_root == mm_file_root_user_data ? !user_file_locate(source, from)
                                              : !file_locate(source_root, source, from) ||
                                                    (from.root.empty() && from.path.empty()))
        return false;
    if (!path_has_name(destination) || !user_file_locate(destination, to))
        return false;
    // Without this, "saves/" would leave file_open_parent no last component to name the
    // destination.
    trim_trailing_slashes(from.path);
    trim_trailing_slashes(to.path);

    std::vector<std::string> files;
    mm_file_handle source_folder;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        source_folder = file_open(from, O_RDONLY | O_DIRECTORY);
        if (!source_folder.valid() || folders_overlap(file_location_text(from), file_location_text(to)) ||
            !collect_files(source_folder.get(), files))
            return false;
    }

    std::string name;
    std::string copy_name;
    mm_file_handle parent;
    mm_file_handle copy;
    {
        mm_ticket_lock_guard guard(&file_system.lock);
        parent = file_open_parent(to, true, name);
        if (!parent.valid() || !make_sibling(parent.get(), name, copy_name))
            return false;
        copy = mm_file_handle(::openat(parent.get(), copy_name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    bool copied = copy.valid();
    for (const std::string& file : files)
        if (!(copied = copied && copy_file_locked(file_system, source_folder.get(), copy.get(), file)))
            break;

    mm_ticket_lock_guard guard(&file_system.lock);
    if (copied && swap_in(parent.get(), copy_name, name))
        return true;
    file_delete_tree_at(parent.get(), copy_name.c_str());
    return false;
}
