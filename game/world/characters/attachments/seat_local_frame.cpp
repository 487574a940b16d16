/*
 * Builds the frame a seat's occupant is placed in from the definition's offset, up and front,
 * mirrored for a hanging seat with a swinging body, and derives the side from the other two.
 */
#include "game/world/characters/attachments/seat_local_frame.h"

#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{
// Bits 1, 2 and 4 negate x, y and z: flags 5 turn (1, 2, 3) into (-1, 2, -3).
mm_vec3 mirrored(mm_vec3 v, uint8_t flags)
{
    if ((flags & 1) != 0)
        v.x = -v.x;
    if ((flags & 2) != 0)
        v.y = -v.y;
    if ((flags & 4) != 0)
        v.z = -v.z;
    return v;
}
}

seat_local_frame seat_get_local_frame(const c_scene_vehicle_component_seat& seat)
{
    seat_local_frame frame;
    const component_definition* definition = seat.definition;
    if (definition == nullptr)
        return frame;
    frame.position = definition->seat_offset;
    frame.up = definition->seat_up;
    frame.front = definition->seat_front;
    if (seat.is_hanging() && seat.hanging_body != nullptr)
    {
        frame.position = mirrored(frame.position, definition->mirror_flags);
        frame.up = mirrored(frame.up, definition->mirror_flags);
        frame.front = mirrored(frame.front, definition->mirror_flags);
    }
    const mm_vec3& u = frame.up;
    const mm_vec3& f = frame.front;
    // Side is up × front, taken after mirroring so the frame stays right-handed; up (0, 1, 0) and
    // front (0, 0, 1) give (1, 0, 0).
    frame.side = {u.y * f.z - u.z * f.y, u.z * f.x - u.x * f.z, u.x * f.y - u.y * f.x};
    return frame;
}
