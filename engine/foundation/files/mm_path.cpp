/*
 * Checks and rewrites paths as text only; nothing here touches the disk. The checks accept a
 * backslash as well as "/", so they give the same answer before and after path_to_forward_slashes.
 */
#include "engine/foundation/files/mm_path.h"

#include <cstring>
#include <string_view>
#include <utility>

void path_to_forward_slashes(mm_string& path)
{
    for (uint32_t i = 0; i < path.length; ++i)
        if (path.data[i] == '\\')
            path.data[i] = '/';
}

bool path_is_confined(const mm_string& path)
{
    const char* text = path.c_str();
    uint32_t length = path.length;
    if (std::memchr(text, '\0', length) != nullptr)
        return false;
    if (length > 0 && (text[0] == '/' || text[0] == '\\'))
        return false;
    uint32_t start = 0;
    // Runs one step past the end so that the last component is checked too: in "a/.." the pass at
    // i = 4 has start = 2 and finds "..". "a/..b" passes, since its last component is 3 long.
    for (uint32_t i = 0; i <= length; ++i)
    {
        if (i < length && text[i] != '/' && text[i] != '\\')
            continue;
        if (i - start == 2 && text[start] == '.' && text[start + 1] == '.')
            return false;
        start = i + 1;
    }
    return true;
}

bool path_from_wide(std::u16string_view wide, mm_string& out)
{
    if (wide.find(u'\0') != std::u16string_view::npos)
        return false;
    mm_string text;
    text.assign_wstring(wide);
    path_to_forward_slashes(text);
    out = std::move(text);
    return true;
}

bool path_has_name(const mm_string& path)
{
    uint32_t start = 0;
    for (uint32_t i = 0; i <= path.length; ++i)
    {
        if (i < path.length && path.data[i] != '/' && path.data[i] != '\\')
            continue;
        uint32_t size = i - start;
        // ".." counts as a name here, so this test does not replace path_is_confined.
        if (size > 1 || (size == 1 && path.data[start] != '.'))
            return true;
        start = i + 1;
    }
    return false;
}

bool path_names_file(const mm_string& path)
{
    uint32_t start = path.length;
    while (start > 0 && path.data[start - 1] != '/' && path.data[start - 1] != '\\')
        --start;
    std::string_view last(path.c_str() + start, path.length - start);
    return !last.empty() && last != "." && last != "..";
}
