#include "engine/render/c_resource_object.h"
#include "game/data/character_appearance.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/scene/c_scene.h"

#include "support/session_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

// The walk of the player's view over the generated world with the test boat afloat by the
// pier, headless: the GPU requests stay queued, the lists are read back.

namespace
{

constexpr uint32_t world_flags = render_frame_flag_world_view | render_frame_flag_world_light;

class scene_world_walk : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test_session_world& w = test_session_world::shared();
        shared = new c_render_shared_resources;
        shared->load(w.journey->resources, w.platform.file_system, 0);
        // The player has chosen a look, as the wardrobe's Complete leaves it before play.
        if (character_appearance* look = player_look())
        {
            look_was_chosen = look->is_generated;
            look->is_generated = true;
        }
    }
    static void TearDownTestSuite()
    {
        if (character_appearance* look = player_look())
            look->is_generated = look_was_chosen;
        shared->release(test_session_world::shared().journey->resources);
        delete shared;
        shared = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(session.awake) << "the character or the boat never woke"; }

    c_scene& world() const { return session.world(); }
    const c_scene_vehicle_body& boat() const { return *session.journey->boat_body(); }
    mm_vec3_f64 boat_origin() const
    {
        const c_scene_vehicle_body& body = boat();
        const mm_mat4_f64 at = math_mat4_f64_mul(body.group->transform, math_mat4_f64_from_mat4(body.local_transform));
        return math_mat4_f64_translation(at);
    }

    void walk_into(c_render_draw_lists& lists, const mm_vec3_f64& camera)
    {
        player_view_record view;
        renderer_submit_scene(session.journey->resources, world(), mm_mat3{}, camera, view, 1000.0f, 0, 0, 0, 0, lists,
                              0, 0, 0, shared);
    }
    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags, const mm_vec3_f64& camera)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        walk_into(*lists, camera);
        return lists;
    }

    // The boat's chunk geometries, as the walk hands them on.
    std::set<const void*> boat_chunks() const
    {
        std::set<const void*> out;
        for (const body_mesh_chunk* chunk : boat().surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
                for (const c_resource_handle& g : part->geometry)
                    if (g.object != nullptr)
                        out.insert(g.object);
        return out;
    }

    // Records of `list` that are of the boat's chunks, and those others whose box centre lies
    // within 10 m of the boat: its blocks' own meshes.
    template <class list_t>
    std::pair<uint32_t, uint32_t> boat_records(const list_t& list, const c_render_draw_lists& lists) const
    {
        const std::set<const void*> chunks = boat_chunks();
        const mm_vec3_f64 at = boat_origin();
        uint32_t chunk = 0, other = 0;
        for (const auto& r : list)
        {
            if (chunks.count(r.mesh) != 0)
            {
                ++chunk;
                continue;
            }
            const double x = (r.bounds.min.x + r.bounds.max.x) * 0.5 - lists.origin.x - at.x;
            const double y = (r.bounds.min.y + r.bounds.max.y) * 0.5 - lists.origin.y - at.y;
            const double z = (r.bounds.min.z + r.bounds.max.z) * 0.5 - lists.origin.z - at.z;
            other += x * x + y * y + z * z < 100.0 ? 1 : 0;
        }
        return {chunk, other};
    }

    static character_appearance* player_look()
    {
        c_scene_object_character* player = test_session_world::shared().world().get_focus_character();
        return player != nullptr ? player->appearance : nullptr;
    }

    test_session_world& session = test_session_world::shared();
    static c_render_shared_resources* shared;
    static bool look_was_chosen;
};

c_render_shared_resources* scene_world_walk::shared = nullptr;
bool scene_world_walk::look_was_chosen = false;

} // namespace

