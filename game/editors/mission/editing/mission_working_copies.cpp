/*
 * Builds, recognises, reads and writes the working copies of vehicle files, with one prefix and
 * suffix shared by the builder and the recogniser so that they agree on each path.
 */
#include "game/editors/mission/editing/mission_working_copies.h"

#include "engine/foundation/files/mm_user_file.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr const char* working_prefix = "data/missions_working/vehicle_";
constexpr const char* working_suffix = ".xml";

} // namespace

mm_string mission_working_vehicle_path(uint32_t component_id)
{
    // An id has at most 10 digits, so 30 characters of prefix, the digits, 4 of suffix and the
    // terminator take 45 of the 64 bytes.
    char path[64];
    std::snprintf(path, sizeof path, "%s%u%s", working_prefix, unsigned(component_id), working_suffix);
    return mm_string(path);
}

bool mission_is_working_vehicle_path(const mm_string& path, int32_t root_kind)
{
    if (root_kind != mission_user_store)
        return false;
    const char* text = path.c_str();
    const size_t length = std::strlen(text);
    // A zero byte inside the path makes the C length shorter than the stored one; such a path is
    // refused rather than judged by its first part.
    if (length != path.length)
        return false;
    const size_t prefix = std::strlen(working_prefix);
    const size_t suffix = std::strlen(working_suffix);
    // The length test comes first: it keeps the suffix pointer inside the text and demands at
    // least one digit, so "vehicle_.xml" fails.
    if (length <= prefix + suffix || std::strncmp(text, working_prefix, prefix) != 0 ||
        std::strcmp(text + length - suffix, working_suffix) != 0)
        return false;
    for (size_t i = prefix; i < length - suffix; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

bool mission_read_vehicle_text(mm_file_system& files, const mm_string& path, int32_t root_kind, mm_string& out)
{
    out = mm_string();
    bool read = false;
    if (root_kind == mission_user_store)
        read = user_file_read_text(files, path, out);
    else if (root_kind >= 0 && root_kind <= mm_file_root_absolute)
        // The file system's reads are true on failure.
        read = !files.read_text(mm_file_path(uint8_t(root_kind), path), out);
    if (!read || out.empty())
    {
        out = mm_string();
        return false;
    }
    return true;
}

bool mission_write_working_copy(mm_file_system& files, uint32_t component_id, const mm_string& text)
{
    return user_file_write(files, mission_working_vehicle_path(component_id), text);
}
