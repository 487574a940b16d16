#pragma once

#include <cstdint>

// The least of our own online-service layer that the platform needs: the hook through
// which the layer reports its warnings.
using mm_steam_api_warning_hook = void (*)(int32_t severity, const char* text);

// Installs the hook (null removes it).
void mm_steam_api_set_warning_message_hook(mm_steam_api_warning_hook hook);

// Hands a warning of the layer to the installed hook; without a hook it is dropped.
void mm_steam_api_warning(int32_t severity, const char* text);
