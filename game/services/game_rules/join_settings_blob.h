#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

class game_settings;

// The game settings a host hands a joining player in its handshake answer: a binary
// document of the difficulty part, the game-mode part and the season flags.
void join_settings_blob_write(game_settings& settings, mm_byte_buffer& out);
// Reads the blob into `settings`. A short blob leaves what it could not read unchanged;
// false when it ran short.
bool join_settings_blob_read(const mm_byte_buffer& blob, game_settings& settings);
