#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A dynamic object of the world (character, animal, creature, movable item). Its keys
// arrive with the scene objects; until then a record saves nothing of its own.
class dynamic_object_data
{
public:
    void serialise(mm_document& document, mm_xml_node* node);
};

// Every dynamic object of a world and the counter their ids come from.
class dynamic_object_store
{
public:
    uint32_t object_counter = 0;
    mm_queue_owned<dynamic_object_data> records;

    // "object_counter", then the records: in XML one "object" per record inside
    // "pseudo_data", in binary a nameless counted list.
    void serialise(mm_document& document, mm_xml_node* node);
};
