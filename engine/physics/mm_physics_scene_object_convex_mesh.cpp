/*
 * Turns mesh parts into convex hulls under one compound, and gives a hull its own edge and
 * triangle lists when face planes are supplied. For each plane, face_points picks and orders the
 * points lying on it, and the hull constructor walks that ring to collect edges and triangles.
 * build_shape passes no planes; it fills the compound and the bounds and leaves making the body to
 * the caller.
 */
#include "engine/physics/mm_physics_convex_hull.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/physics/mm_physics_transform.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
// The vector helpers used for the face work take floats, so double points are narrowed first.
mm_vec3 narrow(const mm_vec3_f64& p)
{
    return {float(p.x), float(p.y), float(p.z)};
}

// The points of one face plane, ordered around the face by their angle seen from the
// point furthest back along the face's tangent.
std::vector<uint32_t> face_points(const mm_vec3_f64* points, uint32_t count, const mm_plane& plane)
{
    std::vector<uint32_t> face;
    for (uint32_t i = 0; i < count; ++i)
    {
        // A point belongs to the face when its distance along the normal is within 0.01 of the
        // plane's: for distance 2, a point at 1.995 is in and one at 1.98 is out.
        float along = math_vec3_dot(plane.normal, narrow(points[i]));
        if (std::fabs(double(along) - plane.distance) < 0.01)
            face.push_back(i);
    }
    // Fewer than three points make no face, and the empty result lets the caller's loops add
    // nothing.
    if (face.size() < 3)
        return {};

    mm_vec3 tangent;
    // A normal close to the Y axis would give a cross product near zero with Y, so X is used
    // there: normal (0, 1, 0) takes X, normal (0, 0, 1) takes Y.
    const mm_vec3 axis = std::fabs(plane.normal.y) > 0.9f ? mm_vec3{1.0f, 0.0f, 0.0f} : mm_vec3{0.0f, 1.0f, 0.0f};
    math_vec3_cross(tangent, plane.normal, axis);
    math_vec3_normalize(tangent);
    mm_vec3 bitangent;
    math_vec3_cross(bitangent, tangent, plane.normal);

    // Seen from the point with the least tangent coordinate, no other point lies behind, so the
    // angles stay within a quarter turn either side of the tangent and never wrap round.
    size_t first = 0;
    float least = math_vec3_dot(tangent, narrow(points[face[0]]));
    for (size_t k = 1; k < face.size(); ++k)
    {
        float d = math_vec3_dot(tangent, narrow(points[face[k]]));
        if (d < least)
        {
            least = d;
            first = k;
        }
    }
    uint32_t moved = face[first];
    face.erase(face.begin() + std::ptrdiff_t(first));
    face.insert(face.begin(), moved);

    const mm_vec3 origin = narrow(points[face[0]]);
    // The tangent written in the face's own two axes, which is (1, 0) as the direction of angle
    // zero.
    const mm_vec2 reference = {math_vec3_dot(tangent, tangent), math_vec3_dot(bitangent, tangent)};
    std::vector<float> angle(face.size(), 0.0f);
    for (size_t k = 1; k < face.size(); ++k)
    {
        mm_vec3 d;
        math_vec3_sub(d, narrow(points[face[k]]), origin);
        math_vec3_normalize(d);
        angle[k] = math_vec2_signed_angle({math_vec3_dot(tangent, d), math_vec3_dot(bitangent, d)}, reference);
    }

    // Exchange sort of the entries after the first, stepping back after each swap.
    for (size_t k = 2; k < face.size();)
    {
        if (angle[k - 1] > angle[k])
        {
            std::swap(angle[k - 1], angle[k]);
            std::swap(face[k - 1], face[k]);
            if (k > 2)
                --k;
        }
        else
        {
            ++k;
        }
    }
    return face;
}
} // namespace

