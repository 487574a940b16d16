/*
 * Pins down what a freshly appended world record reads before anything is assigned to it. Each
 * block appends a single row to its own mm_queue and reads it through a const reference, so
 * nothing written by the test can hide a missing default. Matrices go through one shared helper,
 * which reports the first element that is off the identity. The EXPECT macros do not stop a test,
 * so one run lists every field that differs. Whoever changes a default in one of these records has
 * to change the expected value here too.
 */
#include "engine/templates/mm_queue.h"
#include "game/world/characters/animation/c_ragdoll.h"
#include "game/world/creatures/kraken_limb.h"
#include "game/world/objects/markers/c_mineral_manager.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/tile_registration_records.h"
#include "game/world/volcanoes/volcano_state.h"

#include <gtest/gtest.h>

namespace
{

// Works for any type whose m is a true array, since the element count comes from sizeof; a pointer
// member would give a wrong count. Returning an AssertionResult lets EXPECT_TRUE print the element
// and its value.
template <typename Matrix>
::testing::AssertionResult world_record_is_identity(const Matrix& matrix)
{
    // Nine elements mean a 3x3 matrix; every other size is read as 4x4, so m must then hold at
    // least 16 elements.
    constexpr int n = int(sizeof(matrix.m) / sizeof(matrix.m[0])) == 9 ? 3 : 4;
    for (int i = 0; i < n * n; ++i)
    {
        // The diagonal lies n + 1 apart: 0, 4, 8 for 3x3 and 0, 5, 10, 15 for 4x4. The comparison
        // is exact, with no tolerance.
        if (matrix.m[i] != (i % (n + 1) == 0 ? 1 : 0))
            return ::testing::AssertionFailure() << "element " << i << " is " << matrix.m[i];
    }
    return ::testing::AssertionSuccess();
}

// Each record appended as its list appends it, read before anything is assigned.
TEST(world_record_defaults, appended_records_read_their_default_state)
{
    {
        mm_queue<c_mineral_rock> rocks;
        const c_mineral_rock& rock = *rocks.emplace_back();
        EXPECT_TRUE(world_record_is_identity(rock.transform));
        EXPECT_EQ(rock.type, 0);
        // A row that was merely zero-filled would fail here, on the cooldown and on the
        // transform's diagonal.
        EXPECT_EQ(rock.count, 100u);
        EXPECT_EQ(rock.cooldown, 120.0f);
    }
    {
        mm_queue<tile_map_marker> markers;
        const tile_map_marker& marker = *markers.emplace_back();
        EXPECT_TRUE(world_record_is_identity(marker.transform));
        EXPECT_EQ(marker.kind, 0);
        EXPECT_EQ(marker.value, 0);
        EXPECT_TRUE(marker.label.empty());
        EXPECT_FALSE(marker.is_in_ocean);
    }
    {
        // The factor is no default of the row: every writer copies it from the static mesh.
        mm_queue<tile_display_mesh> meshes;
        const tile_display_mesh& mesh = *meshes.emplace_back();
        EXPECT_EQ(mesh.mesh.get(), nullptr);
        EXPECT_TRUE(world_record_is_identity(mesh.transform));
        EXPECT_TRUE(mesh.file_name.empty());
        EXPECT_FALSE(mesh.is_volcanic_additive);
    }
    {
        mm_queue<kraken_limb> limbs;
        const kraken_limb& limb = *limbs.emplace_back();
        EXPECT_EQ(limb.bone_index, 0);
        EXPECT_EQ(limb.parent_body, nullptr);
        EXPECT_EQ(limb.body, nullptr);
        EXPECT_EQ(limb.joint, nullptr);
        EXPECT_TRUE(world_record_is_identity(limb.rest_rotation));
        // The index starts at -1, not 0, so clearing the row's memory is not enough to build it.
        EXPECT_EQ(limb.child_limb, -1);
        EXPECT_EQ(limb.submersion, 0.0f);
        EXPECT_EQ(limb.words[0] + limb.words[1], 0u);
    }
    {
        mm_queue<c_ragdoll::entry> entries;
        const c_ragdoll::entry& entry = *entries.emplace_back();
        EXPECT_EQ(entry.bone, 0u);
        EXPECT_EQ(entry.body, nullptr);
        EXPECT_EQ(entry.joint, nullptr);
        EXPECT_TRUE(world_record_is_identity(entry.pose));
        EXPECT_TRUE(world_record_is_identity(entry.inverse_capsule));
        EXPECT_EQ(entry.parent, -1) << "the root's parent";
    }
}

// Of the fields checked, only radius, is_eruption_capable and emitters_dirty start at something
// other than zero, false, null or empty.
TEST(world_record_defaults, an_appended_volcano_can_erupt_but_has_not_started)
{
    mm_queue<volcano_state> volcanoes;
    const volcano_state& v = *volcanoes.emplace_back();
    EXPECT_EQ(v.tile_pos.x, 0);
    EXPECT_EQ(v.tile_pos.y, 0);
    EXPECT_EQ(v.position.x + v.position.y + v.position.z, 0.0);
    EXPECT_EQ(v.radius, 1.0f);
    EXPECT_TRUE(v.heightmap_filename.empty());
    EXPECT_EQ(v.heightmap_size.x + v.heightmap_size.y + v.heightmap_size.z, 0.0f);
    EXPECT_TRUE(v.is_eruption_capable);
    EXPECT_TRUE(v.heightmap_texture.empty());
    EXPECT_FALSE(v.is_eruption_triggered);
    EXPECT_FALSE(v.is_erupting);
    EXPECT_EQ(v.eruption_anim_prev, 0.0f);
    EXPECT_EQ(v.eruption_anim_next, 0.0f);
    EXPECT_EQ(v.volcanic_heat, 0.0f);
    EXPECT_EQ(v.rumble_volume, 0.0f);
    EXPECT_EQ(v.ejecta_countdown, 0u);
    EXPECT_TRUE(v.emitters_dirty);
    EXPECT_EQ(v.smoke_emitter.get(), nullptr);
    EXPECT_EQ(v.lava_emitter.get(), nullptr);
    EXPECT_EQ(v.steam_emitter.get(), nullptr);
    EXPECT_EQ(v.heat_source.get(), nullptr);
    EXPECT_EQ(v.particle_effect, 0u);
    EXPECT_EQ(v.particle_offset.x + v.particle_offset.y + v.particle_offset.z, 0.0f);
    EXPECT_EQ(v.particle_radius, 0.0f);
    EXPECT_TRUE(v.heightmap_bytes.empty());
    EXPECT_TRUE(v.noise_row.empty());
    EXPECT_FALSE(v.ambient_sound.holds_sound());
    EXPECT_FALSE(v.rumble_sound.holds_sound());
}

} // namespace
