/*
 * Keeps the voice flags, a queue of captured bytes and the last overlay page in one process-wide
 * state. Bytes enter through steam_test_queue_voice and leave through steam_get_voice, which, like
 * steam_get_available_voice, shows them only while recording is on. Functions that touch the state
 * hold its one lock and do not call each other meanwhile, because the mutex is not recursive.
 */
#include "engine/platform/mm_steam_voice_capture.h"

#include "engine/templates/mm_queue.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
// The rate the service's codec prefers; what a captured packet is tagged with.
constexpr uint32_t optimal_sample_rate = 24000;

struct voice_capture_state
{
    std::mutex lock;
    bool recording = false;
    bool speaking = false;
    mm_queue<uint8_t> waiting;
    mm_string last_page;
};

// The static is built on the first call, and only once even if several threads arrive together.
voice_capture_state& capture()
{
    static voice_capture_state state;
    return state;
}
}

void steam_start_voice_recording()
{
    std::lock_guard<std::mutex> guard(capture().lock);
    capture().recording = true;
}

// Clears only the flag: bytes still waiting are hidden, not dropped, and can be read after the
// next start.
void steam_stop_voice_recording()
{
    std::lock_guard<std::mutex> guard(capture().lock);
    capture().recording = false;
}

bool steam_is_voice_recording()
{
    std::lock_guard<std::mutex> guard(capture().lock);
    return capture().recording;
}

void steam_set_in_game_voice_speaking(bool speaking)
{
    std::lock_guard<std::mutex> guard(capture().lock);
    capture().speaking = speaking;
}

bool steam_is_in_game_voice_speaking()
{
    std::lock_guard<std::mutex> guard(capture().lock);
    return capture().speaking;
}

e_steam_voice_result steam_get_available_voice(uint32_t& compressed_bytes)
{
    std::lock_guard<std::mutex> guard(capture().lock);
    compressed_bytes = capture().recording ? capture().waiting.size() : 0;
    return compressed_bytes > 0 ? steam_voice_ok : steam_voice_no_data;
}

// Copies the oldest bytes out and rebuilds the queue from the remainder. With 10 bytes waiting and
// room for 4, bytes 0 to 3 go out and 4 to 9 stay for the next call. A null destination takes
// nothing from the queue.
e_steam_voice_result steam_get_voice(uint8_t* destination, uint32_t destination_size, uint32_t& bytes_written)
{
    std::lock_guard<std::mutex> guard(capture().lock);
    bytes_written = 0;
    mm_queue<uint8_t>& waiting = capture().waiting;
    if (!capture().recording || waiting.size() == 0 || destination == nullptr)
        return steam_voice_no_data;
    const uint32_t count = waiting.size() < destination_size ? waiting.size() : destination_size;
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = waiting.get(i);
    mm_queue<uint8_t> rest;
    for (uint32_t i = count; i < waiting.size(); ++i)
        rest.push_back(waiting.get(i));
    waiting = rest;
    bytes_written = count;
    return steam_voice_ok;
}

uint32_t steam_get_voice_optimal_sample_rate()
{
    return optimal_sample_rate;
}

void steam_activate_game_overlay_to_web_page(const char* url)
{
    // Null is replaced by an empty string because printing a null pointer through %s is undefined.
    std::fprintf(stderr, "overlay: web page \"%s\"\n", url != nullptr ? url : "");
    std::lock_guard<std::mutex> guard(capture().lock);
    capture().last_page = mm_string(url != nullptr ? url : "");
}

mm_string steam_last_overlay_web_page()
{
    // The returned string is built before the guard lets go, so a page being set on another thread
    // cannot disturb it.
    std::lock_guard<std::mutex> guard(capture().lock);
    return capture().last_page;
}

void steam_test_queue_voice(const uint8_t* bytes, uint32_t count)
{
    std::lock_guard<std::mutex> guard(capture().lock);
    for (uint32_t i = 0; i < count; ++i)
        capture().waiting.push_back(bytes[i]);
}

void steam_test_reset_voice()
{
    std::lock_guard<std::mutex> guard(capture().lock);
    capture().waiting.clear();
    capture().recording = false;
    capture().speaking = false;
    capture().last_page = mm_string();
}