// Without the world's light the view holds the characters, the studio light, the sky sphere
// and the herring schools, nothing of the island, the sea or the boat; with it they come.
TEST_F(scene_world_walk, without_the_world_light_only_characters_studio_light_sky_and_herring)
{
    const mm_vec3_f64 camera = math_mat4_f64_translation(world().focus_object->transform);
    constexpr uint32_t unlit = render_frame_flag_local_character | render_frame_flag_world_view;
    const uint32_t without_school = walk(unlit, camera)->skinned_meshes.size();
    EXPECT_GT(without_school, 0u);
    world().herring_schools.push_back({});
    for (uint32_t night : {0u, uint32_t(render_frame_flag_night_vision)})
    {
        SCOPED_TRACE(night);
        auto lists = walk(unlit | night, camera);
        ASSERT_EQ(lists->lights.size(), 1u);
        EXPECT_FLOAT_EQ(lists->lights.at(0)->range, 20.0f);
        EXPECT_FLOAT_EQ(lists->lights.at(0)->color.x, 1.0f);
        EXPECT_FLOAT_EQ(lists->lights.at(0)->color.y, 1.0f);
        EXPECT_FLOAT_EQ(lists->lights.at(0)->color.z, 1.0f);
        EXPECT_EQ(lists->sky_meshes.size(), 1u);
        // The player's character and the school; the flashlight and binoculars the player
        // starts with hang at its hips.
        EXPECT_GT(lists->skinned_meshes.size(), without_school);
        ASSERT_EQ(lists->damageable_meshes.size(), 2u);
        for (const c_render_mesh_instance& worn : lists->damageable_meshes)
        {
            const double x = (worn.bounds.min.x + worn.bounds.max.x) * 0.5 - lists->origin.x - camera.x;
            const double y = (worn.bounds.min.y + worn.bounds.max.y) * 0.5 - lists->origin.y - camera.y;
            const double z = (worn.bounds.min.z + worn.bounds.max.z) * 0.5 - lists->origin.z - camera.z;
            EXPECT_LT(std::sqrt(x * x + z * z), 0.4);
            EXPECT_NEAR(y, 0.0, 0.4);
        }
        c_render_draw_list_counts counts{};
        lists->get_counts(counts);
        const uint32_t all = std::accumulate(counts.begin(), counts.end(), 0u);
        EXPECT_EQ(all, lists->lights.size() + lists->sky_meshes.size() + lists->skinned_meshes.size() +
                           lists->skinned_shadow_casters.size() + lists->character_markers.size() +
                           lists->damageable_meshes.size() + lists->shadow_casters.size());
        EXPECT_TRUE(lists->tornadoes.empty());
        EXPECT_TRUE(lists->ash_clouds.empty());
        EXPECT_TRUE(lists->fish.empty());
    }
    world().herring_schools.remove_at(0);

    auto lit = walk(world_flags, camera);
    EXPECT_FALSE(lit->ocean_tiles.empty());
    EXPECT_GT(boat_records(lit->damageable_meshes, *lit).first, 0u);
}

// A second walk into the same set from another camera puts its records about the new origin:
// they are the records a walk of its own from there makes.
TEST_F(scene_world_walk, a_second_walk_moves_its_records_to_the_new_origin)
{
    const mm_vec3_f64 near = boat_origin();
    const mm_vec3_f64 far{near.x + 1600.0, near.y, near.z};
    auto alone = walk(world_flags, near);
    ASSERT_FALSE(alone->damageable_meshes.empty());

    c_render_draw_lists both;
    both.render_flags = world_flags;
    walk_into(both, far);
    const uint32_t first = both.damageable_meshes.size();
    walk_into(both, near);
    EXPECT_DOUBLE_EQ(both.origin.x, alone->origin.x);
    EXPECT_DOUBLE_EQ(both.origin.z, alone->origin.z);
    ASSERT_EQ(both.damageable_meshes.size() - first, alone->damageable_meshes.size());
    for (uint32_t i = 0; i < alone->damageable_meshes.size(); ++i)
    {
        SCOPED_TRACE(i);
        const mm_mat4& a = alone->damageable_meshes.at(i)->transform;
        const mm_mat4& b = both.damageable_meshes.at(first + i)->transform;
        EXPECT_FLOAT_EQ(b.m[12], a.m[12]);
        EXPECT_FLOAT_EQ(b.m[13], a.m[13]);
        EXPECT_FLOAT_EQ(b.m[14], a.m[14]);
    }
}

// A camera feed draws what the player's view built: no effect batch is rebuilt and the
// character keeps the pose the main view stored.
TEST_F(scene_world_walk, a_secondary_view_rebuilds_nothing_and_stores_no_pose)
{
    c_scene_object_character* character = world().get_focus_character();
    ASSERT_NE(character, nullptr);
    const mm_vec3_f64 camera{boat_origin().x, 20.0, boat_origin().z};
    // The player's character is drawn in the view that shows it.
    constexpr uint32_t flags = world_flags | render_frame_flag_local_character;
    walk(flags, camera);
    ASSERT_EQ(character->drawn_last_frame, 1);

    const mm_mat4 marker{{2.0f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.0f}};
    const mm_mat4 kept = character->drawn_palette[0];
    character->drawn_palette[0] = marker;
    c_particle_render_batches& batches = world().particle_batches;
    const uint32_t kept_fire = batches.quad_counts[particle_batch_fire];
    batches.quad_counts[particle_batch_fire] = 7;

    walk(flags | render_frame_flag_secondary_view, camera);
    EXPECT_FLOAT_EQ(character->drawn_palette[0].m[0], 2.0f);
    EXPECT_EQ(batches.quad_counts[particle_batch_fire], 7u);

    walk(flags, camera);
    EXPECT_NE(batches.quad_counts[particle_batch_fire], 7u);
    EXPECT_FLOAT_EQ(character->drawn_palette[0].m[0], kept.m[0]);
    batches.quad_counts[particle_batch_fire] = kept_fire;
}

