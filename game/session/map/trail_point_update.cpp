/*
 * Brings a trail point's current position up to date from its local position, which is kept in the
 * frame of a vehicle body or a ladder, or directly in world coordinates. The point's kind and its
 * vehicle id choose the frame. When that frame cannot be found, the current position keeps its
 * last value.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/session/characters/tile_ladder_lookup.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/characters/follow_waypoint.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The point on its vehicle body; unchanged while the body is not here.
void trail_point_on_body(c_scene& world, follow_waypoint& point)
{
    mm_mat4_f64 body;
    if (world.vehicles.get_body_transform(point.vehicle_id, point.body_index, body))
        point.current_position = math_mat4_f64_transform_point(body, point.local_position);
}

} // namespace

void c_game_state_logic::trail_point_update(follow_waypoint& point, int32_t tile_x, int32_t tile_z)
{
    c_scene& world = *scene;
    switch (point.kind)
    {
    case follow_waypoint::kind_ground:
        point.current_position = point.local_position;
        return;
    case follow_waypoint::kind_vehicle:
        // A point of this kind with vehicle id 0 has no frame to follow, so it stays where it was.
        if (point.vehicle_id != 0)
            trail_point_on_body(world, point);
        return;
    case follow_waypoint::kind_ladder_attach:
    case follow_waypoint::kind_ladder_exit:
        // A nonzero vehicle id means a ladder on a vehicle body; only with id 0 is the ladder
        // searched for among the tiles.
        if (point.vehicle_id != 0)
            trail_point_on_body(world, point);
        else if (c_scene_object_ladder* ladder =
                     find_tile_ladder(world, point.world_position, tile_x, tile_z, point.scene_ladder_id))
        {
            // The point was taken in the frame of the ladder's climbable record.
            const c_ladder_record* record = ladder->ladder_record;
            const mm_mat4_f64 frame = record->owner != nullptr ? record->owner->get_transform() : ladder->transform;
            point.current_position = math_mat4_f64_transform_point(frame, point.local_position);
        }
        return;
    case follow_waypoint::kind_interaction:
    case follow_waypoint::kind_vehicle_interaction:
        // Without a vehicle the local position is already a world position and is copied as it is,
        // as for the ground kind.
        if (point.vehicle_id != 0)
            trail_point_on_body(world, point);
        else
            point.current_position = point.local_position;
        return;
    default:
        return;
    }
}
