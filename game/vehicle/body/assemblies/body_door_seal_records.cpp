/*
 * Rebuilds a body's door seals and turret rings from its components. One pass sorts the components
 * into frame corners, ring corners, doors and turret parts; then closed frames, doors and turret
 * parts become seals, and closed ring frames become turret rings. Frames are found by walking from
 * piece to piece through touching ends, while doors and turret parts take their rectangle from the
 * definition. The order of these steps fixes a seal's index in door_seals, which update_door_seals
 * puts in its messages.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_custom.h"
#include "game/vehicle/body/assemblies/door_frame_geometry.h"

#include <algorithm>
#include <cstring>

namespace
{

bool equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_s32 negated(const mm_vec3_s32& a)
{
    return {-a.x, -a.y, -a.z};
}

int32_t dot(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A box of voxel coordinates with both corners included, so extent is the distance between the
// outermost cells: cells 2 to 6 give 4, not 5.
struct cell_box
{
    mm_vec3_s32 min;
    mm_vec3_s32 max;

    void grow(const mm_vec3_s32& p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    mm_vec3_s32 extent() const { return {max.x - min.x, max.y - min.y, max.z - min.z}; }
};

// Gives -1 without a definition, which matches none of the types tested below, so a match with one
// of them also proves that the definition can be read.
int32_t door_type(const c_scene_vehicle_component_base* component)
{
    return component->definition != nullptr ? component->definition->custom_door_type : -1;
}

// A definition vector carried into body axes: mirrored by the variant, then rotated.
mm_vec3_s32 placed(const c_scene_vehicle_component_base& component, mm_vec3_s32 u)
{
    const uint8_t flags = component.definition->mirror_flags;
    if ((flags & 1u) != 0)
        u.x = -u.x;
    if ((flags & 2u) != 0)
        u.y = -u.y;
    if ((flags & 4u) != 0)
        u.z = -u.z;
    // Definition values are untrusted: worked out in 64 bits and wrapped back.
    const int32_t* r = component.rotation;
    // Component i sums u against r[i], r[i + 3] and r[i + 6], so the first three entries of r are
    // where the x axis lands.
    const auto row = [&](int i) {
        return int32_t(uint32_t(int64_t(u.x) * r[i] + int64_t(u.y) * r[i + 3] + int64_t(u.z) * r[i + 6]));
    };
    return {row(0), row(1), row(2)};
}

// Needs a component with a definition. The base position is turned with the component before the
// voxel position is added; the normal and the edges are directions and are only turned. The caller
// hands the new record to door_seals with push_back_owned.
vehicle_door_seal* seal_from_definition(const c_scene_vehicle_component_base& component, uint32_t vehicle_id)
{
    const component_definition& d = *component.definition;
    auto* seal = new vehicle_door_seal();
    const mm_vec3_s32 base = placed(component, d.door_base_pos);
    const mm_vec3_s32& v = component.voxel_position;
    seal->corner = {int32_t(uint32_t(int64_t(v.x) + base.x)), int32_t(uint32_t(int64_t(v.y) + base.y)),
                    int32_t(uint32_t(int64_t(v.z) + base.z))};
    seal->normal = placed(component, d.door_normal);
    seal->edge_1 = placed(component, d.door_side);
    seal->edge_2 = placed(component, d.door_up);
    // The distances are read as unsigned; without the cap, one above 0x7FFFFFFF would become a
    // negative length.
    seal->length_1 = int32_t(std::min<uint32_t>(d.door_side_dist, 0x7FFFFFFF));
    seal->length_2 = int32_t(std::min<uint32_t>(d.door_up_dist, 0x7FFFFFFF));
    seal->vehicle_id = vehicle_id;
    return seal;
}

// The result of walking a frame loop from its first piece.
struct frame_walk
{
    bool closed = false;
    door_frame_piece first;
    cell_box box;
    c_scene_vehicle_component_door_custom* last_switch = nullptr;
};

// Walks from F's in-end round the loop; `accepts` says whether a component may be a piece
// of this family and `met` hears of every accepted piece. The walk fails after more pieces
// than the body has, so pieces that circle without closing cannot hold it.
template <class geometry_t, class accepts_t, class met_t>
frame_walk walk_frame(const c_scene_vehicle_body& body, c_scene_vehicle_component_base& start, geometry_t geometry,
                      accepts_t accepts, met_t met)
{
    frame_walk walk;
    if (!geometry(start, walk.first))
        return walk;
    const door_frame_piece& f = walk.first;
    // Starts from a cell of the frame itself, since a box begun at the origin would stretch to
    // cell 0 wherever the frame lies.
    walk.box = {start.voxel_position, start.voxel_position};
    walk.box.grow(f.in_end);
    walk.box.grow(f.out_end);
    mm_vec3_s32 cur = f.in_end;
    mm_vec3_s32 dir = f.in_direction;
    for (uint32_t steps = 0; steps <= body.components.size(); ++steps)
    {
        // The next piece must occupy the voxel one step beyond the current end. Arriving at the
        // first piece's out-end closes the loop, and this is tested before the lookup so that the
        // first piece is not treated as one more piece.
        const mm_vec3_s32 q = add(cur, dir);
        if (equal(q, f.out_end))
        {
            walk.closed = true;
            return walk;
        }
        c_scene_vehicle_component_base* piece = body.find_component_at_voxel(q);
        door_frame_piece g;
        if (piece == nullptr || !accepts(*piece) || !geometry(*piece, g))
            return walk;
        // A piece may lie either way round in the loop, so its ends are swapped when its out-end
        // is the one that faces back. With dir (1, 0, 0) the entered end must sit on q and point
        // along (-1, 0, 0). A piece that still does not fit, or has another normal than the first,
        // breaks the frame.
        const mm_vec3_s32 back = negated(dir);
        if (equal(g.out_end, q) && equal(g.out_direction, back))
        {
            std::swap(g.in_end, g.out_end);
            std::swap(g.in_direction, g.out_direction);
        }
        if (!equal(g.in_end, q) || !equal(g.in_direction, back) || !equal(g.normal, f.normal))
            return walk;
        walk.box.grow(g.in_end);
        walk.box.grow(g.out_end);
        cur = g.out_end;
        dir = g.out_direction;
        // Called before the loop is known to close, so corners met on an open frame are struck off
        // as well and start no walk of their own.
        met(*piece, walk);
    }
    return walk;
}

// Starts at 1 because entry 0 is the piece the current walk began at, which the calling loop
// erases itself; removing it here would make that later erase drop an untried corner.
void erase_component(mm_queue<c_scene_vehicle_component_base*>& list, const c_scene_vehicle_component_base* c)
{
    for (uint32_t i = 1; i < list.size(); ++i)
        if (list.get(i) == c)
        {
            list.erase(i);
            return;
        }
}

} // namespace

void c_scene_vehicle_body::build_door_seal_records(uint32_t vehicle_id)
{
    // Starting from empty lists keeps a second call from adding the same records twice.
    door_seals.clear();
    turrets.clear();

    mm_queue<c_scene_vehicle_component_base*> corners;
    mm_queue<c_scene_vehicle_component_base*> ring_corners;
    mm_queue<c_scene_vehicle_component_door*> doors;
    mm_queue<c_scene_vehicle_component_multibody*> turret_parts;
    for (c_scene_vehicle_component_base* component : components)
    {
        if (component->as_door_custom() != nullptr)
        {
            if (door_type(component) == 1)
                corners.push_back(component);
            else if (door_type(component) == 3)
                ring_corners.push_back(component);
        }
        if (c_scene_vehicle_component_door* door = component->as_door())
            doors.push_back(door);
        c_scene_vehicle_component_multibody* multibody = component->as_multibody();
        if (multibody != nullptr && component->definition != nullptr &&
            std::strstr(component->definition->file_name.c_str(), "multibody_turret") != nullptr)
            turret_parts.push_back(multibody);
    }

    // Multibody pieces of door type 5 can fill a place in a frame: flag 0x40 admits them to door
    // frames, 0x80 to ring frames. The type test comes first because it rules out a null
    // definition.
    const auto is_part = [](c_scene_vehicle_component_base& piece, uint32_t flag) {
        return piece.as_multibody() != nullptr && door_type(&piece) == 5 && (piece.definition->flags & flag) != 0;
    };

    while (!corners.empty())
    {
        c_scene_vehicle_component_base* first = corners.get(0);
        frame_walk walk = walk_frame(
            *this, *first, door_frame_geometry,
            [&](c_scene_vehicle_component_base& piece) {
                const int32_t t = door_type(&piece);
                return (piece.as_door_custom() != nullptr && (t == 0 || t == 1 || t == 4)) || is_part(piece, 0x40);
            },
            [&](c_scene_vehicle_component_base& piece, frame_walk& w) {
                if (piece.as_door_custom() == nullptr)
                    return;
                // Striking off the corners met on the way keeps one frame from yielding a seal for
                // each of its corners. Of several type 4 pieces, the one met last receives the
                // seal.
                if (door_type(&piece) == 1)
                    erase_component(corners, &piece);
                else if (door_type(&piece) == 4)
                    w.last_switch = piece.as_door_custom();
            });
        if (walk.closed)
        {
            auto* seal = new vehicle_door_seal();
            seal->normal = walk.first.normal;
            seal->edge_1 = walk.first.in_direction;
            seal->edge_2 = walk.first.out_direction;
            const mm_vec3_s32 extent = walk.box.extent();
            // The dot product picks the extent along an edge and is negative when the edge runs
            // toward lower coordinates: extent (5, 4, 0) with edge (-1, 0, 0) gives -5, turned
            // into length 5 and edge (1, 0, 0). Both edges must point up their axes because the
            // corner is counted from the box's minimum.
            seal->length_1 = dot(extent, seal->edge_1);
            seal->length_2 = dot(extent, seal->edge_2);
            if (seal->length_1 < 0)
            {
                seal->length_1 = -seal->length_1;
                seal->edge_1 = negated(seal->edge_1);
            }
            if (seal->length_2 < 0)
            {
                seal->length_2 = -seal->length_2;
                seal->edge_2 = negated(seal->edge_2);
            }
            // Moves the rectangle one cell inside the frame on each side. A frame over cells 0 to
            // 5 has extent 5; the corner lands on cell 1 and the length becomes 3, which ends on
            // cell 4.
            seal->corner = add(add(walk.box.min, seal->edge_1), seal->edge_2);
            seal->length_1 -= 2;
            seal->length_2 -= 2;
            seal->vehicle_id = vehicle_id;
            seal->check_clearance = 1;
            seal->is_open = 1;
            door_seals.push_back_owned(seal);
            if (walk.last_switch != nullptr)
                walk.last_switch->door_seal = seal;
        }
        // Erased whether or not the loop closed, so the list shrinks each round and the outer loop
        // ends.
        corners.erase(0);
    }

    for (c_scene_vehicle_component_door* door : doors)
    {
        // Doors were collected without a look at their definition, so it is tested here; turret
        // parts were already filtered for it.
        if (door->definition == nullptr || !door->is_rotation_valid())
            continue;
        vehicle_door_seal* seal = seal_from_definition(*door, vehicle_id);
        seal->joins_partner = door->as_door_dock() != nullptr ? 1 : 0;
        door_seals.push_back_owned(seal);
        door->door_seal = seal;
    }

    for (c_scene_vehicle_component_multibody* part : turret_parts)
    {
        if (!part->is_rotation_valid())
            continue;
        vehicle_door_seal* seal = seal_from_definition(*part, vehicle_id);
        seal->joins_partner = 1;
        seal->is_open = 1;
        door_seals.push_back_owned(seal);
        part->door_seal = seal;
    }

    while (!ring_corners.empty())
    {
        c_scene_vehicle_component_base* first = ring_corners.get(0);
        frame_walk walk = walk_frame(
            *this, *first, ring_frame_geometry,
            [&](c_scene_vehicle_component_base& piece) {
                const int32_t t = door_type(&piece);
                return (piece.as_door_custom() != nullptr && (t == 2 || t == 3)) || is_part(piece, 0x80);
            },
            [&](c_scene_vehicle_component_base& piece, frame_walk&) {
                if (piece.as_door_custom() != nullptr && door_type(&piece) == 3)
                    erase_component(ring_corners, &piece);
            });
        if (walk.closed)
        {
            auto* ring = new vehicle_turret_ring();
            ring->body = this;
            ring->normal = walk.first.normal;
            ring->step_1 = walk.first.in_direction;
            ring->step_2 = walk.first.out_direction;
            const mm_vec3_s32 extent = walk.box.extent();
            ring->extent_1 = dot(extent, ring->step_1);
            ring->extent_2 = dot(extent, ring->step_2);
            if (ring->extent_1 < 0)
            {
                ring->extent_1 = -ring->extent_1;
                ring->step_1 = negated(ring->step_1);
            }
            if (ring->extent_2 < 0)
            {
                ring->extent_2 = -ring->extent_2;
                ring->step_2 = negated(ring->step_2);
            }
            // The ring keeps the full outer box, without the one-cell inset of a door frame.
            // update_door_seals compares this corner and the two steps with the corner and edges
            // of the seal that faces the ring.
            ring->base_corner = walk.box.min;
            turrets.push_back_owned(ring);
        }
        ring_corners.erase(0);
    }
}
