/*
 * Works out the face, turn and shape of a mirrored surface. The face is mirrored first, since
 * mirrored_surface_turn reads the new one; mirror_surface_shape then adds to that turn without
 * wrapping it, so the caller has to reduce it to 0 to 3.
 */
#include "game/vehicle/definitions/surfaces/surface_mirror.h"

#include "game/vehicle/definitions/block_rotation.h"

namespace
{

// The longer wedge slopes (6, 21 to 26); 2: the pyramid slopes (7, 8, 27 to 66); 0:
// the flat shapes.
int32_t turn_class(int32_t shape)
{
    if (shape == 6 || (shape >= 21 && shape <= 26))
        return 1;
    if (shape == 7 || shape == 8 || (shape >= 27 && shape <= 66))
        return 2;
    return 0;
}

int32_t wrap_turn(int32_t t)
{
    // The second modulo handles negative remainders: -3 becomes -3 + 4 = 1.
    return ((t % 4) + 4) % 4;
}

} // namespace

int32_t mirror_face_index(int32_t face, const mm_vec3_s32& signs)
{
    mm_vec3_s32 d = voxel_direction_from_index(uint32_t(face));
    d = {d.x * signs.x, d.y * signs.y, d.z * signs.z};
    return int32_t(voxel_index_from_direction(d));
}

int32_t mirrored_surface_turn(int32_t rotation, int32_t face, int32_t shape, int32_t sx, int32_t sy, int32_t sz)
{
    (void)sz;
    const int32_t r = rotation >= 1 && rotation <= 3 ? rotation : 0;
    // The base turn by class, for mirrors that flip the surface one way or the other.
    static constexpr int32_t flip_a[3] = {3, 0, 1};
    static constexpr int32_t flip_b[3] = {1, 2, 3};
    const int32_t c = turn_class(shape);
    int32_t k;
    // One axis decides, x before y; a z mirror, or no mirror at all, falls through to flip_b.
    if (sx == -1)
        k = flip_a[c];
    else if (sy == -1)
        k = face >= 0 && face <= 3 ? flip_a[c] : flip_b[c];
    else
        k = flip_b[c];
    // The old turn is subtracted because a reflection reverses its sense: class 0 with sx = -1 and
    // turn 2 gives 3 - 2 = 1.
    return wrap_turn(k - r);
}

void mirror_surface_shape(int32_t& shape, int32_t& turn)
{
    const int32_t s = shape;
    if (s >= 9 && s <= 12)
    {
        shape = s <= 10 ? s + 2 : s - 2;
        turn += 1;
    }
    else if (s >= 13 && s <= 20)
    {
        shape = s <= 16 ? s + 4 : s - 4;
        turn += 1;
    }
    else if (s == 33 || s == 34 || (s >= 43 && s <= 46) || s == 53 || s == 54 || (s >= 63 && s <= 66))
    {
        turn += 2;
    }
    else if ((s >= 35 && s <= 42) || (s >= 55 && s <= 62))
    {
        // 35..38 <-> 39..42 and 55..58 <-> 59..62.
        const int32_t base = s >= 55 ? 55 : 35;
        // Kind 36 lies 1 past its base and becomes 40; 40 lies 5 past it and goes back to 36.
        shape = s - base < 4 ? s + 4 : s - 4;
        turn += 3;
    }
}
