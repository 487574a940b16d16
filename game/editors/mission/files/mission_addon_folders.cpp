/*
 * Names the vehicle files of an addon, deletes addon folders and replaces them through a staged
 * copy. begin() makes a hidden sibling of the target and keeps its parent directory open, the
 * caller writes into staged_folder(), and commit() swaps the two by renames relative to that
 * descriptor. abandon() is the common end of each path, clearing up after a commit, a failure or a
 * forgotten object.
 */
#include "game/editors/mission/files/mission_addon_folders.h"

#include "engine/foundation/files/mm_file_delete.h"
#include "engine/foundation/files/mm_file_handle.h"
#include "engine/foundation/files/mm_file_replace.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "game/world/addons/addon_folder_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

mm_string mission_vehicle_file_name(uint32_t component_id)
{
    char name[32];
    std::snprintf(name, sizeof(name), "vehicle_%u.xml", component_id);
    return mm_string(name);
}

mm_string mission_vehicle_working_path(uint32_t component_id)
{
    return mm_string(mission_working_folder).concat_c_string("/").concat(mission_vehicle_file_name(component_id));
}

void mission_addon_folder_delete(mm_file_system& files, const mm_string& folder, int32_t store)
{
    if (!addon_folder_usable(folder, store))
        return;
    if (store == addon_store_user)
    {
        user_directory_delete(files, folder);
        return;
    }
    // A store that does not resolve the folder leaves this empty, and nothing is deleted, so the
    // recursive delete is not handed an empty path.
    mm_string resolved;
    file_resolve_path(uint8_t(store), folder, resolved);
    if (resolved.length != 0)
        file_directory_delete_recursive(files, resolved.to_wstring());
}

mission_addon_folder_replacement::~mission_addon_folder_replacement()
{
    abandon();
}

bool mission_addon_folder_replacement::begin(mm_file_system& files, const mm_string& folder, int32_t store)
{
    // Drops what an earlier begin() left. It comes before the guard below because abandon() takes
    // the same lock.
    abandon();
    if (!addon_folder_usable(folder, store))
        return false;
    mm_file_location where;
    if (store == addon_store_user ? !user_file_locate(folder, where) : !file_locate(uint8_t(store), folder, where))
        return false;

    mm_ticket_lock_guard guard(&files.lock);
    std::string leaf;
    mm_file_handle parent = file_open_parent(where, true, leaf);
    if (!parent.valid())
        return false;
    std::string holder;
    // mkdirat both tests and claims the name in one step. A name already in use gets a new suffix,
    // up to 16 times; another error ends the attempt at once.
    for (int attempt = 0; attempt < 16 && holder.empty(); ++attempt)
    {
        std::string name = "." + leaf + file_unique_suffix();
        if (::mkdirat(parent.get(), name.c_str(), 0700) == 0)
            holder = std::move(name);
        else if (errno != EEXIST)
            return false;
    }
    if (holder.empty())
        return false;

    // The same text up to the leaf, so the staged folder is named as the target is.
    const char* text = folder.c_str();
    // Only the part up to the last slash is copied: "addons/foo" gives "addons/.foo<suffix>/foo",
    // and a folder without a slash starts directly with the holder.
    const char* slash = nullptr;
    for (const char* c = text; *c != 0; ++c)
        if (*c == '/')
            slash = c;
    m_staged = mm_string();
    if (slash != nullptr)
        m_staged.append(mm_string(std::string(text, size_t(slash - text + 1)).c_str()));
    m_staged.append(mm_string(holder.c_str()));
    m_staged.append(mm_string("/"));
    m_staged.append(mm_string(leaf.c_str()));

    m_files = &files;
    // The descriptor is taken over only when nothing can fail any more; on the earlier returns the
    // handle still owns it. From here close_parent() must close it.
    m_parent = parent.release();
    m_leaf = std::move(leaf);
    m_holder = std::move(holder);
    return true;
}

bool mission_addon_folder_replacement::commit()
{
    if (m_files == nullptr)
        return false;
    bool swapped = false;
    {
        mm_ticket_lock_guard guard(&m_files->lock);
        const std::string staged = m_holder + "/" + m_leaf;
        // The old folder is parked inside the holder, as ".foo<suffix>/foo.old", so the abandon()
        // below deletes it together with the holder.
        const std::string old = staged + ".old";
        struct stat info;
        // The link itself is looked at, not what it points to, so a symbolic link at the target,
        // even a dangling one, counts as something to move aside.
        const bool had_target = ::fstatat(m_parent, m_leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!had_target || ::renameat(m_parent, m_leaf.c_str(), m_parent, old.c_str()) == 0)
        {
            swapped = ::renameat(m_parent, staged.c_str(), m_parent, m_leaf.c_str()) == 0;
            // The old folder goes back rather than leave no save at all.
            if (!swapped && had_target)
                ::renameat(m_parent, old.c_str(), m_parent, m_leaf.c_str());
        }
    }
    // The sibling now holds only the old folder, or the new one when the swap failed.
    abandon();
    return swapped;
}

void mission_addon_folder_replacement::abandon()
{
    // The tree is deleted relative to m_parent, so this must come before close_parent(). With
    // m_files null there is nothing to do, which makes repeated calls and the destructor harmless.
    if (m_files != nullptr && !m_holder.empty())
    {
        mm_ticket_lock_guard guard(&m_files->lock);
        file_delete_tree_at(m_parent, m_holder.c_str());
    }
    m_holder.clear();
    m_leaf.clear();
    m_staged = mm_string();
    close_parent();
    m_files = nullptr;
}

void mission_addon_folder_replacement::close_parent()
{
    if (m_parent >= 0)
        ::close(m_parent);
    // -1 marks no open descriptor, so a second call does not close a number that may since belong
    // to another file.
    m_parent = -1;
}
