/*
 * Fills the tile library from the tile folder and answers lookups in it by file name. Loading
 * lists the folder, rebuilds a uniform name for each tile file, reads its definition, then uploads
 * its map geometry. The lookups compare against those rebuilt names, so they find nothing until
 * loading has run. Tree instances take a separate path, from their own file straight to the tree
 * store.
 */
#include "engine/foundation/files/mm_path.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/tiles/c_world_tile_layout.h"

namespace
{

const char* const tile_library_folder = "data/tiles/";

// The tile name of a listed path: after its last "/", before its last ".".
mm_string tile_library_name_of(const mm_string& path)
{
    std::string text(path.c_str(), path.length);
    const size_t slash = text.rfind('/');
    // The folder part is cut before the dot is searched, so a dot in a folder name cannot be taken
    // for the extension: "a.d/b" gives "b", and "a/b.c.xml" gives "b.c".
    if (slash != std::string::npos)
        text.erase(0, slash + 1);
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos)
        text.erase(dot);
    return mm_string(text.c_str());
}

// The listing's filter also passes names without a "."; only "*.xml" are tiles.
bool tile_library_is_tile_file(const mm_string& path)
{
    std::string text(path.c_str(), path.length);
    const size_t slash = text.rfind('/');
    const size_t dot = text.rfind('.');
    // The match is exact and case counts, so "a.XML" and "a.xml.bak" are both refused.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) && text.substr(dot) == ".xml";
}

} // namespace

void c_world_tile_layout::load_tile_library(mm_file_system& files, c_resource_manager_deferred& resources)
{
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string(tile_library_folder), folder);
    mm_queue<c_file_directory_entry> listing;
    file_directory_list(files, listing, mm_string("xml"), false, false, folder.to_wstring());
    for (const c_file_directory_entry& listed : listing)
    {
        mm_string path;
        if (!path_from_wide(listed.path, path) || !tile_library_is_tile_file(path))
            continue;
        // The entry's name is rebuilt from the bare name because the listed path starts at the
        // resolved folder, while lookups use the "data/tiles/" form.
        const mm_string name = tile_library_name_of(path);
        mm_string file_name(tile_library_folder);
        file_name.append(name);
        file_name.append(mm_string(".xml"));
        mm_string text;
        // `read_text` returns true when it fails, so this skips the file before an entry exists
        // for it.
        if (files.read_text(mm_file_path(mm_file_root_rom, file_name), text))
            continue;

        // The library owns the entry from the push on; the local pointer just goes on filling it
        // in place.
        auto* entry = new tile_library_entry;
        library.push_back_owned(entry);
        entry->file_name = file_name;
        // A file that does not parse leaves the entry's definition empty.
        mm_xml_archive archive(false);
        if (archive.parse(text))
            archive.serialise_child(&archive, "definition", entry->definition, false);
        // These two steps also run after a failed parse, on the empty definition.
        entry->definition.renumber_objects();
        resolve_train_track_links(entry->definition.train_tracks);

        // The map geometry sits beside the definition: "x.xml" goes with "x_map_geometry.bin".
        // Layers and contours keep their index in the entry.
        c_tile_map_geometry map;
        mm_string map_file(tile_library_folder);
        map_file.append(name);
        map_file.append(mm_string("_map_geometry.bin"));
        map.load_file(files, map_file);
        for (int i = 0; i < c_tile_map_geometry::layer_count; ++i)
            map.layers[i].upload(resources, entry->fill_geometry[i]);
        for (int i = 0; i < c_tile_map_geometry::contour_count; ++i)
            tile_contour_upload(map.contours[i], resources, entry->contour_geometry[i]);
    }
}

// A linear scan in which the first match wins. The pointer is to the library's own entry, so
// changes made through it are seen by later lookups.
tile_library_entry* c_world_tile_layout::find_library_entry(const mm_string& file_name)
{
    for (tile_library_entry* entry : library)
        if (entry->file_name == file_name)
            return entry;
    return nullptr;
}

c_scene_tile_definition* c_world_tile_layout::find_tile_definition(const mm_string& file_name)
{
    tile_library_entry* entry = find_library_entry(file_name);
    return entry != nullptr ? &entry->definition : nullptr;
}

void load_tile_tree_instances(mm_file_system& files, c_tree_manager& trees, const mm_string& instances_path,
                              int32_t cell_x, int32_t cell_z)
{
    // The list is handed to the store whatever was read into it, even when it is empty.
    mm_queue<mm_vec4> listed;
    tile_instances_load_trees(files, instances_path, listed);
    trees.add_tile_trees(cell_x, cell_z, listed);
}
