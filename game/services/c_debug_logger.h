#pragma once

#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

// The log sink of start-up: keeps the three newest messages in memory, newest first, and
// writes messages of the file level to the log file, flushed at once, each ending its own
// line (a line break is added to a message without one).
class c_debug_logger : public mm_log_output
{
public:
    static constexpr uint32_t recent_limit = 3;
    // The most of the recent text that a crash can still write out.
    static constexpr uint32_t crash_text_capacity = 8192;

    c_debug_logger() = default;
    ~c_debug_logger() override;
    c_debug_logger(const c_debug_logger&) = delete;
    c_debug_logger& operator=(const c_debug_logger&) = delete;

    // Opens (truncating) the log file; false leaves logging to the file off.
    bool open(const char* path);
    void close();

    void write(int32_t level, const char* text) override;
    // "Last log messages:\n" and every kept message, newest first, each followed by "\n".
    const mm_string& get_recent_text();
    const char* get_text() override { return get_recent_text().c_str(); }

    // The recent text as of the last write, for a crash handler: plain bytes that stay
    // valid while the logger lives and are read without allocating.
    const char* crash_text(uint32_t& length) const
    {
        length = crash_length.load();
        return crash_buffer;
    }

    bool is_file_open() const { return file != nullptr; }

private:
    void build_recent_text_locked();

    std::mutex mutex;
    FILE* file = nullptr;
    mm_queue<mm_string> recent;
    mm_string summary;
    char crash_buffer[crash_text_capacity] = {};
    std::atomic<uint32_t> crash_length{0};
};
