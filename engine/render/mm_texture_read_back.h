#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/render/mm_resource_texture.h"

#include <cstdint>

// The largest side read back; a larger texture is refused rather than allocated.
constexpr uint32_t texture_read_back_max_side = 4096;

// Level 0 of the texture's GL object into `image` as RGBA bytes, bottom row first as images
// keep their rows: the image is made the texture's size and filled with `ground`, then the
// texels overwrite it. False, leaving the image alone, without a GL object or for a side
// above texture_read_back_max_side. Needs the GL context current.
bool texture_read_back(const mm_resource_texture& texture, mm_image& image, mm_color8 ground);
// The same for a bare GL texture of the given size, such as a render target's colour.
bool texture_read_back(uint32_t gl_texture, uint32_t width, uint32_t height, mm_image& image, mm_color8 ground);
