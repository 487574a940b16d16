#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The side of a Workshop preview and of its templates.
constexpr uint32_t workshop_template_side = 512;

// The template of the kind an upload's tags name, as a file under "graphics/" of the game
// data: the tags "Environment Mod" (1), "Mission" (2), "Vehicle" (4), "Microcontroller" (8)
// and "Language" (16), matched exactly, add up to the kind; a sum without a template (or no
// such tag) gives "".
mm_string workshop_template_file(const mm_queue<mm_string>& tags);

// Stamps the template of the tags' kind onto a 512 x 512 RGBA preview: where the template's
// alpha a is not 0, each channel c of the image becomes c + (t - c) * a / 255, truncated. The
// template is read from the game data as RGBA, bottom row first as the image. False, leaving
// the image, without a template for the tags, for an image of another size or format, or
// when the template cannot be read as a 512 x 512 picture.
bool workshop_template_thumbnail_path(mm_file_system& files, mm_image& image, const mm_queue<mm_string>& tags);
