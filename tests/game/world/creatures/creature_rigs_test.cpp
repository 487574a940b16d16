#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/characters/animation/c_anim_rig.h"
#include "game/world/creatures/creature_types.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr const char* creature_rigs_clip_names[] = {"idle",     "walk",        "run",       "jump_idle",
                                                    "sit",      "sit_idle",    "laydown",   "laydown_sit",
                                                    "swim_idle", "swim",       "picked_up", "idle_happy"};

std::vector<std::string> creature_rigs_bone_names(const c_anim_rig& rig)
{
    std::vector<std::string> names;
    for (uint32_t b = 0; b < rig.bones.count; ++b)
        names.emplace_back(rig.bones.at(b)->name.c_str());
    return names;
}

int32_t creature_rigs_find_clip(const c_anim_rig& rig, const char* name)
{
    for (uint32_t c = 0; c < rig.clips.count; ++c)
        if (rig.clips.at(c)->name.equals_c_string(name))
            return int32_t(c);
    return -1;
}

} // namespace

// Every path the species table names, read from the compiled table so the two cannot drift:
// each loads with a skin, the bones the creature looks up, a ragdoll and the twelve clips,
// and kinds that animate from one row share that row's bones in its order.
TEST(creature_rigs, every_rig_the_table_names_loads_with_bones_ragdoll_and_clips)
{
    c_resource_manager_deferred queue;
    mm_file_system files;
    std::set<std::string> paths;
    std::map<int32_t, std::vector<std::string>> skeleton_of_row;
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        const creature_type_info* row = creature_types_get(kind);
        ASSERT_NE(nullptr, row);
        for (const mm_string* path : {&row->mesh, &row->mesh_halloween, &row->mesh_christmas})
        {
            if (!paths.insert(path->c_str()).second)
                continue;
            SCOPED_TRACE(path->c_str());
            c_anim_rig rig;
            rig.load_file(queue, files, *path);
            ASSERT_TRUE(rig.is_loaded);
            ASSERT_GE(rig.parts.count, 1u);
            EXPECT_GT(rig.parts.at(0)->index_count, 300u);
            for (const char* bone : {"neck", "head", "jaw"})
                EXPECT_GE(rig.get_bone_ref(bone)->index, 1) << bone;
            uint32_t capsules = 0;
            for (uint32_t b = 0; b < rig.bones.count; ++b)
                capsules += rig.bones.at(b)->has_capsule ? 1u : 0u;
            EXPECT_GE(capsules, 5u);
            for (const char* clip : creature_rigs_clip_names)
                EXPECT_GE(creature_rigs_find_clip(rig, clip), 0) << clip;
            const std::vector<std::string> bones = creature_rigs_bone_names(rig);
            auto [shared, first] = skeleton_of_row.emplace(row->anim_source_type, bones);
            if (!first)
            {
                EXPECT_EQ(shared->second, bones) << "kind " << kind;
            }
            rig.release_geometry();
        }
    }
    // 103 plain meshes, 40 for Halloween and 42 for Christmas.
    EXPECT_EQ(185u, paths.size());
}

// The model stands on the ground its wheels touch: at rest, the lowest point of a Labrador
// and of a zombie lies near the wheel spheres' bottom, less the drawn frame's mesh offset.
TEST(creature_rigs, feet_stand_where_the_wheels_touch_the_ground)
{
    c_resource_manager_deferred queue;
    mm_file_system files;
    for (int32_t kind : {28, 64, 4, 97})
    {
        const creature_type_info* row = creature_types_get(kind);
        c_anim_rig rig;
        rig.load_file(queue, files, row->mesh);
        ASSERT_TRUE(rig.is_loaded) << kind;
        const double ground = -double(row->leg_height + 0.06f + row->body_radius) - double(row->mesh_offset.y);
        EXPECT_NEAR(ground, rig.bounds_min.y, 0.08) << kind;
        EXPECT_GT(rig.bounds_max.y, ground + double(row->body_radius)) << kind;
        rig.release_geometry();
    }
}
