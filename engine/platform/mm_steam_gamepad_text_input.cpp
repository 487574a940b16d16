#include "engine/platform/mm_steam_gamepad_text_input.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
struct dismissal
{
    bool submitted;
    std::string text;
};

std::mutex keyboard_mutex;
std::vector<mm_steam_gamepad_text_input_callback*> callbacks;
std::vector<dismissal> dismissals;
bool has_entered_text = false;
std::string entered_text;

bool is_registered(mm_steam_gamepad_text_input_callback* callback)
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    return std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end();
}
}

void steam_register_gamepad_text_input_dismissed(mm_steam_gamepad_text_input_callback* callback)
{
    if (callback == nullptr)
        return;
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

void steam_unregister_gamepad_text_input_dismissed(mm_steam_gamepad_text_input_callback* callback)
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    std::erase(callbacks, callback);
}

bool steam_show_gamepad_text_input(e_steam_gamepad_text_input_mode, e_steam_gamepad_text_input_line_mode,
                                   const char*, uint32_t, const char*)
{
    return false;
}

uint32_t steam_get_entered_gamepad_text_length()
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    return uint32_t(std::min<size_t>(entered_text.size(), UINT32_MAX));
}

bool steam_get_entered_gamepad_text_input(char* out, uint32_t size)
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    if (out == nullptr || size == 0 || !has_entered_text)
        return false;
    const size_t n = std::min<size_t>(entered_text.size(), size - 1);
    std::memcpy(out, entered_text.data(), n);
    out[n] = '\0';
    return true;
}

void steam_post_gamepad_text_input_dismissed(bool submitted, const char* text)
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    dismissals.push_back({submitted, submitted && text != nullptr ? std::string(text) : std::string()});
}

void steam_gamepad_text_input_run_callbacks()
{
    std::vector<dismissal> queued;
    std::vector<mm_steam_gamepad_text_input_callback*> told;
    {
        std::lock_guard<std::mutex> lock(keyboard_mutex);
        queued.swap(dismissals);
        told = callbacks;
    }
    for (dismissal& event : queued)
    {
        uint32_t length = 0;
        if (event.submitted)
        {
            std::lock_guard<std::mutex> lock(keyboard_mutex);
            entered_text = std::move(event.text);
            has_entered_text = true;
            length = uint32_t(std::min<size_t>(entered_text.size(), UINT32_MAX));
        }
        for (mm_steam_gamepad_text_input_callback* callback : told)
        {
            // One unregistered by an earlier callback of this round is not told.
            if (is_registered(callback))
                callback->on_gamepad_text_input_dismissed(event.submitted, length);
        }
    }
}

void steam_gamepad_text_input_shutdown()
{
    std::lock_guard<std::mutex> lock(keyboard_mutex);
    dismissals.clear();
    entered_text.clear();
    has_entered_text = false;
}
