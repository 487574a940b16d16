/*
 * Writes a component's cells into the body's voxel map and takes them out again, decides whether a
 * neighbour covers a surface, and joins facing couplings. Placement and removal walk the same cell
 * list through visit_cells and turn it into body cells with a component_cell_transform, so the
 * component must keep its position and rotation between the two. Coupling matching finds the
 * component across a coupling through the map, so it only sees components whose cells are already
 * placed. Surfaces and couplings are compared in whole body voxels; only partial faces go down to
 * vertices in metres.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

bool same_cell(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Widened to 64 bits before multiplying, so large voxel offsets do not overflow.
int64_t dot(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return int64_t(a.x) * b.x + int64_t(a.y) * b.y + int64_t(a.z) * b.z;
}

bool is_full_face(int32_t shape)
{
    return shape == 1 || shape == 4 || shape == 5;
}

bool is_partial_face(int32_t shape)
{
    return shape == 2 || (shape >= 9 && shape <= 20);
}

// Shapes that never cover a neighbour's face.
bool never_covers(int32_t shape)
{
    return shape == 6 || shape == 7 || shape == 8 || (shape >= 21 && shape <= 66);
}

// Rotates a vertex by the component's matrix, whose columns lie one after another in the array,
// then adds the component's origin at 0.25 m a voxel: voxel_position.x = 4 shifts x by 1 m. Both
// components of a comparison go through this, which puts their vertices in one frame.
mm_vec3 to_body_metres(const c_scene_vehicle_component_base& component, const mm_vf_pos_clr_normal& v)
{
    const int32_t* r = component.rotation;
    return {float(r[0]) * v.x + float(r[3]) * v.y + float(r[6]) * v.z + float(component.voxel_position.x) * 0.25f,
            float(r[1]) * v.x + float(r[4]) * v.y + float(r[7]) * v.z + float(component.voxel_position.y) * 0.25f,
            float(r[2]) * v.x + float(r[5]) * v.y + float(r[8]) * v.z + float(component.voxel_position.z) * 0.25f};
}

// Every vertex of s has a vertex of t within 1 mm.
bool vertices_covered(const component_surface_definition& s, const c_scene_vehicle_component_base& a,
                      const component_surface_definition& t, const c_scene_vehicle_component_base& b)
{
    // The test runs one way: t may have vertices that s lacks, and an s without vertices counts as
    // covered.
    for (const mm_vf_pos_clr_normal& vs : s.triangles.vertices)
    {
        const mm_vec3 ps = to_body_metres(a, vs);
        bool found = false;
        for (const mm_vf_pos_clr_normal& vt : t.triangles.vertices)
        {
            const mm_vec3 pt = to_body_metres(b, vt);
            const float dx = ps.x - pt.x;
            const float dy = ps.y - pt.y;
            const float dz = ps.z - pt.z;
            // Compares squared lengths: 1e-6 square metres is 1 mm squared.
            if (dx * dx + dy * dy + dz * dz < 1e-6f)
            {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// Decides from the two shape numbers, s for the surface and t for the one facing it; the geometry
// is read only when both are partial. The relation is not symmetric: a full face hides shape 3,
// but shape 3 does not hide a full face.
bool face_hidden_by(int32_t s, int32_t t, const component_surface_definition& surface,
                    const c_scene_vehicle_component_base& owner, const component_surface_definition& other,
                    const c_scene_vehicle_component_base& neighbour)
{
    // Numbers outside the known shapes count as hidden whatever faces them.
    if (s == 0 || s > 66)
        return true;
    if (is_full_face(s))
        return is_full_face(t);
    if (s == 3)
        return t == 3 || is_full_face(t);
    if (is_partial_face(s))
    {
        if (is_full_face(t))
            return true;
        if (is_partial_face(t))
            return vertices_covered(surface, owner, other, neighbour);
        return false;
    }
    // What is left, shapes 6 to 8 and 21 to 66, is never hidden, just as it never covers.
    return false;
}

// Applied before component_rotate, because the signs belong to the component's own unrotated axes:
// with signs (-1, 1, 1) the direction (1, 0, 0) becomes (-1, 0, 0) and is rotated after that.
mm_vec3_s32 mirrored(const mm_vec3_s32& v, const mm_vec3_s32& signs)
{
    return {v.x * signs.x, v.y * signs.y, v.z * signs.z};
}

// A coupling's cell, the cell it faces and its alignment direction (zero unless required).
struct coupling_place
{
    mm_vec3_s32 cell;
    mm_vec3_s32 faced;
    mm_vec3_s32 alignment;
    bool valid = false;
};

// Works out a coupling's place in body voxels. The result stays invalid when the coupling's cell
// has no body cell, and callers must check that before they read the other fields.
coupling_place place_coupling(const c_scene_vehicle_component_base& component,
                              const component_coupling_definition& coupling)
{
    coupling_place place;
    const mm_vec3_s32 signs = component.definition != nullptr ? component.definition->get_mirror_signs()
                                                              : mm_vec3_s32{1, 1, 1};
    if (!component_body_cell(component, mirrored(coupling.position, signs), place.cell))
        return place;
    const mm_vec3_s32 out =
        component_rotate(component, mirrored(voxel_direction_from_index(uint32_t(coupling.orientation)), signs));
    place.faced = {place.cell.x + out.x, place.cell.y + out.y, place.cell.z + out.z};
    if (coupling.alignment_required)
        place.alignment =
            component_rotate(component, mirrored(voxel_direction_from_index(uint32_t(coupling.alignment)), signs));
    place.valid = true;
    return place;
}

// 0 fits anything, while 1 and 2 fit only each other or 0, so 1 with 1 is refused.
bool genders_fit(uint32_t a, uint32_t b)
{
    return a == 0 || b == 0 || (a == 1 && b == 2) || (a == 2 && b == 1);
}

// When just one side requires alignment, the other's direction is zero and matches neither way
// round, so the pair is refused. Opposite directions pass as soon as either side allows bipolar
// alignment.
bool alignment_holds(const component_coupling_definition& k, const coupling_place& pk,
                     const component_coupling_definition& l, const coupling_place& pl)
{
    if (!k.alignment_required && !l.alignment_required)
        return true;
    if (same_cell(pk.alignment, pl.alignment))
        return true;
    if (!k.allow_bipolar_alignment && !l.allow_bipolar_alignment)
        return false;
    const mm_vec3_s32 opposite{-pl.alignment.x, -pl.alignment.y, -pl.alignment.z};
    return same_cell(pk.alignment, opposite);
}

// Visits the component's cells in list order as (position, voxel entry flags) until the
// visitor returns false: a loaded definition's from its pack, anything else (a
// microcontroller's design, a definition never loaded) from the full records.
template <typename Visit>
void visit_cells(const c_scene_vehicle_component_base& component, Visit&& visit)
{
    if (component.definition != nullptr && component_as_microprocessor(component) == nullptr)
    {
        const component_definition& definition = *component.definition;
        if (definition.cell_pack.covers(definition.voxels.size()))
        {
            const definition_cell_pack& pack = definition.cell_pack;
            for (uint32_t i = 0; i < pack.size(); ++i)
                if (!visit(pack.get(i).position(), uint32_t(pack.get(i).flags)))
                    return;
            return;
        }
    }
    const mm_queue<component_voxel_definition>* cells = component_cell_list(component);
    if (cells == nullptr)
        return;
    for (const component_voxel_definition& cell : *cells)
        if (!visit(cell.position, cell.entry_flags()))
            return;
}

} // namespace

// All or nothing: either every cell goes into the map, or the cells already inserted are taken out
// again and the result is false. A component without a cell list places nothing and succeeds.
bool c_scene_vehicle_body::place_component_voxels(c_scene_vehicle_component_base& component)
{
    const component_cell_transform transform(component);
    // Every cell's entry names the component: its address is checked once.
    c_vehicle_voxel_entry owner;
    // Refused before anything has changed, so the tick bounds stay valid on this path.
    if (!owner.set_component(&component))
        return false;
    tick_bounds_valid = false;
    uint32_t placed = 0;
    bool failed = false;
    // Inlined into the walk of the cells: a call a cell cost as much as the transform.
    visit_cells(component, [&](const mm_vec3_s32& cell, uint32_t flags) __attribute__((always_inline)) {
        mm_vec3_s32 position;
        c_vehicle_voxel_entry entry = owner;
        entry.set_flags(flags);
        // The transform keeps the cell inside the body's limit, as add_voxel_entry would, and
        // the insert itself refuses a filled cell: no walk of the map beforehand.
        if (!transform.body_cell(cell, position, voxel_limit) || !voxel_map.insert(entry, position))
        {
            // The refused cell is not counted in `placed`, so the undo below leaves alone whatever
            // already fills that position.
            failed = true;
            return false;
        }
        ++placed;
        return true;
    });
    if (!failed)
        return true;
    // The cells placed so far are the first `placed` of the list: their positions are
    // worked out again rather than kept in a list that every placement would allocate.
    visit_cells(component, [&](const mm_vec3_s32& cell, uint32_t) {
        // With placed = 2 the first two cells are removed and the third visit stops the walk. The
        // decrement past zero wraps, but the value is not read again.
        if (placed-- == 0)
            return false;
        mm_vec3_s32 position;
        // The result needs no check: the same transform accepted this cell during placement.
        transform.body_cell(cell, position, voxel_limit);
        voxel_map.remove(position);
        return true;
    });
    tick_bounds_valid = false;
    return false;
}

void c_scene_vehicle_body::remove_component_voxels(c_scene_vehicle_component_base& component)
{
    const component_cell_transform transform(component);
    visit_cells(component, [&](const mm_vec3_s32& cell, uint32_t) {
        mm_vec3_s32 position;
        // A cell outside the limit cannot be in the map; returning true carries on with the
        // remaining cells.
        if (!transform.body_cell(cell, position, voxel_limit))
            return true;
        // Only the component's own cells: another component may fill a cell this one
        // would cover if it were placed.
        const c_vehicle_voxel_entry* entry = voxel_map.find(position);
        if (entry != nullptr && entry->get_component() == &component)
            voxel_map.remove(position);
        return true;
    });
    tick_bounds_valid = false;
}

// Looks for the neighbour's surface that lies directly against this one, one cell along its normal
// and facing back, and lets the two shapes decide. Without such a surface the face stays visible.
bool c_scene_vehicle_body::is_surface_hidden(const component_surface_definition& surface,
                                             const c_scene_vehicle_component_base& owner,
                                             const c_scene_vehicle_component_base& neighbour)
{
    const mm_queue_owned<component_surface_definition>* others = component_surface_list(neighbour);
    if (others == nullptr || others->size() == 0)
        return false;
    // The surface's cell in body voxels: its local position rotated, then moved by the owner's
    // position.
    const mm_vec3_s32 cs = component_rotate(owner, surface.position);
    const mm_vec3_s32 cs_body{cs.x + owner.voxel_position.x, cs.y + owner.voxel_position.y,
                              cs.z + owner.voxel_position.z};
    const mm_vec3_s32 ns = component_rotate(owner, voxel_direction_from_index(uint32_t(surface.orientation)));
    for (const component_surface_definition* other : *others)
    {
        if (never_covers(other->shape))
            continue;
        const mm_vec3_s32 nt = component_rotate(neighbour, voxel_direction_from_index(uint32_t(other->orientation)));
        // Axis directions one voxel long give -1 only when they point straight at each other.
        if (dot(ns, nt) != -1)
            continue;
        const mm_vec3_s32 ct = component_rotate(neighbour, other->position);
        const mm_vec3_s32 d{int32_t(int64_t(ct.x) + neighbour.voxel_position.x - cs_body.x),
                            int32_t(int64_t(ct.y) + neighbour.voxel_position.y - cs_body.y),
                            int32_t(int64_t(ct.z) + neighbour.voxel_position.z - cs_body.z)};
        // Together the two tests demand that the step d equals the normal. For normal (1, 0, 0), d
        // = (1, 1, 0) passes the first with 1 but fails the second with 2.
        if (dot(d, ns) != 1 || dot(d, d) != 1)
            continue;
        // The first surface that faces this one settles the answer; later ones are not consulted.
        return face_hidden_by(surface.shape, other->shape, surface, owner, *other, neighbour);
    }
    return false;
}

// Joins each free coupling to the first free one that fits in the component it faces. Couplings
// already joined are skipped on both sides, so existing pairs survive a repeated call.
void c_scene_vehicle_body::match_couplings()
{
    for (c_scene_vehicle_component_dynamic_base* dynamic : dynamic_components)
    {
        c_scene_vehicle_component_extended_base* e = dynamic->as_extended();
        if (e == nullptr)
            continue;
        for (c_vehicle_component_coupling* k : e->couplings)
        {
            if (k == nullptr || k->definition == nullptr || k->is_joined())
                continue;
            const coupling_place pk = place_coupling(*e, *k->definition);
            if (!pk.valid)
                continue;
            const c_vehicle_voxel_entry* entry = voxel_map.find(pk.faced);
            c_scene_vehicle_component_base* faced = entry != nullptr ? entry->get_component() : nullptr;
            // An empty cell, or one of the component's own, offers no partner. An entry may also
            // name no component, which the next test catches.
            if (entry == nullptr || faced == e)
                continue;
            c_scene_vehicle_component_extended_base* f = faced != nullptr ? faced->as_extended() : nullptr;
            if (f == nullptr)
                continue;
            for (c_vehicle_component_coupling* l : f->couplings)
            {
                if (l == nullptr || l->definition == nullptr || l->is_joined())
                    continue;
                // Type and gender are compared before the coupling is placed, which spares
                // mismatched pairs the transform.
                if (!(l->definition->coupling_type == k->definition->coupling_type) ||
                    !genders_fit(k->definition->coupling_gender, l->definition->coupling_gender))
                    continue;
                const coupling_place pl = place_coupling(*f, *l->definition);
                // Each must sit in the cell the other faces: k in (2, 0, 0) facing (3, 0, 0) needs
                // l in (3, 0, 0) facing (2, 0, 0). Two couplings that merely share a border cell
                // are not enough.
                if (!pl.valid || !same_cell(pl.cell, pk.faced) || !same_cell(pl.faced, pk.cell) ||
                    !alignment_holds(*k->definition, pk, *l->definition, pl))
                    continue;
                // Both ends are filled in together, each naming the other's definition and
                // component, so no pair is left half joined.
                k->partner_definition = l->definition;
                k->partner = f;
                l->partner_definition = k->definition;
                l->partner = e;
                break;
            }
        }
    }
}
