// Fails the build when the data lacks a file that the renderer's shared resources or the tile
// editor's renderer load:
//
//   shared_resources_check
//
// reads the data folder that TIDEHOLLOW_DATA names and lists every missing file under "rom/".

#include "engine/foundation/files/mm_file_system.h"
#include "game/editors/tile/c_tile_editor_renderer.h"
#include "game/render/resources/c_render_shared_resources.h"

#include <cstdio>

int main()
{
    mm_file_system files;
    uint32_t missing_count = 0;
    for (const mm_queue<mm_string>& missing :
         {c_render_shared_resources::missing_files(files), c_tile_editor_renderer::missing_mesh_files(files)})
        for (uint32_t i = 0; i < missing.size(); ++i, ++missing_count)
            std::fprintf(stderr, "shared_resources_check: rom/%s is missing\n", missing.get(i).c_str());
    return missing_count == 0 ? 0 : 1;
}
