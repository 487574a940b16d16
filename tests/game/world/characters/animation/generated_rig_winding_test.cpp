#include "game/world/creatures/kraken_rig_blob.h"

#include "support/mesh_winding.h"
#include "support/survivor_rig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// The triangles of a rig's parts, in its rest pose, that are not clockwise seen from the side
// their corner normals face. A triangle without area (at an ellipsoid's pole) draws nothing
// either way.
size_t rig_triangles_not_clockwise(const survivor_rig& rig)
{
    size_t wrong = 0;
    for (size_t t = 0; t + 2 < rig.indices.size(); t += 3)
    {
        const survivor_rig::vertex& a = rig.vertices[rig.indices[t]];
        const survivor_rig::vertex& b = rig.vertices[rig.indices[t + 1]];
        const survivor_rig::vertex& c = rig.vertices[rig.indices[t + 2]];
        const double n[3] = {double(a.normal[0]) + double(b.normal[0]) + double(c.normal[0]),
                             double(a.normal[1]) + double(b.normal[1]) + double(c.normal[1]),
                             double(a.normal[2]) + double(b.normal[2]) + double(c.normal[2])};
        const std::array<double, 3> face = triangle_face(a.position, b.position, c.position);
        const bool has_area = face[0] * face[0] + face[1] * face[1] + face[2] * face[2] > 1e-14;
        if (has_area && face_not_clockwise(face, n))
            ++wrong;
    }
    return wrong;
}

} // namespace

// Every rig the build generates (the survivors, their arms and worn pieces, the land and sea
// animals, the kraken compiled into the program) shows its outside.
TEST(generated_rig_winding, every_generated_rig_faces_outwards)
{
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    size_t rigs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(data) + "/rom/meshes"))
    {
        if (entry.path().extension() != ".anim")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        survivor_rig rig(name);
        ASSERT_FALSE(rig.indices.empty());
        EXPECT_EQ(rig_triangles_not_clockwise(rig), 0u);
        ++rigs;
    }
    EXPECT_GT(rigs, 400u);

    mm_byte_buffer image;
    ASSERT_TRUE(kraken_rig_inflate(kraken_rig_embedded(), image));
    survivor_rig kraken(image, "kraken");
    ASSERT_FALSE(kraken.indices.empty());
    EXPECT_EQ(rig_triangles_not_clockwise(kraken), 0u);
}
