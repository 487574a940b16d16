#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"

#include "engine/physics/mm_physics_transform.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

mm_physics_scene_object_triangle_mesh::mm_physics_scene_object_triangle_mesh(const mm_vec3_f64& position,
                                                                             const mm_physics_mesh_part* source,
                                                                             uint32_t group, uint32_t mask)
    : mm_physics_scene_object(0.0f, position, group, mask), source(source)
{
}

mm_physics_scene_object_triangle_mesh::~mm_physics_scene_object_triangle_mesh()
{
    delete edge_info;
    delete shape;
    delete mesh;
}

void mm_physics_scene_object_triangle_mesh::build_mesh()
{
    delete edge_info;
    edge_info = nullptr;
    delete shape;
    shape = nullptr;
    delete mesh;

    size_t count = source != nullptr ? source->vertices.count : 0;
    // A part read from a file has at most 65535 vertices; a larger one built in memory
    // would overflow 16-bit indices and join the wrong vertices.
    bool wide_indices = count > 65535;
    mesh = new btTriangleMesh(wide_indices, false);
    mesh->preallocateVertices(int(count));
    mesh->preallocateIndices(int(count));
    for (size_t k = 0; k + 3 <= count; k += 3)
    {
        mm_vec3_f64 v[3];
        for (int j = 0; j < 3; ++j)
        {
            math_vec3_f64_from_vec3(v[j], *source->vertices.at(uint32_t(k) + uint32_t(j)));
            if (k == 0 && j == 0)
            {
                bounds = {v[0], v[0]};
                continue;
            }
            math_vec3_f64_min(bounds.min, bounds.min, v[j]);
            math_vec3_f64_max(bounds.max, bounds.max, v[j]);
        }
        mesh->addTriangle(physics_vector(v[0]), physics_vector(v[2]), physics_vector(v[1]), false);
    }

    // The library cannot build a bounding-volume tree over no triangles.
    if (mesh->getNumTriangles() == 0)
        return;
    shape = new btBvhTriangleMeshShape(mesh, true, true);
    edge_info = new btTriangleInfoMap();
    btGenerateInternalEdgeInfo(shape, edge_info);
}

void mm_physics_triangle_mesh_set::update_bounds()
{
    if (objects.empty())
        return;
    bounds = objects.get(0)->bounds;
    for (uint32_t i = 1; i < objects.size(); ++i)
    {
        math_vec3_f64_min(bounds.min, bounds.min, objects.get(i)->bounds.min);
        math_vec3_f64_max(bounds.max, bounds.max, objects.get(i)->bounds.max);
    }
}
