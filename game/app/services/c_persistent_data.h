#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_file_system.h"
#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_xml_archive.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"
#include "game/data/character_appearance.h"

#include <cstdint>

// The editors' saved preferences: the two hotbars and the player's paint colours.
class c_editor_preferences
{
public:
    // The colour picker always offers this many custom colours; missing ones are dark grey.
    static constexpr uint32_t custom_color_count = 35;
    static constexpr mm_color8 custom_color_fill{62, 61, 59, 255};

    mm_array<mm_string> hotbar_slots;
    mm_array<mm_string> microprocessor_hotbar_slots;
    mm_queue<mm_color8> custom_colors;

    // The arrays "hotbar_slots" and "microprocessor_hotbar_slots" (one "slot" with the
    // name in "value" per entry), then the list "custom_colors" (one "c" per colour, the
    // colour as its child element "value", components of 255 left out). After reading,
    // the colours are filled up to custom_color_count.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The player's settings in "save.xml" in the user's data folder.
class c_persistent_data
{
public:
    // The player's id in support requests.
    mm_string issue_id;
    c_editor_preferences editor_preferences;
    character_appearance default_appearance;

    // The child element "editor_preferences", "issue_id" (default empty) and the child
    // element "default_appearance".
    void serialise(mm_xml_archive& archive, mm_xml_node* node);

    // Reads "save.xml"; a missing or unparsable file is written anew from the settings
    // in memory.
    void load(mm_file_system& files);
    // Writes "save.xml"; false when it could not be written.
    bool save(mm_file_system& files);
};

// The root element of the settings file: written as the document's root element even when
// empty; reading a document without it leaves the record as it was.
void serialise_save_data(mm_xml_archive& archive, c_persistent_data& data);
