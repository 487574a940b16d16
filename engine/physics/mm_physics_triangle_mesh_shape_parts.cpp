#include "engine/physics/mm_physics_triangle_mesh_shape.h"

#include "engine/templates/mm_task_threads.h"

#include <algorithm>
#include <atomic>

namespace
{

using shape_list = std::vector<std::shared_ptr<mm_physics_triangle_mesh_shape>>;

// Takes the next part nobody has taken until none is left, so that a thread done with a
// small part goes on to another instead of waiting for the largest.
void build_taken_parts(const mm_physics_mesh_data& parts, std::atomic<uint32_t>& next, shape_list& built)
{
    for (uint32_t i = next.fetch_add(1); i < parts.parts.count; i = next.fetch_add(1))
        built[i] = mm_physics_triangle_mesh_shape::build(parts.parts.at(i));
}

struct part_builder : mm_thread_task
{
    part_builder(const mm_physics_mesh_data& parts, std::atomic<uint32_t>& next, shape_list& built)
        : parts(parts), next(next), built(built)
    {
    }

    void execute() override { build_taken_parts(parts, next, built); }

    const mm_physics_mesh_data& parts;
    std::atomic<uint32_t>& next;
    shape_list& built;
};

} // namespace

shape_list mm_physics_triangle_mesh_shape::build_parts(const mm_physics_mesh_data& parts, uint32_t max_threads)
{
    const uint32_t count = parts.parts.count;
    shape_list built(count);
    std::atomic<uint32_t> next{0};
    const uint32_t helpers = count > 1 && max_threads > 1 ? std::min(count, max_threads) - 1 : 0;
    // The builders outlive the threads, which are joined first.
    std::vector<std::unique_ptr<part_builder>> builders;
    {
        mm_task_threads threads(helpers);
        for (uint32_t i = 0; i < helpers; ++i)
        {
            builders.push_back(std::make_unique<part_builder>(parts, next, built));
            // A thread that cannot be had leaves its share to the others.
            if (!threads.start(builders.back().get()))
                break;
        }
        build_taken_parts(parts, next, built);
    }
    return built;
}
