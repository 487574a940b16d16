/*
 * Checks the whole name first, then each byte; dots inside a longer name such as "a..b" pass.
 */
#include "game/editors/vehicle/export/ply_export_name.h"

#include <string_view>

bool ply_export_name_allowed(const mm_string& name)
{
    const std::string_view text(name.c_str(), name.length);
    if (text == "." || text == ".." || text.find_first_not_of(" \t") == std::string_view::npos)
        return false;
    for (const char c : text)
    {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could compare as negative and be
        // refused as control characters.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}
