#include "engine/platform/mm_steam_api.h"

#include <atomic>

namespace
{
// The layer may warn from its own threads.
std::atomic<mm_steam_api_warning_hook> warning_hook{nullptr};
}

void mm_steam_api_set_warning_message_hook(mm_steam_api_warning_hook hook)
{
    warning_hook.store(hook);
}

void mm_steam_api_warning(int32_t severity, const char* text)
{
    mm_steam_api_warning_hook hook = warning_hook.load();
    if (hook != nullptr)
        hook(severity, text == nullptr ? "" : text);
}
