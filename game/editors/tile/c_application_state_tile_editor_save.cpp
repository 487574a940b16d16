/*
 * Writes a tile to disk as its definition, its baked map geometry and its tree instances. All
 * paths are built from one name, which is checked before anything is touched. The definition goes
 * to the rom folder alone, while the map and the trees are also copied to the asset folder when
 * there is one. A failed write is logged and does not stop the files after it.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/files/mm_data_directory.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_platform.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace
{

void log_failed_write(const mm_file_path& path)
{
    const std::string line = "tile editor: could not write " + std::string(path.path.c_str());
    log_output_write(log_level_file, line.c_str());
}

// The developer asset folder, which lies outside the data folder and so is written by its
// real path: TIDEHOLLOW_ASSETS_DIR when set, else "assets/" three levels above "rom/" when
// that folder already exists. Empty when there is none.
mm_string asset_folder()
{
    const char* named = std::getenv("TIDEHOLLOW_ASSETS_DIR");
    if (named != nullptr && named[0] != '\0')
        return mm_string(named);
    // With an error code the file system calls report a missing or unreadable folder here instead
    // of throwing.
    std::error_code error;
    const std::filesystem::path beside =
        std::filesystem::path(data_directory().c_str()) / "rom" / ".." / ".." / ".." / "assets";
    if (!std::filesystem::is_directory(beside, error) || error)
        return mm_string();
    // Resolves the steps upwards: with the data folder at /a/b/data the result is /a/assets.
    return mm_string(std::filesystem::weakly_canonical(beside, error).c_str());
}

// True when the file was written.
bool write_or_log(mm_file_system& files, const mm_file_path& path, const mm_byte_buffer& bytes)
{
    // write_file returns true on failure, so the test is the reverse of this function's own
    // result.
    if (!files.write_file(path, bytes))
        return true;
    log_failed_write(path);
    return false;
}

} // namespace

// The name is joined directly onto the tile folders, so it has to pass these checks before any
// path is built from it.
bool tile_editor_name_is_savable(const mm_string& name)
{
    return name.length > 0 && path_is_confined(name) && path_names_file(name);
}

// Serialises once into memory and writes the same bytes to each path, so the copies cannot differ.
// True only when every path was written.
bool tile_editor_write_map_geometry(mm_file_system& files, c_tile_map_geometry& map,
                                    std::initializer_list<mm_file_path> paths)
{
    mm_document document(mm_document_binary, 1);
    document.serialise_child(nullptr, "", map);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    // Checked before the first write, so a failed serialisation does not replace good files.
    if (document.failed())
    {
        log_output_write(log_level_file, "tile editor: the map geometry could not be serialised; its files are kept");
        return false;
    }
    bool written = true;
    // The write stands before the && so that it still runs after an earlier path has failed.
    for (const mm_file_path& path : paths)
        written = write_or_log(files, path, bytes) && written;
    return written;
}

// The result speaks for the definition's file alone; trouble with the map or the trees shows up
// only in the log.
bool c_application_state_tile_editor::save_tile(mm_platform& platform, const mm_string& name)
{
    if (!tile_editor_name_is_savable(name))
    {
        const std::string line = "tile editor: refused to save under the name " + std::string(name.c_str());
        log_output_write(log_level_file, line.c_str());
        return false;
    }
    mm_file_system& files = platform.file_system;

    // A track renamed after it was linked is saved under its current id.
    for (c_scene_object_train_track* track : definition.train_tracks)
        for (train_track_link& link : track->links)
            if (link.track != nullptr)
                link.id = link.track->id;

    // The name "bay" gives data/tiles/bay.xml, with bay_map_geometry.bin and bay_instances.xml
    // beside it.
    const mm_string tile_stem = mm_string("data/tiles/").concat(name);
    const mm_file_path tile_path(mm_file_root_rom, tile_stem.concat_c_string(".xml"));
    // One call serves all three files, since they share this folder.
    files.create_parent_directories(tile_path);

    const mm_string assets = asset_folder();
    mm_string asset_stem;
    if (assets.length > 0)
    {
        asset_stem = assets.concat_c_string("/data/tiles/").concat(name);
        // The .xml path only serves to name the parent folder; no definition is written on this
        // side.
        files.create_parent_directories(mm_file_path(mm_file_root_absolute, asset_stem.concat_c_string(".xml")));
    }
    else
    {
        log_output_write(log_level_file, "tile editor: no asset folder; its map and tree copies are skipped");
    }

    bool saved = true;
    {
        mm_xml_archive archive(true);
        archive.serialise_child(&archive, "definition", definition, false);
        saved = archive.save(files, tile_path, true);
        if (!saved)
            log_failed_write(tile_path);
    }

    {
        const auto map = std::make_unique<c_tile_map_geometry>();
        // Baked once from the current definition, and both copies are written from that result.
        // The colour map target is dereferenced, so it must exist before a save.
        renderer.bake_map_geometry(platform, resource_manager, definition, name, *color_map_target, color_map_image,
                                   *map);
        // The game's map and the mission editor's thumbnails read the copy beside the tile.
        const mm_file_path beside(mm_file_root_rom, tile_stem.concat_c_string("_map_geometry.bin"));
        if (assets.length > 0)
            tile_editor_write_map_geometry(
                files, *map,
                {beside, mm_file_path(mm_file_root_absolute, asset_stem.concat_c_string("_map_geometry.bin"))});
        else
            tile_editor_write_map_geometry(files, *map, {beside});
    }

    if (assets.length > 0)
        save_tree_instances(platform, mm_file_path(mm_file_root_absolute, asset_stem.concat_c_string("_instances.xml")));
    save_tree_instances(platform, mm_file_path(mm_file_root_rom, tile_stem.concat_c_string("_instances.xml")));
    return saved;
}

void c_application_state_tile_editor::save_tree_instances(mm_platform& platform, const mm_file_path& path)
{
    mm_queue<mm_vec4> instances;
    for (const mm_mat4_f64& tree : trees)
    {
        // Four numbers are kept of each tree: its position, narrowed to float, and m[0], which is
        // the scale in a matrix that only scales and moves. A tree at 5, 0, 7 with scale 2 becomes
        // 5, 0, 7, 2.
        const mm_vec4 instance{float(tree.m[12]), float(tree.m[13]), float(tree.m[14]), float(tree.m[0])};
        instances.push_back(instance);
    }
    mm_document document(mm_document_xml, 1);
    serialise_tile_trees(document, document.archive, instances);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    write_or_log(platform.file_system, path, bytes);
}
