#pragma once

#include "engine/foundation/system/mm_log_output.h"

#include <cstdint>
#include <string>
#include <vector>

// The process's current log output while it lives: keeps every line written to it.
struct test_kept_log : mm_log_output
{
    std::vector<std::string> lines;

    test_kept_log() { log_output_set_current(this); }
    ~test_kept_log() override { log_output_set_current(nullptr); }
    test_kept_log(const test_kept_log&) = delete;
    test_kept_log& operator=(const test_kept_log&) = delete;

    void write(int32_t, const char* text) override { lines.push_back(text); }

    // How many lines hold the text.
    size_t count(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
};
