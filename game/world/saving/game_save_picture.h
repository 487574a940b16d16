#pragma once

#include <cstdint>

// The picture a save folder keeps of the world as it was saved: 512 x 512 RGBA, the size the
// saves list shows.
constexpr const char* game_save_picture_file = "thumbnail.png";
constexpr uint16_t game_save_picture_side = 512;
