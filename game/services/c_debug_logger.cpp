#include "game/services/c_debug_logger.h"

#include <cstring>

c_debug_logger::~c_debug_logger()
{
    close();
}

bool c_debug_logger::open(const char* path)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (file != nullptr)
        std::fclose(file);
    file = std::fopen(path, "w");
    return file != nullptr;
}

void c_debug_logger::close()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (file != nullptr)
        std::fclose(file);
    file = nullptr;
}

void c_debug_logger::write(int32_t level, const char* text)
{
    if (text == nullptr)
        text = "";
    std::lock_guard<std::mutex> lock(mutex);
    if (recent.size() >= recent_limit)
        recent.pop_back();
    *recent.push_front() = mm_string(text);
    if (level == log_level_file && file != nullptr)
    {
        // Callers log with and without a closing line break; without one, the next
        // message would carry on in the same line of the file.
        std::fputs(text, file);
        const size_t length = std::strlen(text);
        if (length == 0 || text[length - 1] != '\n')
            std::fputc('\n', file);
        std::fflush(file);
    }
    build_recent_text_locked();
    // Published length last: a crash reads only bytes already written.
    uint32_t n = summary.length < crash_text_capacity ? summary.length : crash_text_capacity;
    crash_length.store(0);
    std::memcpy(crash_buffer, summary.c_str(), n);
    crash_length.store(n);
}

const mm_string& c_debug_logger::get_recent_text()
{
    std::lock_guard<std::mutex> lock(mutex);
    build_recent_text_locked();
    return summary;
}

void c_debug_logger::build_recent_text_locked()
{
    summary.assign_c_string("Last log messages:\n");
    for (uint32_t i = 0; i < recent.size(); ++i)
    {
        summary.append(recent.get(i));
        summary.push_back('\n');
    }
}
