#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

// Little-endian output of the content tools, written whole or not at all.
struct tool_output
{
    std::string bytes;

    void u8(uint8_t v) { bytes.push_back(char(v)); }
    void u16(uint16_t v)
    {
        for (int i = 0; i < 2; ++i)
            u8(uint8_t(v >> (8 * i)));
    }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(uint8_t(v >> (8 * i)));
    }
    void f32(float v)
    {
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, 4);
        u32(bits);
    }
    void raw(const void* data, std::size_t count) { bytes.append(static_cast<const char*>(data), count); }

    // Writes a file beside the target and renames it over the target, so a failed run
    // leaves no half-written file behind.
    bool save(const std::string& path) const
    {
        std::string temporary = path + ".partial";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            out.close();
            if (!out)
            {
                std::remove(temporary.c_str());
                return false;
            }
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
        {
            std::remove(temporary.c_str());
            return false;
        }
        return true;
    }
};
