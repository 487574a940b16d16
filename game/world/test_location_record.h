#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The ids of what the addon editor spawned for the location under test.
class test_location_record
{
public:
    mm_queue<uint32_t> vehicles;
    mm_queue<uint32_t> objects;
    mm_queue<uint32_t> zones;

    // Three id lists in the order vehicles, objects, zones. In XML each is its own child
    // element "test_location" with one "vehicle", "object" or "zone" per id; a reader
    // takes each list from the first of those elements that holds items of its name.
    void serialise(mm_document& document, mm_xml_node* node);
};
