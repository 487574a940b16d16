#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/document_text.h"

#include <string>

// A tile definition as the text of its tile file ("definition" element), and read back.

inline std::string tile_file_text(c_scene_tile_definition& tile, bool indent = false)
{
    mm_xml_archive archive(true);
    archive.serialise_child(&archive, "definition", tile, false);
    mm_string out;
    archive.print(out, indent);
    return text_of(out);
}

// False when the text does not parse.
inline bool tile_file_read(const std::string& xml, c_scene_tile_definition& tile)
{
    mm_xml_archive archive(false);
    if (!archive.parse(mm_string(xml.c_str())))
        return false;
    archive.serialise_child(&archive, "definition", tile, false);
    return true;
}
