#include "engine/physics/mm_physics_triangle_mesh_shape.h"

#include "engine/physics/mm_physics_transform.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

mm_physics_triangle_mesh_shape::~mm_physics_triangle_mesh_shape()
{
    delete edge_info;
    delete shape;
    delete mesh;
}

std::shared_ptr<mm_physics_triangle_mesh_shape> mm_physics_triangle_mesh_shape::build(
    const mm_physics_mesh_part* source)
{
    auto built = std::make_shared<mm_physics_triangle_mesh_shape>();
    size_t count = source != nullptr ? source->vertices.count : 0;
    // A part read from a file has at most 65535 vertices; a larger one built in memory
    // would overflow 16-bit indices and join the wrong vertices.
    bool wide_indices = count > 65535;
    built->mesh = new btTriangleMesh(wide_indices, false);
    // Three-component vertices are reserved in scalars, three to a vertex: reserving one a
    // vertex left the list to grow (and copy) twice on a large part.
    built->mesh->preallocateVertices(int(3 * count));
    built->mesh->preallocateIndices(int(count));
    mm_aabb_f64& bounds = built->bounds;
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
        built->mesh->addTriangle(physics_vector(v[0]), physics_vector(v[2]), physics_vector(v[1]), false);
    }

    // The library cannot build a bounding-volume tree over no triangles.
    if (built->mesh->getNumTriangles() == 0)
        return built;
    built->shape = new btBvhTriangleMeshShape(built->mesh, true, true);
    built->edge_info = new btTriangleInfoMap();
    btGenerateInternalEdgeInfo(built->shape, built->edge_info);
    return built;
}
