/*
 * Carries a body's pose in one of two sizes, chosen by a leading mode byte.
 */
#include "engine/net/records/body_motion_element.h"

#include "engine/foundation/math/mm_vec.h"

void body_motion_element::serialise(mm_stream& stream)
{
    stream.serialise(mode);
    // An unknown mode ends the element after its one byte, and rotation and position keep their
    // earlier values.
    if (mode != mode_full && mode != mode_compact)
        return;
    stream.serialise(rotation);
    if (mode == mode_full)
    {
        stream.serialise(position);
        return;
    }
    mm_vec3 narrow = {float(position.x), float(position.y), float(position.z)};
    // When reading, clears the value taken from the old position, so a cut stream cannot bring it
    // back.
    if (!stream.writing)
        narrow = {};
    stream.serialise(narrow);
    if (!stream.writing)
        position = {double(narrow.x), double(narrow.y), double(narrow.z)};
}
