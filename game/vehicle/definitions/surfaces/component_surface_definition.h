#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

// One piece of a component's skin: a surface shape kind drawn in the canonical cell (on its
// +y face), carried onto one face of one voxel of the component by its face and turn. The
// vehicle code finds where components touch through these; the definition drawing draws
// their triangles.
//
// A record made with `new` may be held by several owning lists at once (the definition
// library keeps one record per distinct surface for all its definitions): `delete` gives up
// one hold and destroys the record with the last. A record held more than once is read-only;
// component_surfaces_make_private gives a list its own copies before anything changes them.
class component_surface_definition
{
public:
    // The component voxel that holds the surface.
    mm_vec3_s32 position{};
    // The voxel face the surface lies on: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z.
    int32_t orientation = 0;
    // Quarter turns (0 to 3) about the face normal.
    int32_t rotation = 0;
    // Carries the canonical cell onto the voxel (block_rotation_matrix_from_face_and_turn);
    // derived, never stored.
    mm_mat3_s32 rotation_matrix;
    // e_surface_shape, as read: values outside 0..66 are kept and answered below.
    int32_t shape = 0;
    // Transmission: 0 none, 1 torque, 2 water, 3 electric.
    int32_t trans_type = 0;
    // Plain and outlined geometry in the component's frame, derived by build_geometry.
    c_triangle_buffer triangles;
    c_triangle_buffer triangles_outlined;

    component_surface_definition() = default;
    // How vehicle bodies make their own surfaces: transmission 0, matrix derived.
    component_surface_definition(const mm_vec3_s32& voxel, int32_t face, int32_t turn, int32_t kind);

    // One more hold on a record made with `new`, for another list to own; returns it.
    component_surface_definition* share();
    // Whether more than one list holds the record.
    bool is_shared() const { return m_holds.count.load(std::memory_order_acquire) > 1; }
    // Paired with the releasing delete below (out of line, so that the compiler pairs them).
    static void* operator new(std::size_t size);
    // Used only when a constructor throws inside `new`.
    static void operator delete(void* block);
    // `delete` releases one hold; the last destroys and frees the record.
    static void operator delete(component_surface_definition* record, std::destroying_delete_t);

    // "position", "orientation", "rotation", "shape", "trans_type", each left out at 0 except
    // the position element; reading derives the matrix.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);

    // Reflects the surface by a sign vector (-1 on a mirrored axis): its voxel and face,
    // a shape that is not symmetric exchanged for its mirror image, the turn corrected and
    // the matrix rebuilt. The geometry buffers are left as they were.
    void mirror(const mm_vec3_s32& signs);

    // Both buffers, placed by the matrix and the voxel (a quarter metre per cell). A kind
    // without geometry leaves them empty.
    void build_geometry(bool double_sided);

    // Whether other components may join here: the flat kinds 0 to 5 and 9 to 20, and 67.
    bool is_connecting() const;
    // The outward direction as small integers (not unit length): the face direction for the
    // flat kinds, the kind's slant carried by the matrix for the slanted ones, and (0, 1, 0)
    // for a value outside 0..66.
    mm_vec3_s32 get_normal() const;
    // The same direction as a unit normal.
    mm_vec3 get_normal_f32() const;
    // The steps from the surface's cell to the cells its edges border, carried by the
    // matrix; returns how many of the four are meaningful (0 for kind 0 and values outside
    // 1..66).
    uint32_t get_edge_steps(mm_vec3_s32 (&steps)[4]) const;

private:
    // A copy is a new record with one hold; assignment keeps the target's holds.
    struct holds
    {
        std::atomic<uint32_t> count{1};
        holds() = default;
        holds(const holds&) noexcept {}
        holds& operator=(const holds&) noexcept { return *this; }
    };
    holds m_holds;
};

// Whether two surfaces may join when bodies merge: both present and neither of a slanted
// kind (6 to 8, 21 to 66).
bool component_surfaces_can_connect(const component_surface_definition* a, const component_surface_definition* b);

// Replaces every record of the list that other lists hold too with a copy of its own.
void component_surfaces_make_private(mm_queue_owned<component_surface_definition>& list);
