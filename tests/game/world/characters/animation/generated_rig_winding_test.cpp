#include "game/world/creatures/kraken_rig_blob.h"

#include "support/survivor_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// The triangles of a rig's parts, in its rest pose, that are not clockwise seen from the side
// their corner normals face: the renderer keeps clockwise front faces, so those would be
// culled from outside and show the body's inside, lit from behind. A triangle without area
// (at an ellipsoid's pole) draws nothing either way.
size_t rig_triangles_not_clockwise(const survivor_rig& rig)
{
    size_t wrong = 0;
    for (size_t t = 0; t + 2 < rig.indices.size(); t += 3)
    {
        const survivor_rig::vertex& a = rig.vertices[rig.indices[t]];
        const survivor_rig::vertex& b = rig.vertices[rig.indices[t + 1]];
        const survivor_rig::vertex& c = rig.vertices[rig.indices[t + 2]];
        double e1[3], e2[3], n[3];
        for (int k = 0; k < 3; ++k)
        {
            e1[k] = double(b.position[k]) - double(a.position[k]);
            e2[k] = double(c.position[k]) - double(a.position[k]);
            n[k] = double(a.normal[k]) + double(b.normal[k]) + double(c.normal[k]);
        }
        const double face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        const double area = face[0] * face[0] + face[1] * face[1] + face[2] * face[2];
        if (area > 1e-14 && face[0] * n[0] + face[1] * n[1] + face[2] * n[2] >= 0.0)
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