// The boat's blocks draw their own meshes within 750 m of its body; beyond only its chunk
// meshes. Merged meshes (bit 4) cast no chunk shadows.
TEST_F(scene_world_walk, the_boats_block_meshes_end_at_750_m_and_merged_meshes_cast_no_chunk_shadows)
{
    const mm_vec3_f64 at = boat_origin();
    struct row
    {
        double distance;
        bool blocks;
    };
    for (const row& r : {row{749.0, true}, row{751.0, false}})
    {
        SCOPED_TRACE(r.distance);
        auto lists = walk(world_flags, {at.x + r.distance, at.y, at.z});
        const auto [chunks, blocks] = boat_records(lists->damageable_meshes, *lists);
        EXPECT_GT(chunks, 0u);
        EXPECT_EQ(blocks > 0, r.blocks) << blocks;
        if (!r.blocks)
        {
            EXPECT_EQ(boat_records(lists->additive_meshes, *lists).second, 0u);
            EXPECT_EQ(boat_records(lists->glass_meshes, *lists).second, 0u);
            EXPECT_TRUE(lists->monitor_screens.empty());
            EXPECT_TRUE(lists->spot_lights.empty());
        }
        EXPECT_GT(boat_records(lists->shadow_casters, *lists).first, 0u);
    }

    auto merged = walk(world_flags | render_frame_flag_debug_vehicles, {at.x + 20.0, at.y, at.z});
    EXPECT_GT(boat_records(merged->damageable_meshes, *merged).first, 0u);
    EXPECT_EQ(boat_records(merged->shadow_casters, *merged).first, 0u);
    EXPECT_EQ(boat_records(merged->depth_meshes, *merged).first, 0u);
}

namespace
{

// The additive records of `mesh`, nearest to the camera first.
std::vector<const c_render_mesh_instance*> records_of(const c_render_draw_lists& lists,
                                                      const c_resource_object_geometry* mesh)
{
    std::vector<const c_render_mesh_instance*> out;
    for (const c_render_mesh_instance& r : lists.additive_meshes)
        if (r.mesh == mesh)
            out.push_back(&r);
    auto d2 = [](const c_render_mesh_instance* r) {
        const mm_mat4& m = r->transform;
        return m.m[12] * m.m[12] + m.m[13] * m.m[13] + m.m[14] * m.m[14];
    };
    std::sort(out.begin(), out.end(), [&](auto* a, auto* b) { return d2(a) < d2(b); });
    return out;
}

float column_length(const mm_mat4& m, uint32_t c)
{
    return std::sqrt(m.m[4 * c] * m.m[4 * c] + m.m[4 * c + 1] * m.m[4 * c + 1] + m.m[4 * c + 2] * m.m[4 * c + 2]);
}

} // namespace

// Tracers widen and lengthen with their distance from the camera; meteors fade from 1000 m
// up, to nothing at 10000 m.
TEST_F(scene_world_walk, tracers_widen_with_distance_and_meteors_fade_with_height)
{
    const mm_vec3_f64 camera{boat_origin().x, 20.0, boat_origin().z};
    // Shots of kind 0 at 600 m/s along +z: a tick later one is at the camera, one 500 m on.
    for (double ahead : {-10.0, 490.0})
    {
        projectile_record& shot = *world().projectiles.projectiles.emplace_back();
        shot.kind = 0;
        shot.age = 1;
        shot.position = {camera.x, camera.y, camera.z + ahead};
        shot.velocity = {0.0, 0.0, 600.0};
    }
    // Meteors falling straight down, at 1000, 5500 and 10000 m a tick later.
    for (double height : {1000.0, 5500.0, 10000.0, 12000.0})
    {
        meteor_state& meteor = *world().sources.meteors.emplace_back();
        meteor.pos = {camera.x + 100.0, height + 1.0, camera.z};
        meteor.vel = {0.0, -60.0, 0.0};
        meteor.scale = 2.0f;
    }
    auto lists = walk(world_flags, camera);
    world().projectiles.projectiles.clear();
    world().sources.meteors.clear();

    const auto& effects = shared->effect_meshes;
    const auto tracers =
        records_of(*lists, scene_first_geometry(effects[c_render_shared_resources::effect_projectile_tracer]));
    ASSERT_EQ(tracers.size(), 2u);
    const float widening = std::log(2.0f) + 1.0f;
    EXPECT_NEAR(column_length(tracers[1]->transform, 0) / column_length(tracers[0]->transform, 0), widening, 1e-3f);
    EXPECT_NEAR(column_length(tracers[1]->transform, 2) / column_length(tracers[0]->transform, 2), widening, 1e-3f);

    const auto meteors =
        records_of(*lists, scene_first_geometry(effects[c_render_shared_resources::effect_meteor_additive]));
    ASSERT_EQ(meteors.size(), 4u);
    EXPECT_GT(meteors[0]->intensity, 0.0f);
    EXPECT_FLOAT_EQ(meteors[1]->intensity, meteors[0]->intensity * 0.5f);
    EXPECT_FLOAT_EQ(meteors[2]->intensity, 0.0f);
    EXPECT_FLOAT_EQ(meteors[3]->intensity, 0.0f);
}
