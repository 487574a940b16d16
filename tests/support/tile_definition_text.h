#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <string>

// A tile's file text as the archive writes it: indented with its declaration, or on one
// line from the "definition" element on.
inline std::string tile_definition_xml(c_scene_tile_definition& tile, bool indent = false)
{
    mm_xml_archive archive(true);
    archive.serialise_child(&archive, "definition", tile, false);
    mm_string out;
    archive.print(out, indent);
    const std::string text(out.c_str(), out.length);
    return indent ? text : text.substr(text.find("?>") + 2);
}

// A plain object of the list's kind with the id, appended to the list.
template <class object_t>
object_t* tile_definition_put(mm_queue_owned<object_t>& list, const char* id)
{
    auto* object = new object_t;
    object->id = mm_string(id);
    list.push_back_owned(object);
    return object;
}
