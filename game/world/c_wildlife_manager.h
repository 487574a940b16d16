#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// A fish of the world. Its keys arrive with the fish themselves; until then a record
// saves nothing of its own.
class wildlife_fish
{
public:
    void serialise(mm_document& document, mm_xml_node* node);
};

// The saved part of the world's wildlife: the fish and the id the next fish receives.
class c_wildlife_manager
{
public:
    mm_queue_owned<wildlife_fish> fish;
    uint32_t fish_uid = 0;

    // "fish_uid", then the list "fish"/"f". Reading replaces the fish rather than adding
    // to them.
    void serialise(mm_document& document, mm_xml_node* node);
};
