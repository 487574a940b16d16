/*
 * Checks the animation rigs of the sea animals as loaded data and, for the kraken, as a moving
 * body in a physics world. The shark and whale rigs are read from files by one parameterised test,
 * while the kraken comes from an embedded blob that must be inflated before it can be loaded. The
 * last test makes a kraken, walks its limb chains, samples its thrust and lets it swim. Loaded
 * rigs release their geometry, and the made animal is removed, while the world they came from
 * still exists.
 */
#include "engine/foundation/compression/mm_zlib.h"
#include "game/world/creatures/kraken_rig_blob.h"
#include "tests/support/host_flag.h"
#include "tests/support/sea_animal_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct sea_rig_case
{
    const char* path;
    // Names that must be present; further clips in the rig do not fail the test.
    std::vector<const char*> clips;
    // Nose to tail along x, in metres at size 1.
    float length;
};

class sea_animal_rig_files : public testing::TestWithParam<sea_rig_case>
{
};

} // namespace

TEST_P(sea_animal_rig_files, load_with_their_clips_and_length)
{
    const sea_rig_case& c = GetParam();
    sea_animal_world world;
    c_anim_rig rig;
    rig.load_file(world.resources, world.files, mm_string(c.path));
    ASSERT_TRUE(rig.is_loaded) << c.path;
    ASSERT_EQ(1u, rig.parts.count);
    EXPECT_GT(rig.parts.at(0)->index_count, 300u);
    for (const char* name : c.clips)
    {
        bool found = false;
        for (uint32_t i = 0; i < rig.clips.count; ++i)
            found = found || rig.clips.at(i)->name.equals_c_string(name);
        EXPECT_TRUE(found) << c.path << " " << name;
    }
    // The margin is 15 percent of the length, so a 3.5 m shark may measure about 2.98 to 4.02 m.
    EXPECT_NEAR(c.length, float(rig.bounds_max.x - rig.bounds_min.x), c.length * 0.15f) << c.path;
    // An unknown bone name gives the root, index 0, so an index of at least 1 shows that the bone
    // was found.
    EXPECT_GE(rig.get_bone_ref("jaw")->index, 1);
    EXPECT_GE(rig.get_bone_ref("tail")->index, 1);
    rig.release_geometry();
}

INSTANTIATE_TEST_SUITE_P(
    sea_animal, sea_animal_rig_files,
    testing::Values(
        sea_rig_case{"meshes/animal_fish_shark.anim",
                     {"swimming", "attack_underwater", "swimming_aggressive", "beached", "deceased"}, 3.5f},
        sea_rig_case{"meshes/animal_fish_shark_megalodon.anim",
                     {"swimming", "attack_underwater", "swimming_aggressive", "beached", "deceased"}, 3.5f},
        sea_rig_case{"meshes/animal_fish_shark_halloween.anim",
                     {"swimming", "attack_underwater", "swimming_aggressive", "beached", "deceased"}, 3.5f},
        sea_rig_case{"meshes/animal_blue_whale.anim", {"swimming", "beached", "turn_right", "turn_left", "deceased"},
                     15.0f}),
    [](const testing::TestParamInfo<sea_rig_case>& info) {
        const std::string path = info.param.path;
        // Cuts the 7 characters of "meshes/" and the 5 of ".anim", since GoogleTest allows only
        // letters, digits and underscores in a parameter name. The path must keep that prefix and
        // ending.
        return path.substr(7, path.size() - 12);
    });

TEST(sea_animal_rigs, the_embedded_kraken_has_eight_arms_of_physics_bones)
{
    mm_byte_buffer image;
    ASSERT_TRUE(kraken_rig_inflate(kraken_rig_embedded(), image));
    sea_animal_world world;
    c_anim_rig rig;
    rig.load_from_buffer(world.resources, image);
    // One root, eight legs of seven bones and the head: 1 + 8 * 7 + 1 = 58. The last leg therefore
    // starts at 1 + 7 * 7 = 50.
    ASSERT_EQ(58u, rig.bones.count);
    EXPECT_STREQ("root", rig.bones.at(0)->name.c_str());
    EXPECT_STREQ("leg_a", rig.bones.at(1)->name.c_str());
    EXPECT_STREQ("bone", rig.bones.at(2)->name.c_str());
    EXPECT_STREQ("leg_h", rig.bones.at(50)->name.c_str());
    EXPECT_STREQ("head", rig.bones.at(57)->name.c_str());
    for (uint32_t b = 0; b < rig.bones.count; ++b)
        EXPECT_TRUE(rig.bones.at(b)->has_capsule) << b;
    ASSERT_EQ(2u, rig.clips.count);
    EXPECT_STREQ("dummy", rig.clips.at(1)->name.c_str());
    // No "body" bone: the handle falls back to the root.
    EXPECT_EQ(0, rig.get_bone_ref("body")->index);
    rig.release_geometry();
}