// Bullet copies the points, stepping by the size of a whole vector, so the caller's array need not
// outlive the call. The null case covers a count of 0, where there is no first point to address.
mm_physics_scene_object_convex_mesh::convex_hull::convex_hull(const mm_vec3_f64* points, uint32_t count,
                                                              const mm_queue<mm_plane>* planes)
    : btConvexHullShape(count > 0 ? &points[0].x : nullptr, int(count), sizeof(mm_vec3_f64))
{
    if (planes == nullptr)
    {
        for (uint32_t i = 0; i < count; ++i)
            edges.push_back(i);
        return;
    }

    std::vector<std::pair<uint32_t, uint32_t>> found;
    for (const mm_plane& plane : *planes)
    {
        std::vector<uint32_t> face = face_points(points, count, plane);
        size_t n = face.size();
        for (size_t j = 1; j <= n; ++j)
        {
            uint32_t a = face[j - 1];
            uint32_t b = face[j % n];
            // Putting the smaller index first makes 7-6 and 6-7 the same pair, so an edge shared
            // by two faces is stored once.
            std::pair<uint32_t, uint32_t> edge = a < b ? std::pair{a, b} : std::pair{b, a};
            bool known = false;
            for (const auto& e : found)
                known = known || e == edge;
            if (!known)
                found.push_back(edge);
        }
        // A fan from the first point: the ring 5, 7, 6, 4 gives triangles 5-7-6 and 5-6-4.
        for (size_t k = 2; k < n; ++k)
        {
            triangles.push_back(face[0]);
            triangles.push_back(face[k - 1]);
            triangles.push_back(face[k]);
        }
    }
    for (const auto& [a, b] : found)
    {
        edges.push_back(a);
        edges.push_back(b);
    }
}

int mm_physics_scene_object_convex_mesh::convex_hull::getNumEdges() const
{
    // The list holds two point indices per edge.
    return int(edges.size() / 2);
}

void mm_physics_scene_object_convex_mesh::convex_hull::getEdge(int i, btVector3& a, btVector3& b) const
{
    // Edge 3 reads entries 6 and 7. The points come back without the shape's local scaling.
    a = getUnscaledPoints()[edges.get(2 * uint32_t(i))];
    b = getUnscaledPoints()[edges.get(2 * uint32_t(i) + 1)];
}

mm_physics_scene_object_convex_mesh::mm_physics_scene_object_convex_mesh(const mm_vec3_f64& position,
                                                                         mm_physics_mesh_data&& parts)
    : mm_physics_scene_object(0.0f, position, 0, 0), parts(std::move(parts))
{
}

mm_physics_scene_object_convex_mesh::~mm_physics_scene_object_convex_mesh()
{
    // The compound does not own its children, so the hulls are freed from the list, including
    // those of earlier builds.
    for (convex_hull* hull : hulls)
        delete hull;
    delete compound;
}

void mm_physics_scene_object_convex_mesh::build_shape()
{
    delete compound;
    compound = new btCompoundShape();
    for (uint32_t i = 0; i < parts.parts.count; ++i)
    {
        const mm_array<mm_vec3>& vertices = parts.parts.at(i)->vertices;
        if (vertices.count == 0)
            continue;
        std::vector<mm_vec3_f64> points(vertices.count);
        for (uint32_t k = 0; k < vertices.count; ++k)
            math_vec3_f64_from_vec3(points[k], *vertices.at(k));
        // The hull keeps its own copy, so the points vector may end with this pass.
        auto* hull = new convex_hull(points.data(), uint32_t(points.size()), nullptr);
        hulls.push_back(hull);

        btVector3 min;
        btVector3 max;
        // Bullet's box includes the collision margin, so it is a little larger than the vertices
        // alone.
        hull->getAabb(btTransform::getIdentity(), min, max);
        mm_aabb_f64 box = {physics_vec3_f64(min), physics_vec3_f64(max)};
        if (i == 0)
        {
            bounds = box;
        }
        else
        {
            math_vec3_f64_min(bounds.min, bounds.min, box.min);
            math_vec3_f64_max(bounds.max, bounds.max, box.max);
        }
        // Part vertices already share the object's space, so no offset is needed.
        compound->addChildShape(btTransform::getIdentity(), hull);
    }
}
