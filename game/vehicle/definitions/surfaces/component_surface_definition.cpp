#include "game/vehicle/definitions/surfaces/component_surface_definition.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/definitions/surfaces/surface_mirror.h"
#include "game/vehicle/definitions/surfaces/surface_shape_table.h"

namespace
{

bool is_flat(int32_t kind)
{
    return (kind >= 0 && kind <= 5) || (kind >= 9 && kind <= 20);
}

bool is_slanted(int32_t kind)
{
    return (kind >= 6 && kind <= 8) || (kind >= 21 && kind <= 66);
}

// The slant of a slanted kind in the canonical cell, as small integers.
mm_vec3_s32 slant_direction(int32_t kind)
{
    if (kind == 6)
        return {0, 1, 1};
    if (kind <= 8)
        return {-1, 1, 1};
    if (kind <= 22)
        return {0, 1, 2};
    if (kind <= 26)
        return {0, 1, 4};
    // From 27 on the slants come in two runs of the same order: 27 to 46 and 47 to 66.
    const int32_t k = kind >= 47 ? kind - 20 : kind;
    if (k <= 28)
        return {-2, 1, 2};
    if (k <= 32)
        return {-4, 1, 4};
    if (k <= 34)
        return {-1, 2, -1};
    if (k <= 38)
        return {-2, 4, -1};
    if (k <= 42)
        return {2, 4, -1};
    return {-1, 4, -1};
}

// Edge steps of every kind by letter: X +x, x -x, Y +y, y -y, Z +z, z -z, a (0, -1, 1),
// b (0, 1, -1). These follow the kinds' outlines, except for 53, 54, 63 and 66, whose lists
// differ on purpose: do not rebuild them from the outlines.
const char* const edge_steps[surface_shape_count] = {
    "",     "XxzZ", "XxzZ", "XxzZ", "XxzZ", "XxzZ", "Xxab", "Xyz",  "xYZ",  "Xxz",  // 0 to 9
    "xz",   "Xxz",  "Xz",   "Xxz",  "Xxz",  "Xxz",  "xz",   "Xxz",  "Xxz",  "Xxz",  // 10 to 19
    "Xz",   "XxaY", "Xxyb", "XxaY", "XxyY", "XxyY", "Xxyb", "XyYz", "Xyz",  "XyYz", // 20 to 29
    "XyYz", "XyYz", "Xyz",  "XxzZ", "XyZ",  "XxzZ", "XxzZ", "XyzZ", "XyZ",  "XxzZ", // 30 to 39
    "XxzZ", "xyzZ", "xyZ",  "XxzZ", "XxzZ", "XxzZ", "XyZ",  "xYZ",  "xyYZ", "xYZ",  // 40 to 49
    "xyYZ", "xyYZ", "xyYZ", "xYz",  "xYzZ", "XxzZ", "XxzZ", "xYZz", "xYz",  "XxzZ", // 50 to 59
    "XxzZ", "XYZz", "XYz",  "xYz",  "XxzZ", "XxzZ", "xYzZ",                         // 60 to 66
};

mm_vec3_s32 edge_step(char letter)
{
    switch (letter)
    {
    case 'X':
        return {1, 0, 0};
    case 'x':
        return {-1, 0, 0};
    case 'Y':
        return {0, 1, 0};
    case 'y':
        return {0, -1, 0};
    case 'Z':
        return {0, 0, 1};
    case 'z':
        return {0, 0, -1};
    case 'a':
        return {0, -1, 1};
    default:
        return {0, 1, -1};
    }
}

} // namespace

component_surface_definition::component_surface_definition(const mm_vec3_s32& voxel, int32_t face, int32_t turn,
                                                           int32_t kind)
    : position(voxel), orientation(face), rotation(turn),
      rotation_matrix(block_rotation_matrix_from_face_and_turn(uint32_t(face), uint32_t(turn))), shape(kind)
{
}

void component_surface_definition::serialise(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_vec3_s32(node, "position", position, mm_vec3_s32{});
    archive.serialise_int(node, "orientation", orientation, 0);
    archive.serialise_enum(node, "rotation", rotation, 0);
    archive.serialise_enum(node, "shape", shape, 0);
    archive.serialise_enum(node, "trans_type", trans_type, 0);
    if (!archive.writing)
        rotation_matrix = block_rotation_matrix_from_face_and_turn(uint32_t(orientation), uint32_t(rotation));
}

void component_surface_definition::build_geometry(bool double_sided)
{
    // p ↦ p · R + t as a column-major matrix: the rows of R fill its first three columns.
    mm_mat4 placement;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            placement.m[4 * row + column] = float(rotation_matrix.m[3 * row + column]);
    placement.m[12] = float(position.x) * 0.25f;
    placement.m[13] = float(position.y) * 0.25f;
    placement.m[14] = float(position.z) * 0.25f;

    // Values outside the table become kinds above 66, which have no geometry.
    triangles.build_shape(uint32_t(shape), uint32_t(trans_type), placement, double_sided);
    triangles_outlined.build_shape_outlined(uint32_t(shape), uint32_t(trans_type), placement, double_sided);
}

bool component_surface_definition::is_connecting() const
{
    return is_flat(shape) || shape == 67;
}

mm_vec3_s32 component_surface_definition::get_normal() const
{
    if (is_flat(shape))
        return voxel_direction_from_index(uint32_t(orientation));
    if (is_slanted(shape))
        return math_mat3_s32_mul_vec3_s32(rotation_matrix, slant_direction(shape));
    return {0, 1, 0};
}

mm_vec3 component_surface_definition::get_normal_f32() const
{
    if (is_flat(shape))
    {
        const mm_vec3_s32 d = voxel_direction_from_index(uint32_t(orientation));
        return {float(d.x), float(d.y), float(d.z)};
    }
    if (!is_slanted(shape))
        return {0.0f, 1.0f, 0.0f};
    // Kinds 6 to 8 use these short decimals rather than exact unit vectors; the table kinds
    // the normals their polygons are drawn with.
    mm_vec3 n;
    if (shape == 6)
        n = {0.0f, 0.7071f, 0.7071f};
    else if (shape <= 8)
        n = {-0.57735f, 0.57735f, 0.57735f};
    else
        n = surface_shape_table()[uint32_t(shape)].normal;
    return math_mat3_mul_vec3(math_mat3_from_mat3_s32(rotation_matrix), n);
}

uint32_t component_surface_definition::get_edge_steps(mm_vec3_s32 (&steps)[4]) const
{
    if (shape < 0 || shape >= int32_t(surface_shape_count))
        return 0;
    uint32_t count = 0;
    for (const char* letter = edge_steps[shape]; *letter != 0; ++letter)
        steps[count++] = math_mat3_s32_mul_vec3_s32(rotation_matrix, edge_step(*letter));
    return count;
}

bool component_surfaces_can_connect(const component_surface_definition* a, const component_surface_definition* b)
{
    return a != nullptr && b != nullptr && !is_slanted(a->shape) && !is_slanted(b->shape);
}

void component_surface_definition::mirror(const mm_vec3_s32& signs)
{
    position = {position.x * signs.x, position.y * signs.y, position.z * signs.z};
    orientation = mirror_face_index(orientation, signs);
    int32_t turn = mirrored_surface_turn(rotation, orientation, shape, signs.x, signs.y, signs.z);
    mirror_surface_shape(shape, turn);
    // A negative remainder counts as no turn.
    const int32_t r = turn % 4;
    rotation = r >= 1 && r <= 3 ? r : 0;
    rotation_matrix = block_rotation_matrix_from_face_and_turn(uint32_t(orientation), uint32_t(rotation));
}
