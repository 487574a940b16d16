/*
 * Collects the faces that bound a region, voxel by voxel, then measures what they enclose.
 * add_face grows the box min..max as voxels appear and feeds both the per-voxel masks and the
 * mesh. scan_interior walks that box using the masks alone, so its results describe the faces
 * added so far and it has to run again after further ones.
 */
#include "game/vehicle/definitions/hull_geometry/voxel_face_set.h"

#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

#include <initializer_list>

namespace
{

constexpr uint64_t bits(std::initializer_list<uint32_t> kinds)
{
    uint64_t mask = 0;
    for (uint32_t k : kinds)
        mask |= uint64_t(1) << k;
    return mask;
}

// Faces looking up (+z) and down (-z): the whole face and its quarters; the slanted faces
// whose normal has a positive or a negative z component.
constexpr uint64_t top_faces = bits({4, 10, 16, 22, 28});
constexpr uint64_t bottom_faces = bits({5, 11, 17, 23, 29});
constexpr uint64_t up_slopes = bits({32, 36, 40, 41, 44, 45, 46, 47, 50, 51, 56, 57});
constexpr uint64_t down_slopes = bits({30, 34, 35, 38, 42, 43, 48, 49, 52, 53, 54, 55});

} // namespace

void voxel_face_set::add_face(int32_t x, int32_t y, int32_t z, uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return;
    mm_vec3_s32 p = {x, y, z};
    voxel_face_mask* mask = voxels.find(p);
    if (mask == nullptr)
    {
        if (!voxels.is_inside_root(p))
            return;
        // The first voxel restarts the box at its own position, so whatever min and max held
        // before has no effect.
        if (voxels.get_count() == 0)
            min = max = p;
        mask = new voxel_face_mask();
        mask->position = p;
        voxels.insert(mask, p);
        min = {x < min.x ? x : min.x, y < min.y ? y : min.y, z < min.z ? z : min.z};
        max = {x > max.x ? x : max.x, y > max.y ? y : max.y, z > max.z ? z : max.z};
    }
    mask->faces |= uint64_t(1) << kind;
    mask->merge_face(kind);
    // The mesh gets the face as passed in, even where merge_face has just turned a whole face into
    // quarters in the mask.
    mesh.append_face(x, y, z, kind);
}

void voxel_face_set::scan_interior(mm_octree<int32_t, 512>& marks, int32_t mark)
{
    volume = 0.0f;
    centre = {};
    full_voxels.clear();
    if (voxels.get_count() == 0)
        return;
    auto faces_at = [this](int32_t x, int32_t y, int32_t z) -> uint64_t {
        const voxel_face_mask* m = voxels.find({x, y, z});
        return m != nullptr ? m->faces : 0;
    };
    for (int32_t x = min.x; x <= max.x; ++x)
    {
        for (int32_t y = min.y; y <= max.y; ++y)
        {
            bool inside = false;
            // The faces below, at and above z, each looked up once as the column rises.
            uint64_t below = faces_at(x, y, min.z - 3);
            uint64_t here = faces_at(x, y, min.z - 2);
            // The walk goes one layer past max.z because a floor face in the top layer opens the
            // voxel above it.
            for (int32_t z = min.z - 2; z <= max.z + 1; ++z)
            {
                const uint64_t above = faces_at(x, y, z + 1);
                bool floor = (below & top_faces) != 0;
                bool lower = floor || inside;
                bool upper;
                if ((here & up_slopes) != 0)
                    upper = true;
                else if ((here & down_slopes) != 0)
                    upper = false;
                else
                    upper = lower;
                // A floor in z = 0 and a ceiling in z = 3 with nothing between them give d = 1 at
                // z = 1 and z = 2, so volume 3.125. An upward slope with no floor below gives 0.5
                // and still leaves the next voxel inside.
                float d = 0.5f * float(lower) + 0.5f * float(upper);
                if (d > 0.0f)
                {
                    volume += d * 0.015625f * 100.0f;
                    centre.x += float(x) * 0.25f * 0.015625f * d * 100.0f;
                    centre.y += float(y) * 0.25f * 0.015625f * d * 100.0f;
                    centre.z += float(z) * 0.25f * 0.015625f * d * 100.0f;
                    if (int32_t* record = marks.find({x, y, z}))
                        *record = mark;
                }
                if (d > 0.99f)
                    full_voxels.push_back({x, y, z});
                inside = (above & bottom_faces) != 0 ? false : upper;
                below = here;
                here = above;
            }
        }
    }
    // The factor 100 is in both sums and cancels here; without volume the centre stays zero and
    // nothing is divided by zero.
    if (volume > 0.0f)
        math_vec3_div_assign_scalar(centre, volume);
}
