#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/physics/mm_physics_triangle_mesh_shape.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// The shapes built from each physics mesh file, one per part, so that every static object
// read from the same file (a tile streamed in again, or another tile using it) shares them
// instead of building the trees again. They stay after their last user, until `clear`.
// Loading workers and the logic thread may ask at once: one lock guards the list, held while
// a file's parts are built (side by side), so that a second asker of the file takes the
// first's shapes.
class mm_physics_triangle_mesh_shapes
{
public:
    using shape_list = std::vector<std::shared_ptr<mm_physics_triangle_mesh_shape>>;

    mm_physics_triangle_mesh_shapes();

    // The shapes of the file's parts (`parts`, its contents as just read), built from them
    // on the file's first use. Contents other than those the shapes were built from (a file
    // written anew) replace them.
    shape_list find_or_build(const mm_string& file_name, const mm_physics_mesh_data& parts);
    // Forgets every shape; those still used live on with their users.
    void clear();
    // Files whose shapes are kept.
    uint32_t file_count();

    // The most threads that build one file's parts side by side (one a core by default).
    uint32_t build_threads;

private:
    struct entry
    {
        // The vertices the shapes were built from, part after part.
        std::vector<std::vector<mm_vec3>> vertices;
        shape_list shapes;
    };

    std::mutex m_lock;
    std::unordered_map<std::string, entry> m_files;
};
