#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The sounds every part of the game knows by number: sound id i names one file under
// "rom/". Ids 0 and 6 name the same file, so the table holds 498 distinct files.
constexpr uint32_t audio_sound_count = 499;

// The file of a sound id, relative to "rom/"; empty for an id of audio_sound_count or more.
mm_string audio_sound_file_name(uint32_t sound_id);

// The sound id of a file name (as audio_sound_file_name gives it), the lowest when two ids
// share the file; audio_sound_count for a file outside the table.
uint32_t audio_sound_id_of(const mm_string& file_name);
