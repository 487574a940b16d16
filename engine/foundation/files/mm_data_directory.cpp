#include "engine/foundation/files/mm_data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{

const mm_string& executable_folder()
{
    static const mm_string folder = [] {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error || !exe.has_parent_path())
            return mm_string(".");
        return mm_string(exe.parent_path().c_str());
    }();
    return folder;
}

} // namespace

mm_string data_directory()
{
    // Read on every call so that tests can point it at a folder of their own.
    const char* named = std::getenv("TIDEHOLLOW_DATA");
    mm_string result(named != nullptr && named[0] != '\0' ? named : executable_folder().c_str());
    while (result.length > 1 && result.data[result.length - 1] == '/')
        result.pop_back();
    return result;
}
