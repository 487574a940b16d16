#include "game/world/addons/c_playlist_script_manager.h"

void c_playlist_script_instance::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_string path_default(default_path);
    document.serialise_u32(node, "script_id", script_id, 0u);
    document.serialise_enum(node, "store", store, 0);
    document.serialise_string(node, "path", path, path_default);
}

void c_playlist_script_manager::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "scripts", "s", scripts);
}
