#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A definition file name's hash for the name tables of the library and of a file's reader:
// eight bytes at a time, multiplied and folded so that the low bits (a table's slot) depend
// on every byte. Block names are short, and a vehicle file hashes one per block.
inline uint64_t definition_name_hash(std::string_view name)
{
    constexpr uint64_t mix = 0xff51afd7ed558ccdull;
    uint64_t hash = uint64_t(name.size()) * 0x9e3779b97f4a7c15ull;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8)
    {
        uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ word) * mix;
        hash ^= hash >> 32;
    }
    if (at < name.size())
    {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + at, name.size() - at);
        hash = (hash ^ word) * mix;
        hash ^= hash >> 32;
    }
    return hash ^ (hash >> 29);
}
