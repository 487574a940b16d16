#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One named rectangle of a sprite atlas page, its edges as fractions of the page size.
struct mm_ui_atlas_sprite
{
    mm_string name;
    float l = 0.0f;
    float r = 0.0f;
    float b = 0.0f;
    float t = 0.0f;

    // "name" (default empty), then "l", "r", "b", "t" (default 0).
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The description of one sprite atlas page: the page's texture path under "rom/", its
// size in pixels and its sprites.
class mm_ui_atlas
{
public:
    mm_string name;
    uint32_t width = 1;
    uint32_t height = 1;
    mm_queue<mm_ui_atlas_sprite> regions;

    // Empty name, 1 x 1, no sprites.
    static mm_ui_atlas construct();

    // Resets the description, then reads "rom/" + `path` (top element "atlas"). A file
    // that cannot be read or has no "atlas" element leaves the reset description.
    void load(mm_file_system& files, const mm_string& path);
    // The first region with exactly this name, or null.
    const mm_ui_atlas_sprite* find_sprite(const mm_string& sprite_name) const;

    // "name", "width", "height" (defaults empty, 1, 1), then the list "regions" of
    // "region" items; reading appends to the sprites already held.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};
