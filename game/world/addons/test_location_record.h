#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "game/world/addons/c_playlist.h"

#include <cstdint>

// The location under test by the addon editor: its playlist and the ids of what was
// spawned for it. Only the ids are saved.
class test_location_record
{
public:
    c_playlist playlist;
    mm_queue<uint32_t> vehicles;
    mm_queue<uint32_t> objects;
    mm_queue<uint32_t> zones;

    // Three id lists in the order vehicles, objects, zones. In XML each is its own child
    // element "test_location" with one "vehicle", "object" or "zone" per id; a reader
    // takes each list from the first of those elements that holds items of its name.
    void serialise(mm_document& document, mm_xml_node* node);
};
