/*
 * Turns environment variables into the user data and temporary folders, prepares folders private
 * to this user, and confines relative paths to a root. Folder functions return wide text ending in
 * a slash, or an empty string when there is no folder. Nothing is cached except the fallback
 * staging folder, so a changed environment shows on the next call.
 */
#include "engine/foundation/files/mm_user_paths.h"

#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/system/mm_lock.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::u16string as_folder(std::string path)
{
    // An empty path stays empty; adding the slash would turn it into the root folder.
    if (path.empty())
        return std::u16string();
    if (path.back() != '/')
        path += '/';
    return mm_string(path.c_str()).to_wstring();
}

// Makes the folder when missing and accepts it only as a real folder (not a link) that
// this user owns; its mode is then narrowed to 0700.
bool private_folder_ready(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    // lstat looks at the name itself, where stat would follow a link and report its target.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // Any group or other permission bit triggers the chmod: 0755 & 0077 leaves 0055, while 0700
    // leaves 0.
    return (info.st_mode & 0077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

} // namespace

std::u16string file_get_user_data_path()
{
    if (const char* named = environment("TIDEHOLLOW_USER_DIR"))
        return as_folder(named);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* data_home = environment("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/')
        return as_folder(std::string(data_home) + "/Tidehollow");
    if (const char* home = environment("HOME"))
        return as_folder(std::string(home) + "/.local/share/Tidehollow");
    return std::u16string();
}

mm_string file_get_user_data_path_text()
{
    mm_string text;
    path_from_wide(file_get_user_data_path(), text);
    return text;
}

std::u16string file_get_temp_path()
{
    const char* temp = environment("TMPDIR");
    return as_folder(temp != nullptr && temp[0] == '/' ? temp : "/tmp");
}

namespace
{

// "<temporary folder><name>-<euid>", empty when the temporary folder has no usable path.
std::string private_temp_name(const char* name)
{
    mm_string temp;
    if (!path_from_wide(file_get_temp_path(), temp))
        return std::string();
    return std::string(temp.c_str()) + name + "-" + std::to_string(::geteuid());
}

} // namespace

std::u16string private_temp_folder(const char* name)
{
    std::string path = private_temp_name(name);
    return !path.empty() && private_folder_ready(path) ? as_folder(path) : std::u16string();
}

std::u16string workshop_vehicle_temp_path()
{
    std::string name = private_temp_name("TidehollowWorkshopVehicle");
    if (name.empty())
        return std::u16string();
    if (private_folder_ready(name))
        return as_folder(name);

    // Shared by all threads of the process, so they stage in one folder; the guard covers the
    // check and the replacement together.
    static std::mutex mutex;
    static std::string fallback;
    auto guard = lock_mutex_unique(mutex);
    if (fallback.empty() || !private_folder_ready(fallback))
    {
        std::string pattern = name + "-XXXXXX";
        // mkdtemp creates the folder with mode 0700 and writes the chosen name over the X's in
        // pattern. A failure leaves fallback empty, so the next call tries again.
        fallback = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    return as_folder(fallback);
}

bool user_path_locate(const std::u16string& folder, const mm_string& path, mm_file_location& out)
{
    mm_string root;
    return path_from_wide(folder, root) && file_locate_below(root, path, out);
}

bool user_file_locate(const mm_string& path, mm_file_location& out)
{
    return user_path_locate(file_get_user_data_path(), path, out);
}
