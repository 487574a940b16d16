/*
 * Casts rays at four kinds of scene object placed at x = 10 and checks whether each ray hits and
 * at what distance. One checker takes the pick call as a function, so a small table of rays per
 * kind runs through the same assertions. The objects are created into queues local to the test,
 * three from mesh files that the fixture gives access to and the dynamic crate from a size alone.
 */
#include "game/world/objects/meshes/scene_object_mesh_create.h"

#include "support/collision_mesh_files.h"

#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/render/c_resource_manager_deferred.h"

#include <functional>

namespace
{

using scene_object_mesh_picks = test_collision_mesh_files;

struct mesh_pick_case
{
    mm_vec3_f64 origin;
    mm_vec3 direction;
    bool hit;
    float distance;
};

// An ASSERT here returns from this helper alone, so a failed case skips the rest of its table
// while the test goes on to the next kind.
void mesh_picks_check(const char* kind, const std::function<void(mm_queue<scene_object_hit>&, const mm_ray&)>& pick,
                      const c_scene_object* object, std::initializer_list<mesh_pick_case> cases)
{
    for (const mesh_pick_case& c : cases)
    {
        // A new queue per case keeps an earlier hit out of the size check.
        mm_queue<scene_object_hit> hits;
        pick(hits, mm_ray{c.origin, c.direction});
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u) << kind << " from " << c.origin.x << "," << c.origin.y;
        if (!c.hit)
            continue;
        EXPECT_EQ(hits.get(0).object, object) << kind;
        EXPECT_NEAR(hits.get(0).distance, c.distance, 1e-4f) << kind;
    }
}

} // namespace

// Each kind stands at x = 10 and is picked by its own box: hit from the side, missed, and
// hit at 0 from inside.
TEST_F(scene_object_mesh_picks, each_kind_is_picked_by_its_own_box_placed_by_the_transform)
{
    const mm_vec3 along_x = {1.0f, 0.0f, 0.0f};
    c_resource_manager_deferred resources;
    mm_queue_owned<c_scene_object_static_mesh> meshes;
    c_scene_object_static_mesh* cube = scene_object_create_static_mesh(
        meshes, &m_files, &resources, mm_string("meshes/unit_cube.mesh"), 1, mm_string("cube"), {10.0, 0.0, 0.0});
    // The hit at 9.5 puts the near face 0.5 before the centre, so y = 0.6 passes over the cube and
    // x = 10.2 starts inside it.
    mesh_picks_check("static mesh", [&](auto& hits, const mm_ray& ray) { cube->pick(hits, ray); }, cube,
                     {{{0.0, 0.0, 0.0}, along_x, true, 9.5f},
                      {{0.0, 0.6, 0.0}, along_x, false, 0.0f},
                      {{10.2, 0.0, 0.0}, along_x, true, 0.0f}});

    mm_queue_owned<c_scene_object_physics_static> statics;
    c_scene_object_physics_static* box = scene_object_create_physics_static(
        statics, nullptr, &m_files, mm_string("collision/box.phys"), 2, mm_string("box"), {10.0, 0.0, 0.0});
    mesh_picks_check("physics static", [&](auto& hits, const mm_ray& ray) { box->pick(hits, ray); }, box,
                     // The hull's bounds take in its collision margin.
                     {{{0.0, 0.0, 0.0}, along_x, true, float(10.0 + box->body->bounds.min.x)},
                      {{0.0, 0.6, 0.0}, along_x, false, 0.0f},
                      {{10.5, 0.0, 0.5}, along_x, true, 0.0f}});

    mm_queue_owned<c_scene_object_physics_mesh_static> mesh_statics;
    c_scene_object_physics_mesh_static* ramp = scene_object_create_physics_mesh_static(
        mesh_statics, nullptr, &m_files, mm_string("collision/ramp.phys"), 3, mm_string("ramp"), {10.0, 0.0, 0.0});
    // Here z decides the miss: 2 is within the box and 5 is past it.
    mesh_picks_check("physics mesh static", [&](auto& hits, const mm_ray& ray) { ramp->pick(hits, ray); }, ramp,
                     {{{0.0, 1.0, 2.0}, along_x, true, 7.0f},
                      {{0.0, 1.0, 5.0}, along_x, false, 0.0f},
                      {{10.0, 1.0, 2.0}, along_x, true, 0.0f}});

    mm_queue_owned<c_scene_object_physics_dynamic> dynamics;
    c_scene_object_physics_dynamic* crate = scene_object_create_physics_dynamic(
        dynamics, nullptr, 2.0f, 4.0f, 2.0f, {10.0, 0.0, 0.0}, 4, mm_string("crate"), 10.0f);
    // Size 2 by 4 by 2 gives half extents 1, 2 and 1: the near face is at 10 - 1 = 9, y = 1.5 is
    // within the height and y = 2.5 is above it.
    mesh_picks_check("physics dynamic", [&](auto& hits, const mm_ray& ray) { crate->pick(hits, ray); }, crate,
                     {{{0.0, 1.5, 0.0}, along_x, true, 9.0f},
                      {{0.0, 2.5, 0.0}, along_x, false, 0.0f},
                      {{10.0, 0.0, 0.0}, {0.0f, 1.0f, 0.0f}, true, 0.0f}});
}
