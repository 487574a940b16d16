#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_voice.h"

#include <cstdint>

// The online service's voice recording and its overlay browser as the stand-in keeps them:
// there is no capture device, so the only voice available is what a test queued, and a
// page opened in the overlay is only logged. Main thread (a test may queue from any thread).

void steam_start_voice_recording();
void steam_stop_voice_recording();
bool steam_is_voice_recording();
// Whether the local user tells the service that they speak in game.
void steam_set_in_game_voice_speaking(bool speaking);
bool steam_is_in_game_voice_speaking();
// OK with the bytes waiting, or no-data with 0; nothing waits while not recording.
e_steam_voice_result steam_get_available_voice(uint32_t& compressed_bytes);
// Takes at most `destination_size` waiting bytes, oldest first: OK with the count written,
// no-data when nothing waits.
e_steam_voice_result steam_get_voice(uint8_t* destination, uint32_t destination_size, uint32_t& bytes_written);
uint32_t steam_get_voice_optimal_sample_rate();
// Logs the page; the stand-in has no overlay.
void steam_activate_game_overlay_to_web_page(const char* url);
// The last page asked for, for tests.
mm_string steam_last_overlay_web_page();

// Test hook: bytes the "device" captured, waiting until read.
void steam_test_queue_voice(const uint8_t* bytes, uint32_t count);
// Test hook: every waiting byte dropped, recording and speaking off, no page.
void steam_test_reset_voice();
