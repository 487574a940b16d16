#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/world/creatures/fish_types.h"
#include "tests/support/mesh_winding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// The solid meshes the renderer draws with back faces culled (the shared resources' rocks,
// trees, deposits, ores and held items, and every fish) show their outside: each triangle is
// clockwise seen from the side its normals face. The sky sphere (seen from inside) and the
// unit cube (light volumes and markers) are drawn with culling of their own and keep the
// other winding.
TEST(shared_mesh_winding, shared_meshes_and_fish_face_outwards)
{
    const std::set<std::string> own_culling{"meshes/sky_sphere.mesh", "meshes/unit_cube.mesh"};
    std::set<std::string> paths;
    const mm_queue<mm_string> shared = c_render_shared_resources::file_paths();
    for (const mm_string& name : shared)
    {
        const std::string path = name.c_str();
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".mesh") == 0 && own_culling.count(path) == 0)
            paths.insert(path);
    }
    ASSERT_GT(paths.size(), 40u);
    for (const fish_type& fish : fish_types)
        paths.insert(fish.mesh_path.c_str());

    mm_file_system files;
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        mm_byte_buffer bytes;
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes));
        mm_mesh_file file;
        file.read(bytes);
        ASSERT_FALSE(file.sub_meshes.empty());
        for (const mm_mesh_file::sub_mesh& sub : file.sub_meshes)
        {
            ASSERT_TRUE(file.usable(sub));
            EXPECT_EQ(triangles_not_clockwise(file, sub), 0u);
        }
    }
}

} // namespace
