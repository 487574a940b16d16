/*
 * Links a static triangle object to its shape, its own or a shared one, through use_shape, and
 * merges the resulting bounds across a set, so update_bounds has to run after the shapes are in
 * place.
 */
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

mm_physics_scene_object_triangle_mesh::mm_physics_scene_object_triangle_mesh(const mm_vec3_f64& position,
                                                                             const mm_physics_mesh_part* source,
                                                                             uint32_t group, uint32_t mask)
    : mm_physics_scene_object(0.0f, position, group, mask), source(source)
{
}

mm_physics_scene_object_triangle_mesh::~mm_physics_scene_object_triangle_mesh() = default;

void mm_physics_scene_object_triangle_mesh::build_mesh()
{
    use_shape(mm_physics_triangle_mesh_shape::build(source));
}

void mm_physics_scene_object_triangle_mesh::use_shape(std::shared_ptr<mm_physics_triangle_mesh_shape> built)
{
    m_built = std::move(built);
    // These raw pointers are views into m_built, and replacing it may free the old shape, so all
    // three are set again at once.
    mesh = m_built != nullptr ? m_built->mesh : nullptr;
    shape = m_built != nullptr ? m_built->shape : nullptr;
    edge_info = m_built != nullptr ? m_built->edge_info : nullptr;
    // A part without a whole triangle leaves the bounds as they were.
    if (mesh != nullptr && mesh->getNumTriangles() > 0)
        bounds = m_built->bounds;
}

void mm_physics_triangle_mesh_set::update_bounds()
{
    if (objects.empty())
        return;
    // Starting from the first object keeps the old bounds out of the union: x ranges 3 to 5 and 7
    // to 9 give 3 to 9.
    bounds = objects.get(0)->bounds;
    for (uint32_t i = 1; i < objects.size(); ++i)
    {
        math_vec3_f64_min(bounds.min, bounds.min, objects.get(i)->bounds.min);
        math_vec3_f64_max(bounds.max, bounds.max, objects.get(i)->bounds.max);
    }
}
