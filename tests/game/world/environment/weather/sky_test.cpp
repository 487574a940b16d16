/*
 * Checks the sky's generated vertex data on the CPU, with no GL context. The star tests fill a
 * geometry buffer from a seed and decode its raw bytes, so they depend on the vertex layout as
 * well as on the values. The quad test compares whole buffers with a hand-written copy, and the
 * last test checks the colour conversion at a few points.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/environment/weather/c_scene_sky.h"
#include "game/world/environment/weather/color_srgb_to_linear.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

c_scene_sky::star_geometry_data sky_test_stars(uint32_t seed)
{
    // The buffer is sized for the whole field, four vertices and six indices a star, before
    // write_stars fills it. The seed goes straight into the generator's state, so equal seeds
    // start equal sequences.
    c_scene_sky::star_geometry_data data(c_scene_sky::star_count * 4, c_scene_sky::star_count * 6);
    mm_random random;
    random.state = seed;
    c_scene_sky::write_stars(data, random);
    return data;
}

mm_vec3 sky_test_vertex(const c_scene_sky::star_geometry_data& data, uint32_t v)
{
    mm_vec3 p;
    // A star vertex takes 16 bytes: three floats of position, then four colour bytes. Copying 12
    // bytes reads the position without casting the byte buffer to another type.
    std::memcpy(&p, data.vertices.data + v * 16, 12);
    return p;
}

TEST(sky_stars, the_field_follows_the_seed_alone)
{
    const c_scene_sky::star_geometry_data a = sky_test_stars(1234);
    const c_scene_sky::star_geometry_data b = sky_test_stars(1234);
    const c_scene_sky::star_geometry_data other = sky_test_stars(1235);
    EXPECT_EQ(a.vertex_count, 40000u);
    EXPECT_EQ(a.index_count, 60000u);
    ASSERT_EQ(a.vertices.size, 40000u * 16u);
    EXPECT_EQ(std::memcmp(a.vertices.data, b.vertices.data, a.vertices.size), 0);
    EXPECT_NE(std::memcmp(a.vertices.data, other.vertices.data, a.vertices.size), 0);

    // The last quad's indices follow the engine's quad order.
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(a.indices.data);
    // The last star's first vertex is 4 x 9999 = 39996, so its six indices are 39997, 39996,
    // 39999, 39999, 39998, 39997.
    const uint16_t base = 4 * 9999;
    const uint16_t last[6] = {uint16_t(base + 1), base, uint16_t(base + 3), uint16_t(base + 3),
                              uint16_t(base + 2), uint16_t(base + 1)};
    EXPECT_EQ(std::memcmp(indices + 6 * 9999, last, sizeof(last)), 0);
}

TEST(sky_stars, stars_keep_clear_of_both_poles_face_the_centre_and_shine_by_their_size)
{
    // The last seed lies above 2^31, so the limits are also tried with the top bit of the state
    // set.
    for (uint32_t seed : {1u, 77u, 4000000000u})
    {
        const c_scene_sky::star_geometry_data data = sky_test_stars(seed);
        for (uint32_t star = 0; star < c_scene_sky::star_count; ++star)
        {
            mm_vec3 corners[4];
            mm_vec3 centre{0.0f, 0.0f, 0.0f};
            for (uint32_t j = 0; j < 4; ++j)
            {
                corners[j] = sky_test_vertex(data, star * 4 + j);
                centre = {centre.x + corners[j].x / 4.0f, centre.y + corners[j].y / 4.0f,
                          centre.z + corners[j].z / 4.0f};
            }
            const float distance = math_vec3_length(centre);
            ASSERT_NEAR(distance, 19000.0f, 1.0f);
            const mm_vec3 d{centre.x / distance, centre.y / distance, centre.z / distance};
            // The pole is the point (0, 0, 1) on the unit sphere, and the length is the straight
            // chord to it. A chord of 0.24 is an angle of about 13.8 degrees; 0.32 at the opposite
            // pole is about 18.4 degrees.
            ASSERT_GE(math_vec3_length({d.x, d.y, d.z - 1.0f}), 0.24f - 1e-4f) << "star " << star;
            ASSERT_GE(math_vec3_length({d.x, d.y, d.z + 1.0f}), 0.32f - 1e-4f) << "star " << star;

            // Brightness t = o^2 x 255 and half side s = 20 o^2: the side follows the byte.
            uint8_t colour[4];
            // Four vertices of 16 bytes make 64 bytes a star, and the 12 skips the first corner's
            // position.
            std::memcpy(colour, data.vertices.data + star * 64 + 12, 4);
            const float o2 = float(colour[1]) / 255.0f;
            const float side = math_vec3_length({corners[2].x - corners[1].x, corners[2].y - corners[1].y,
                                                 corners[2].z - corners[1].z});
            // The byte drops the fraction, so the side computed from it can be short by up to 40 /
            // 255, about 0.16, which the tolerance covers. With o = 0.5 the byte is 63 (from
            // 63.75), giving 9.88 against a true side of 10.
            ASSERT_NEAR(side, 40.0f * o2, 0.2f) << "star " << star;
            ASSERT_GE(colour[1], 63) << "o is at least 0.5";
            ASSERT_EQ(colour[2], 0);
            ASSERT_EQ(colour[3], 0);
        }
    }
}

TEST(sky_quad, the_sun_and_moon_quad_is_9600_m_square_in_opaque_white)
{
    c_scene_sky sky;
    c_scene_sky::quad_geometry_data data(4, 6);
    sky.write_quad(data);
    struct vertex
    {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    const vertex expected[4] = {{-4800.0f, -4800.0f, 0.0f, 0xffffffffu, 0.0f, 0.0f},
                                {-4800.0f, 4800.0f, 0.0f, 0xffffffffu, 0.0f, 1.0f},
                                {4800.0f, 4800.0f, 0.0f, 0xffffffffu, 1.0f, 1.0f},
                                {4800.0f, -4800.0f, 0.0f, 0xffffffffu, 1.0f, 0.0f}};
    // The comparison is byte by byte, so padding inside the struct would break it.
    static_assert(sizeof(vertex) == 24);
    EXPECT_EQ(std::memcmp(data.vertices.data, expected, sizeof(expected)), 0);
    // The same corner order as a star's indices, with a base of 0.
    const uint16_t indices[6] = {1, 0, 3, 3, 2, 1};
    EXPECT_EQ(std::memcmp(data.indices.data, indices, sizeof(indices)), 0);
}

TEST(sky_colour, srgb_components_become_linear_by_the_power_2_2)
{
    expect_near(color_srgb_to_linear(1.0f, 0.5f, 0.0f), {1.0f, 0.2176f, 0.0f}, 1e-4f);
    expect_near(color_srgb_to_linear(0.0f, 0.25f, 0.75f), {0.0f, 0.0474f, 0.5310f}, 1e-4f);
}

} // namespace
