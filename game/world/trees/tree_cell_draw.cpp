/*
 * Maintains the instance buffers of the tree cells near the camera and chooses levels of detail by
 * distance. Marking a cell restarts its countdown and, if it is not yet listed, creates and fills
 * its two buffers. The update then counts every listed cell down, drops those that ran out and
 * refills the dirty ones that remain. A cell's buffers, its in_visible_list flag and its place in
 * visible_cells have to change together.
 */
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/trees/tree_cell.h"

#include <cmath>
#include <cstring>

void tree_cell::rebuild_instances(c_resource_manager_deferred& resources)
{
    if (instance_lists[0].dirty == 0 && instance_lists[1].dirty == 0)
        return;
    // The first pass sizes both byte buffers exactly, so its tests on the state must match those
    // of the second pass, or the copies below would run past the end.
    uint32_t counts[2] = {0, 0};
    for (uint32_t i = 0; i < trees.size() && i < states.size(); ++i)
    {
        uint16_t state = states.get(i);
        if ((state & tree_state::fallen) == 0)
            ++counts[(state & tree_state::burnt) != 0 ? 1 : 0];
    }
    mm_byte_buffer records[2];
    for (uint32_t list = 0; list < 2; ++list)
        records[list].resize(counts[list] * tree_instance_list::record_bytes);
    uint32_t filled[2] = {0, 0};
    for (uint32_t i = 0; i < trees.size() && i < states.size(); ++i)
    {
        uint16_t state = states.get(i);
        if ((state & tree_state::fallen) != 0)
            continue;
        uint32_t list = (state & tree_state::burnt) != 0 ? 1 : 0;
        const tree_instance& tree = trees.get(i);
        mm_mat4 record = c_tree_manager::orientation(i);
        for (uint32_t e = 0; e < 12; ++e)
            record.m[e] *= tree.scale;
        // The scaling loop also covered the fourth element of each axis; these are reset so that
        // the record stays a plain affine matrix.
        record.m[3] = record.m[7] = record.m[11] = 0.0f;
        record.m[12] = tree.x;
        record.m[13] = tree.y;
        record.m[14] = tree.z;
        record.m[15] = 1.0f;
        std::memcpy(records[list].data + filled[list]++ * tree_instance_list::record_bytes, record.m,
                    tree_instance_list::record_bytes);
    }
    for (uint32_t list = 0; list < 2; ++list)
    {
        instance_lists[list].count = counts[list];
        if (counts[list] > 0)
            resources.update_object_instance_buffer_subdata(instance_lists[list].buffer, records[list]);
        instance_lists[list].dirty = 0;
    }
}

void tree_cell::release_instance_buffers()
{
    for (tree_instance_list& list : instance_lists)
    {
        if (list.buffer.manager != nullptr && !list.buffer.empty())
            list.buffer.manager->destroy_object(list.buffer);
        list.buffer = c_resource_handle{};
        list.count = 0;
    }
}

void c_tree_manager::mark_visible(c_resource_manager_deferred& resources, const mm_vec3_f64& camera,
                                  float view_distance)
{
    double r = 0.2 * double(view_distance);
    mm_queue<tree_cell*> marked;
    collect_cells(marked, {camera.x - r, camera.y, camera.z - r}, {camera.x + r, camera.y, camera.z + r});
    for (tree_cell* cell : marked)
    {
        // The countdown restarts before the list check, so a cell already listed stays alive
        // without getting new buffers.
        cell->visible_countdown = visible_updates;
        if (cell->in_visible_list != 0)
            continue;
        for (tree_instance_list& list : cell->instance_lists)
            resources.create_object_instance_buffer(cell->trees.size(), list.buffer);
        cell->mark_lists_dirty();
        cell->rebuild_instances(resources);
        visible_cells.push_back(cell);
        cell->in_visible_list = 1;
    }
}

void c_tree_manager::update_visible_cells(c_resource_manager_deferred* resources)
{
    // Walking from the back keeps erase(v) from making the loop skip a cell it has yet to visit.
    for (uint32_t v = visible_cells.size(); v-- > 0;)
    {
        tree_cell* cell = visible_cells.get(v);
        if (--cell->visible_countdown > 0)
            continue;
        cell->release_instance_buffers();
        cell->in_visible_list = 0;
        visible_cells.erase(v);
    }
    // Without a resource manager cells still expire above, but dirty lists stay dirty until a
    // later call can refill them.
    if (resources == nullptr)
        return;
    for (tree_cell* cell : visible_cells)
        cell->rebuild_instances(*resources);
}

uint32_t c_tree_manager::select_lod(const mm_vec3_f64& camera, const mm_vec3_f64& position) const
{
    double d = math_vec3_f64_distance(camera, position);
    if (d < lod_distances[0])
        return 0;
    // Limits belong to the coarser side: a distance equal to lod_distances[0] gives 1 when the
    // second limit is larger.
    return d < lod_distances[1] ? 1 : 2;
}
