/*
 * Loads two tiles on two threads at the same moment and checks that the shapes of a collision file
 * named by both are built once and shared. The fixture writes two mesh files and two tiles that
 * list them in opposite order, and passes the same shape store to every load. The test then
 * compares shape pointers part by part between the tiles, and loads a third time to see that the
 * store still hands out those same shapes.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/data_folder.h"
#include "support/test_bytes.h"

#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/physics/mm_physics_triangle_mesh_shapes.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{

// A physics mesh file of `parts` rolling grids, each a plain triangle list large enough
// that its build takes a while.
std::string rolling_mesh_file(uint16_t parts, uint32_t cells)
{
    test_bytes b;
    // After six zero bytes comes the number of parts. Each part is then a u16 vertex count, the
    // vertices as three floats each, and a closing u16 of zero.
    b.u32(0).u16(0).u16(parts);
    for (uint16_t p = 0; p < parts; ++p)
    {
        // The count must fit in a u16, which limits cells to 104: 104 * 104 * 6 is 64896, while
        // 105 would give 66150. The 24 used below gives 3456.
        b.u16(uint16_t(cells * cells * 6));
        // Each square's two triangles, as steps from its corner.
        const uint32_t corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
        for (uint32_t i = 0; i < cells; ++i)
            for (uint32_t j = 0; j < cells; ++j)
                for (const auto& corner : corners)
                {
                    // Parts are set 40 apart along x, so grids of up to 40 cells do not overlap.
                    const float x = float(i + corner[0]) + 40.0f * float(p);
                    const float z = float(j + corner[1]);
                    b.f32(x).f32(std::sin(x * 0.3f) + std::cos(z * 0.2f)).f32(z);
                }
        b.u16(0);
    }
    return b.bytes;
}

class tile_shapes_threads : public test_data_files
{
protected:
    void SetUp() override
    {
        put("rom/collision/land.phys", rolling_mesh_file(4, 24));
        put("rom/collision/rock.phys", rolling_mesh_file(2, 16));
        // Two tiles naming the same files, in turned order.
        put("rom/tiles/a.xml", "<definition><physics_meshes><physics_mesh file_name=\"collision/land.phys\"/>"
                               "<physics_mesh file_name=\"collision/rock.phys\"/></physics_meshes></definition>");
        put("rom/tiles/b.xml", "<definition><physics_meshes><physics_mesh file_name=\"collision/rock.phys\"/>"
                               "<physics_mesh file_name=\"collision/land.phys\"/></physics_meshes></definition>");
    }

    void load(c_scene_tile_definition& tile, const char* name)
    {
        // The fixture writes no file at the state path, so no saved state takes part in these
        // loads.
        tile.load_for_simulation(m_files, mm_string("tiles/none.bin"), mm_string(name), 0, &shapes);
    }

    // The mesh number follows the tile's own list, so land is mesh 0 in a.xml and mesh 1 in b.xml.
    // The mesh must have a body.
    static mm_physics_scene_object_triangle_mesh* part(const c_scene_tile_definition& tile, uint32_t mesh, uint32_t i)
    {
        return tile.physics_meshes.get(mesh)->body->objects.get(i);
    }

    // One store serves every load of a test. As a member of the fixture it outlives the tiles,
    // which are locals of the test body.
    mm_physics_triangle_mesh_shapes shapes;
};

} // namespace

TEST_F(tile_shapes_threads, two_tiles_loading_one_file_at_once_build_its_shapes_once)
{
    c_scene_tile_definition a;
    c_scene_tile_definition b;
    // Both loads wait for each other, so that they ask for the files at the same time.
    std::atomic<int> ready{0};
    auto load_when_both_ready = [&](c_scene_tile_definition& tile, const char* name) {
        ready.fetch_add(1);
        while (ready.load() < 2)
            std::this_thread::yield();
        load(tile, name);
    };
    // The other thread has to be started before this thread makes its own call, since a single
    // caller would wait for the second one for ever.
    std::thread other([&] { load_when_both_ready(b, "tiles/b.xml"); });
    load_when_both_ready(a, "tiles/a.xml");
    // The join comes before any check, because the other thread fills b.
    other.join();

    EXPECT_EQ(shapes.file_count(), 2u);
    ASSERT_EQ(a.physics_meshes.size(), 2u);
    ASSERT_EQ(b.physics_meshes.size(), 2u);
    ASSERT_EQ(part(a, 0, 0)->source->vertices.count, 24u * 24u * 6u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        ASSERT_NE(part(a, 0, i)->shape, nullptr);
        EXPECT_EQ(part(a, 0, i)->shape, part(b, 1, i)->shape) << "land, part " << i;
        EXPECT_EQ(part(a, 0, i)->mesh->getNumTriangles(), 24 * 24 * 2);
    }
    for (uint32_t i = 0; i < 2; ++i)
    {
        ASSERT_NE(part(a, 1, i)->shape, nullptr);
        EXPECT_EQ(part(a, 1, i)->shape, part(b, 0, i)->shape) << "rock, part " << i;
    }
    // A later tile takes the same shapes: none was built aside and dropped.
    c_scene_tile_definition later;
    load(later, "tiles/a.xml");
    EXPECT_EQ(part(later, 0, 3)->shape, part(a, 0, 3)->shape);
    EXPECT_EQ(part(later, 1, 1)->shape, part(a, 1, 1)->shape);
}
