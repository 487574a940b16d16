#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
constexpr float pick_length = 1000.0f;
// The pick starts this far out from the camera.
constexpr float pick_start = 0.25f;
constexpr uint8_t editor_marked_voxels = 1;
} // namespace

bool c_game_state_vehicle_editor::vehicle_editor_pick_ray(const mm_platform& platform, mm_ray& ray,
                                                          float& length)
{
    // The pointer of the event being handled (the last motion's, in the frame update).
    const mm_vec2 cursor{mouse_x, mouse_y};
    const float aspect = platform.aspect > 0.0f ? platform.aspect : 1.0f;
    camera.screen_to_ray(cursor, ray, aspect);
    length = pick_length;
    if (is_section_plane_active() && !clip_ray_to_section_plane(ray, length))
        return false;
    if (length <= pick_start)
        return false;
    ray.origin = {ray.origin.x + double(ray.direction.x) * pick_start,
                  ray.origin.y + double(ray.direction.y) * pick_start,
                  ray.origin.z + double(ray.direction.z) * pick_start};
    length -= pick_start;
    return true;
}

bool c_game_state_vehicle_editor::vehicle_editor_pick_hits(const mm_ray& ray, float length,
                                                           mm_queue<vehicle_raycast_hit>& hits) const
{
    hits.clear();
    if (vehicle == nullptr)
        return false;
    const mm_segment_f64 segment{ray.origin,
                                 {ray.origin.x + double(ray.direction.x) * length,
                                  ray.origin.y + double(ray.direction.y) * length,
                                  ray.origin.z + double(ray.direction.z) * length}};
    // The voxels marked clickable in the editor too: a wheel's, which nothing in the world
    // stands on.
    return vehicle->raycast(segment, hits, editor_marked_voxels) && !hits.empty();
}
