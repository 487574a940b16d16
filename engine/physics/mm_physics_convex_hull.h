#pragma once

// Includes the physics library's headers: for the physics sources (and tests) only.

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/templates/mm_queue.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cstdint>

// A hull that also knows its drawn edges and its face triangles (point indices).
class mm_physics_scene_object_convex_mesh::convex_hull : public btConvexHullShape
{
public:
    // Without planes the points pair up as edges (0, 1), (2, 3), ...; with face planes
    // ({distance, normal}, a point p on the face has normal · p = distance) each face's
    // points are ordered around it, its boundary becomes edges (each once over all faces)
    // and its fan becomes triangles.
    convex_hull(const mm_vec3_f64* points, uint32_t count, const mm_queue<mm_plane>* planes);

    int getNumEdges() const override;
    // The stored points of edge i, without the shape's scaling.
    void getEdge(int i, btVector3& a, btVector3& b) const override;

    // Consecutive pairs are edges, consecutive triples triangles.
    mm_queue<uint32_t> edges;
    mm_queue<uint32_t> triangles;
};
