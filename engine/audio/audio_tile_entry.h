#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One piece of a streamed sound, as listed by its index file.
class audio_tile_entry
{
public:
    mm_string file_name;
    uint32_t data_size = 0;

    // "file_name", then "data_size".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);
};

// Reads the index file at `path` under "rom/": the pieces listed under "tiles" / "tile"
// in its top element "audio_tile" are appended to `entries` in playing order. False when
// the file cannot be read or parsed (the list is then untouched); a file without those
// elements adds nothing.
bool audio_tile_index_load(mm_file_system& files, const mm_string& path, mm_queue<audio_tile_entry>& entries);