TEST(sea_animal_rigs, a_damaged_embedded_blob_is_refused)
{
    const std::span<const uint8_t> good = kraken_rig_embedded();
    std::vector<uint8_t> bytes(good.begin(), good.end());
    mm_byte_buffer out;
    // Every case shares one output buffer, so the size check at the end covers what all the
    // refused blobs left in it.
    const auto refused = [&](std::vector<uint8_t> blob) { return !kraken_rig_inflate(blob, out); };
    std::vector<uint8_t> short_size = bytes;
    short_size[0] = uint8_t(short_size[0] - 1);
    std::vector<uint8_t> huge = bytes;
    huge[3] = 0x7f;
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 9);
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0);
    EXPECT_TRUE(refused(short_size));
    EXPECT_TRUE(refused(huge));
    EXPECT_TRUE(refused(cut));
    EXPECT_TRUE(refused(trailing));
    EXPECT_TRUE(refused({1, 0}));
    EXPECT_EQ(0u, out.size);
}

TEST(sea_animal_rigs, the_kraken_has_a_segment_per_bone_and_swings_its_thrust)
{
    const host_flag host(true);
    sea_animal_world world;
    auto kraken = world.make(4, 1.0f, {0, -40, 0});
    ASSERT_EQ(58u, kraken->limbs.limbs.size());
    ASSERT_NE(nullptr, kraken->body);
    EXPECT_EQ(kraken->limbs.limbs.at(0)->body, kraken->body);
    EXPECT_EQ(kraken->limbs.limbs.at(57)->body, kraken->limbs.head_body);
    for (uint32_t leg = 0; leg < 8; ++leg)
    {
        const int32_t first = kraken->limbs.leg_first_limb[leg];
        // Limbs are numbered like the rig's bones, so leg 0 starts at limb 1 and leg 7 at limb 50.
        ASSERT_EQ(int32_t(1 + 7 * leg), first);
        // Six more segments follow down the chain.
        int32_t at = first;
        uint32_t length = 0;
        // A negative child ends the chain. The cap of 10 stops the walk if the links form a loop,
        // and the count then fails the check for 7.
        while (at >= 0 && length < 10)
        {
            ++length;
            at = kraken->limbs.limbs.at(uint32_t(at))->child_limb;
        }
        EXPECT_EQ(7u, length);
    }
    // Limb 0 is the main body itself, so the joint check starts at 1.
    for (uint32_t i = 1; i < kraken->limbs.limbs.size(); ++i)
        EXPECT_NE(nullptr, kraken->limbs.limbs.at(i)->joint) << i;

    float low = 1e9f, high = -1e9f;
    for (uint32_t tick = 0; tick < 600; ++tick)
    {
        kraken->limbs.steer_legs(world.physics, tick, kraken->target_position);
        const float thrust = kraken->swim_thrust(0.0f);
        low = std::min(low, thrust);
        high = std::max(high, thrust);
    }
    // The near checks show that the swing reaches both ends, and the bounds after them that it
    // does not pass them: 18000 plus or minus 20000.
    EXPECT_NEAR(-2000.0f, low, 20.0f);
    EXPECT_NEAR(38000.0f, high, 20.0f);
    EXPECT_GE(low, -2000.0f);
    EXPECT_LE(high, 38000.0f);
    kraken->behaviour_state = 3;
    EXPECT_EQ(16000.0f, kraken->swim_thrust(0.0f));

    // It runs in the water with its limbs for a while without coming apart.
    kraken->behaviour_state = 0;
    world.run(*kraken, 120);
    const mm_vec3_f64& at = math_mat4_f64_translation(kraken->body->transform);
    // A joint solver that diverges tends to end in infinities or NaN, which this catches.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    world.remove(*kraken);
    EXPECT_EQ(0u, kraken->limbs.limbs.size());
    EXPECT_EQ(nullptr, kraken->body);
}
