/*
 * Looks up a file's shapes by name and compares the vertices just read with the copy kept from the
 * last build. A match hands back the kept shapes; a difference rebuilds them and records the new
 * vertices. All methods that touch the map take the same lock.
 */
#include "engine/physics/mm_physics_triangle_mesh_shapes.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace
{

bool same_vertices(const std::vector<mm_vec3>& kept, const mm_physics_mesh_part& part)
{
    return kept.size() == part.vertices.count &&
           (kept.empty() || std::memcmp(kept.data(), part.vertices.data, kept.size() * sizeof(mm_vec3)) == 0);
}

} // namespace

mm_physics_triangle_mesh_shapes::mm_physics_triangle_mesh_shapes()
    : build_threads(std::max(1u, std::thread::hardware_concurrency()))
{
}

mm_physics_triangle_mesh_shapes::shape_list mm_physics_triangle_mesh_shapes::find_or_build(
    const mm_string& file_name, const mm_physics_mesh_data& parts)
{
    // Built under the lock: a second asker of the same file waits for the first's shapes.
    std::lock_guard<std::mutex> lock(m_lock);
    // A name not seen before gets an empty entry, which differs from any file with parts and so
    // leads to a build.
    entry& kept = m_files[std::string(file_name.c_str())];
    bool same = kept.vertices.size() == parts.parts.count;
    for (uint32_t i = 0; same && i < parts.parts.count; ++i)
        same = same_vertices(kept.vertices[i], *parts.parts.at(i));
    // A file with no parts matches an empty entry and returns an empty list.
    if (same)
        return kept.shapes;
    // Emptied first, so that a build that fails part way leaves nothing that looks whole.
    kept.vertices.clear();
    kept.shapes.clear();
    kept.shapes = mm_physics_triangle_mesh_shape::build_parts(parts, build_threads);
    for (uint32_t i = 0; i < parts.parts.count; ++i)
    {
        const mm_physics_mesh_part& part = *parts.parts.at(i);
        kept.vertices.emplace_back(part.vertices.data, part.vertices.data + part.vertices.count);
    }
    // The caller gets its own list of shared pointers, so a later rebuild or clear cannot free
    // shapes it still holds.
    return kept.shapes;
}

void mm_physics_triangle_mesh_shapes::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_files.clear();
}

uint32_t mm_physics_triangle_mesh_shapes::file_count()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return uint32_t(m_files.size());
}
