#pragma once

// The side in pixels of the square window that debug-drawing tests render into and read back.
inline constexpr int debug_view_size = 128;
