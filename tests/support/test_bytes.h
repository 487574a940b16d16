/*
 * Builds binary fixtures in memory by appending to a string. The members of the byte builder
 * return the builder itself, so a file layout reads as one chain of calls in field order. The wave
 * helper uses that chain to put a complete header before its samples.
 */
#pragma once

#include "support/test_files.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Appends a value's bytes as they lie in memory.
template <class T>
void append_bytes(std::string& s, T value)
{
    s.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Little-endian byte strings for hand-made file fixtures.
struct test_bytes
{
    std::string bytes;

    // Reads exactly four characters and no terminator, hence the trailing space in "fmt ".
    test_bytes& tag(const char* four)
    {
        bytes.append(four, 4);
        return *this;
    }
    test_bytes& u8(uint8_t v)
    {
        bytes.push_back(char(v));
        return *this;
    }
    test_bytes& u16(uint16_t v)
    {
        // Copies the host's byte order, which is little-endian on a little-endian machine.
        return raw(&v, 2);
    }
    test_bytes& u32(uint32_t v)
    {
        return raw(&v, 4);
    }
    test_bytes& f32(float v)
    {
        return raw(&v, 4);
    }
    test_bytes& raw(const void* data, std::size_t count)
    {
        bytes.append(static_cast<const char*>(data), count);
        return *this;
    }
    test_bytes& fill(std::size_t count, uint8_t v)
    {
        bytes.append(count, char(v));
        return *this;
    }
    // Drops the last `count` bytes.
    test_bytes& cut(std::size_t count)
    {
        // Cutting 12 bytes from 10 leaves none; the test keeps the unsigned subtraction from
        // wrapping.
        bytes.resize(count < bytes.size() ? bytes.size() - count : 0);
        return *this;
    }
};

// A RIFF/WAVE file of 16-bit PCM samples (interleaved for two channels).
inline std::string test_wave_file(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    uint32_t data_bytes = uint32_t(samples.size() * 2);
    test_bytes b;
    // The 36 counts what follows the size field besides samples: 4 for "WAVE", 24 for the format
    // chunk, 8 for the data chunk's header. Four samples make 8 data bytes and a size of 44.
    b.tag("RIFF").u32(36 + data_bytes).tag("WAVE");
    b.tag("fmt ").u32(16).u16(1).u16(channels).u32(rate).u32(rate * channels * 2).u16(uint16_t(channels * 2)).u16(16);
    b.tag("data").u32(data_bytes).raw(samples.data(), data_bytes);
    return b.bytes;
}
