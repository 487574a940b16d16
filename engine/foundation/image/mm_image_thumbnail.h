#pragma once

#include "engine/foundation/image/mm_image.h"

#include <cstdint>

// A square picture of `side` x `side` RGBA pixels from the middle of an RGBA image: the
// largest centred square is cut out and each thumbnail pixel averages the source pixels it
// covers (or repeats the one it lies on, from a square smaller than the thumbnail). False,
// leaving `out` alone, for an image that is not RGBA or is empty, or for a side of 0.
bool image_square_thumbnail(const mm_image& source, uint16_t side, mm_image& out);
