#pragma once

#include <lodepng.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes RGBA pixels (rows top first) as a PNG beside the target and renames it over the
// target, so a failed run leaves no half-written picture. Reports a failure on stderr under
// the tool's name; false then.
inline bool tool_write_png(const char* tool, const std::string& output, const std::vector<uint8_t>& rgba,
                           uint32_t width, uint32_t height)
{
    const std::string temporary = output + ".partial";
    if (unsigned error = lodepng::encode(temporary, rgba, width, height))
    {
        std::fprintf(stderr, "%s: %s: %s\n", tool, output.c_str(), lodepng_error_text(error));
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::fprintf(stderr, "%s: %s: cannot be written\n", tool, output.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
