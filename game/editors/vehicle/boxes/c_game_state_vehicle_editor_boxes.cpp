/*
 * Works out which pieces fill the box dragged out for placing, and which components an erase box
 * covers. Ordinary blocks tile the box from its low corner. Wedges and pyramids instead step both
 * ways from the voxel where the drag began, with a counterpart shape filling the gaps between
 * steps. The results are only appended to the placement and erase lists; the vehicle is read but
 * not changed, and neither list is emptied here.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cstdlib>

namespace
{

enum class box_shape
{
    ordinary,
    wedge,
    upright_pyramid,
    inverted_pyramid,
};

// Decides how a piece fills the box; a block type not listed here is tiled like an ordinary block.
box_shape box_shape_of(int32_t block_type)
{
    switch (block_type)
    {
    case 1:
    case 4:
    case 7:
        return box_shape::wedge;
    case 2:
    case 5:
    case 8:
    case 10:
    case 11:
    case 12:
        return box_shape::upright_pyramid;
    case 3:
    case 6:
    case 9:
    case 13:
    case 14:
    case 15:
        return box_shape::inverted_pyramid;
    default:
        return box_shape::ordinary;
    }
}

// The counterpart's file name by "block_type"; null for a shape without one.
const char* inverse_shape_name(int32_t block_type)
{
    // The names run in pairs that lead to each other: 2 and 3, 5 and 6, 8 and 9, 10 and 13, 11 and
    // 14, 12 and 15. Wedges have no entry, as their gaps are filled by a mirrored variant of the
    // same wedge.
    switch (block_type)
    {
    case 2:
        return "04_invpyramid";
    case 3:
        return "03_pyramid";
    case 5:
        return "07_invpyramid_2";
    case 6:
        return "06_pyramid_2";
    case 8:
        return "10_invpyramid_4";
    case 9:
        return "09_pyramid_4";
    case 10:
        return "14_invpyramid_2x2";
    case 11:
        return "15_invpyramid_2x4";
    case 12:
        return "16_invpyramid_4x4";
    case 13:
        return "11_pyramid_2x2";
    case 14:
        return "12_pyramid_2x4";
    case 15:
        return "13_pyramid_4x4";
    default:
        return nullptr;
    }
}

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_s32 sub(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3_s32 neg(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}

bool is_zero(const mm_vec3_s32& a)
{
    return a.x == 0 && a.y == 0 && a.z == 0;
}

// The variant of the same block type with those mirror bits; null when the table lacks it.
const component_definition* mirror_variant_of(const component_definition& definition, uint32_t bits)
{
    // The mask keeps the index within the eight combinations of three mirror bits.
    return definition.variants[bits & 7u];
}

// The box over front voxels, and the walk of wedges and pyramids along one of its diagonals.
struct placement_box
{
    mm_vec3_s32 lo;
    mm_vec3_s32 hi;

    // The corners may come in any order: (3, 0, 5) and (1, 2, 5) give lo (1, 0, 5) and hi (3, 2,
    // 5). Both corners belong to the box.
    placement_box(const mm_vec3_s32& a, const mm_vec3_s32& b)
        : lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
          hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}
    {
    }

    bool contains(const mm_vec3_s32& p) const
    {
        return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
    }
};

// Zero on each axis on which the two corners agree, so a flat box walks only within it.
mm_vec3_s32 masked_by_box(mm_vec3_s32 v, const mm_vec3_s32& start, const mm_vec3_s32& end)
{
    // With corners (0, 0, 0) and (4, 0, 4), the vector (1, 1, 1) becomes (1, 0, 1).
    if (start.x == end.x)
        v.x = 0;
    if (start.y == end.y)
        v.y = 0;
    if (start.z == end.z)
        v.z = 0;
    return v;
}

} // namespace

// Gives the definition itself when its shape has no counterpart, and null when the library lacks
// the named one, so the caller has to check.
const component_definition* c_game_state_vehicle_editor::inverse_shape_definition(
    const component_definition& definition) const
{
    const char* name = inverse_shape_name(definition.block_type);
    if (name == nullptr)
        return &definition;
    return scene->components.find_by_name(mm_string(name));
}

// The factors mx, my and mz scale the box's extent for ordinary blocks only: 0 holds an axis at
// the low corner, 1 lets it run the full length, and a negative factor counts as 0. The design
// matters only for a microprocessor, whose size comes from it.
void c_game_state_vehicle_editor::vehicle_editor_fill_placement_box(const component_definition& definition,
                                                                    const microprocessor_definition* design,
                                                                    int32_t mx, int32_t my, int32_t mz)
{
    const mm_vec3_s32 start = drag_place_start.voxel_position;
    const mm_vec3_s32 end = drag_place_end.voxel_position;
    c_scene_vehicle_body* body = drag_place_start.body;
    const placement_box box(start, end);
    auto append = [&](const mm_vec3_s32& voxel, const component_definition* piece) {
        placement_list.push_back({{voxel, body}, piece});
    };
    // Rows of the effective rotation R = U·B are the images of the local axes; a local offset
    // v turns to v·R (block_rotation.h keeps rows so that this product computes it).
    const mm_mat3_s32 rotation = placement.placed_rotation();
    auto turned = [&](int32_t x, int32_t y, int32_t z) { return math_mat3_s32_mul_vec3_s32(rotation, {x, y, z}); };

    // Both bounds are inclusive, hence the added one: voxels 0 to 1 make a size of 2.
    int32_t sx = definition.voxel_max.x - definition.voxel_min.x + 1;
    int32_t sy = definition.voxel_max.y - definition.voxel_min.y + 1;
    int32_t sz = definition.voxel_max.z - definition.voxel_min.z + 1;
    const box_shape shape = box_shape_of(definition.block_type);

    if (shape == box_shape::ordinary)
    {
        if (design != nullptr && component_definition_is_microprocessor(definition))
        {
            // The unsigned width and length are capped before the cast so that they cannot turn
            // negative, and are raised to at least 1.
            sx = std::max<int32_t>(1, int32_t(std::min<uint32_t>(design->width, 0x7fffffffu)));
            sy = 1;
            sz = std::max<int32_t>(1, int32_t(std::min<uint32_t>(design->length, 0x7fffffffu)));
        }
        // Turning can swap the axes and flip their signs. A size of (2, 1, 4) after a quarter turn
        // about y has magnitudes (4, 1, 2), which become the steps.
        const mm_vec3_s32 size = turned(sx, sy, sz);
        // At least one voxel, so that a piece without voxels cannot stall the walk.
        const mm_vec3_s32 step = {std::max(1, std::abs(size.x)), std::max(1, std::abs(size.y)),
                                  std::max(1, std::abs(size.z))};
        const mm_vec3_s32 extent = {std::max(0, (box.hi.x - box.lo.x) * mx), std::max(0, (box.hi.y - box.lo.y) * my),
                                    std::max(0, (box.hi.z - box.lo.z) * mz)};
        if (body == nullptr)
            return;
        // Both ends are included: an extent of 5 with a step of 2 gives offsets 0, 2 and 4, and an
        // extent of 0 still gives one piece.
        for (int32_t ox = 0; ox <= extent.x; ox += step.x)
            for (int32_t oy = 0; oy <= extent.y; oy += step.y)
                for (int32_t oz = 0; oz <= extent.z; oz += step.z)
                {
                    const mm_vec3_s32 voxel = add(box.lo, {ox, oy, oz});
                    if (vehicle->find_component_at_voxel(voxel.x, voxel.y, voxel.z) != nullptr)
                        continue;
                    // Every copy stands against the face the box was started on.
                    const mm_vec3_s32 hovered = add(sub(voxel, drag_place_start.voxel_position),
                                                    drag_hit_start.voxel_position);
                    // The hovered voxel moves by the same offset as the piece. If the drag began
                    // at (5, 0, 0) against (5, -1, 0), the piece at (7, 0, 0) is anchored against
                    // (7, -1, 0).
                    append(vehicle_editor_anchor_placement(hovered, voxel, definition), &definition);
                }
        return;
    }

    const uint32_t bits = definition.mirror_flags;
    mm_vec3_s32 step{};
    mm_vec3_s32 forward_partner{};
    mm_vec3_s32 backward_partner{};
    const component_definition* partner = nullptr;
    // Listed before any step is worked out, so the piece where the drag began is there even if the
    // walk adds nothing.
    append(start, &definition);

    if (shape == box_shape::wedge)
    {
        const int32_t xs = (bits & 1u) != 0 ? -sx : sx;
        const int32_t ys = (bits & 2u) != 0 ? -sy : sy;
        const int32_t zs = (bits & 4u) != 0 ? -sz : sz;
        const int32_t sz1 = (bits & 4u) != 0 ? -1 : 1;
        // A box that extends along the wedge's own x axis gets a plain row of wedges, with no
        // partner between them.
        const mm_vec3_s32 along_x = masked_by_box(turned(xs, 0, 0), start, end);
        if (!is_zero(along_x))
            step = along_x;
        else
        {
            // A staircase: the mirror-inverted wedge fills each step, one voxel along local z
            // from the piece further back.
            step = turned(0, ys, zs);
            const mm_vec3_s32 one_z = turned(0, 0, sz1);
            // For an unturned, unmirrored wedge of one voxel the step is (0, 1, 1) and this offset
            // is (0, -1, 0). The first piece forward from the origin is at (0, 1, 1) and its
            // partner at (0, 0, 1), right next to the origin along z.
            forward_partner = add(neg(step), one_z);
            backward_partner = one_z;
            // Flips all three mirror bits, so bits 0 pair with variant 7 and bits 1 with variant
            // 6.
            partner = mirror_variant_of(definition, bits ^ 7u);
        }
    }
    else
    {
        const mm_vec3_s32 w = masked_by_box(turned((bits & 1u) != 0 ? sx : -sx, (bits & 2u) != 0 ? -sy : sy,
                                                   (bits & 4u) != 0 ? sz : -sz),
                                            start, end);
        const int32_t zeros = (w.x == 0) + (w.y == 0) + (w.z == 0);
        // A diagonal needs two axes to run along; on a straight line or a single voxel only the
        // starting piece is listed.
        if (zeros >= 2)
            return;
        mm_vec3_s32 fo = w;
        mm_vec3_s32 bo = w;
        step = w;
        // The flat axis drops out and the step runs diagonally over the other two. For w = (0, 1,
        // 1) the step is (0, -1, 1): the first piece forward from the origin is at (0, -1, 1) and
        // an inverted pyramid's partner at (0, 0, 1).
        if (w.x == 0)
            step = {0, -w.y, w.z}, fo = {0, w.y, 0}, bo = {0, 0, w.z};
        else if (w.y == 0)
            step = {-w.x, 0, w.z}, fo = {w.x, 0, 0}, bo = {0, 0, w.z};
        else if (w.z == 0)
            step = {w.x, -w.y, 0}, fo = {0, w.y, 0}, bo = {w.x, 0, 0};
        // An upright pyramid's partner sits in the other corner cell between two steps.
        if (shape == box_shape::upright_pyramid)
        {
            // Saved because both offsets are built from each other's old value. In the same
            // example fo becomes (0, 0, -1), which moves the forward partner to (0, -1, 0).
            const mm_vec3_s32 old_fo = fo;
            fo = neg(bo);
            bo = neg(old_fo);
        }
        forward_partner = fo;
        backward_partner = bo;
        // A library without the counterpart lists the steps alone.
        if (const component_definition* inverse = inverse_shape_definition(definition))
            partner = mirror_variant_of(*inverse, bits);
    }

    // A zero step would never leave the box; such a piece is listed at the start alone.
    if (is_zero(step))
        return;
    // One walk goes each way, since the drag may have begun at any corner and the step's sign
    // comes from the piece, not from the direction of the drag.
    mm_vec3_s32 f = start;
    mm_vec3_s32 b = start;
    for (;;)
    {
        // In a box from (0, 0, 0) to (0, 3, 3), started at the low corner with step (0, 1, 1), the
        // forward walk lists three pieces while the backward one is outside from the first round.
        // The loop ends in round four, when both are outside.
        f = add(f, step);
        const bool forward_inside = box.contains(f);
        if (forward_inside)
        {
            append(f, &definition);
            if (partner != nullptr)
                append(add(f, forward_partner), partner);
        }
        b = sub(b, step);
        if (box.contains(b))
        {
            append(b, &definition);
            if (partner != nullptr)
                append(add(b, backward_partner), partner);
        }
        else if (!forward_inside)
            break;
    }
}

// Null for an empty voxel, for a static component on a static workbench, and for a component
// already in the erase list. The last case keeps a component that fills several voxels from being
// listed more than once.
c_scene_vehicle_component_base* c_game_state_vehicle_editor::vehicle_editor_erasable_component_at(
    const vehicle_voxel_address& at) const
{
    const mm_vec3_s32& v = at.voxel_position;
    c_scene_vehicle_component_base* component = vehicle->find_component_at_voxel(v.x, v.y, v.z);
    if (component == nullptr)
        return nullptr;
    if (workbench_is_static != 0 && component->definition != nullptr &&
        (component->definition->flags & component_definition::flag_static) != 0)
        return nullptr;
    for (const c_scene_vehicle_component_base* listed : erase_list)
        if (listed == component)
            return nullptr;
    return component;
}

// Spans the voxels that were hit, not the ones in front of them where new pieces would go, and
// includes both corners. Each find is listed at once, so the lookup for the next voxel already
// skips it.
void c_game_state_vehicle_editor::vehicle_editor_collect_erase_box()
{
    const placement_box box(drag_hit_start.voxel_position, drag_hit_end.voxel_position);
    for (int32_t x = box.lo.x; x <= box.hi.x; ++x)
        for (int32_t y = box.lo.y; y <= box.hi.y; ++y)
            for (int32_t z = box.lo.z; z <= box.hi.z; ++z)
                if (c_scene_vehicle_component_base* component =
                        vehicle_editor_erasable_component_at({{x, y, z}, drag_hit_start.body}))
                    erase_list.push_back(component);
}
