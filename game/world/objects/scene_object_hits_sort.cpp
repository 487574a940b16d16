/*
 * Sorts hits by how far their objects appear from the cursor on screen. Each hit is paired with a
 * key, the pairs are sorted, and the hits are copied back into the queue.
 */
#include "game/world/objects/scene_object_hits_sort.h"

#include "engine/templates/mm_draw_list_sort.h"

#include <vector>

namespace
{
struct scene_object_keyed_hit
{
    float key = 0.0f;
    scene_object_hit hit;
};
} // namespace

void scene_object_hits_sort_by_cursor(mm_queue<scene_object_hit>& hits, const mm_camera_perspective& camera,
                                      float cursor_x, float cursor_y)
{
    // Also keeps the last index below from wrapping when the queue is empty.
    if (hits.size() < 2)
        return;
    // Keys once per hit: the sort asks for them many times.
    std::vector<scene_object_keyed_hit> keyed(hits.size());
    for (uint32_t i = 0; i < hits.size(); ++i)
    {
        scene_object_keyed_hit& k = keyed[i];
        k.hit = hits.get(i);
        const mm_vec2 screen = camera.project_point(k.hit.object->get_position());
        const float dx = screen.x - cursor_x;
        // The cursor's y has the opposite sign to the projected y: cursor_y -200 matches screen y
        // 200.
        const float dy = screen.y - (-cursor_y);
        // The squared distance orders the same as the distance, without a square root.
        k.key = dx * dx + dy * dy;
    }
    draw_list_sort_items(keyed, 0, uint32_t(keyed.size() - 1),
                         [](const scene_object_keyed_hit& k) { return k.key; });
    for (uint32_t i = 0; i < hits.size(); ++i)
        hits.get(i) = keyed[i].hit;
}
