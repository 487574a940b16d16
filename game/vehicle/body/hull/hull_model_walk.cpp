/*
 * Walks the hull's faces by unfolding: a loop holds the border edges of the area covered so far,
 * and each step either adds the face beyond an edge or closes the edge against its partner.
 * step_walk serves both the outside and the compartments; a null compartment means outside. The
 * visit methods mark a face, follow pipes from it to faces that share no edge with it, and record
 * it in meshes, samples and door notes. build_openings later pairs those notes.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <unordered_set>

namespace
{

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

bool equal(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Packs 21 bits per axis into one key, unique for coordinates from -1048576 to 1048575. The mask
// keeps the sign bits of a negative value out of the other axes: z = -1 becomes 2097151 and fills
// just the low 21 bits.
uint64_t voxel_key(const mm_vec3_s32& v)
{
    return (uint64_t(uint32_t(v.x) & 0x1FFFFFu) << 42) | (uint64_t(uint32_t(v.y) & 0x1FFFFFu) << 21) |
           uint64_t(uint32_t(v.z) & 0x1FFFFFu);
}

// The index of a kind's edge in its polygon.
uint32_t edge_index_in_kind(const voxel_face_edge& edge)
{
    const voxel_face_kind& kind = voxel_face_kind_table_get().kinds[edge.kind];
    for (uint32_t j = 0; j < kind.edges.size(); ++j)
        if (kind.edges.get(j).id == edge.id)
            return j;
    return 0;
}

} // namespace

// Starts a loop with the kind's edges in polygon order, all at the same voxel. The caller owns the
// result and hands it to a stack with push_back_owned.
c_surface_loop* surface_loop_of_kind(uint32_t kind, const mm_vec3_s32& voxel)
{
    auto* loop = new c_surface_loop();
    c_surface_loop_edge* last = nullptr;
    for (const voxel_face_edge& edge : voxel_face_kind_table_get().kinds[kind].edges)
        last = loop->insert_after(last, edge.id, voxel);
    return loop;
}

// Records the face in the sample leaf of its cell. Area and centroid are assigned, not summed, so
// adding the same face twice leaves the leaf unchanged.
void c_vehicle_hull_model::add_sample(const mm_vec3_s32& cell, uint32_t kind)
{
    // The grid is a shortcut to the leaf; a cell without a slot is searched for in the tree
    // instead. An empty slot is filled below after the insert, so the next face in that cell skips
    // the search.
    c_hull_sample_node** slot = sample_grid.slot(cell);
    c_hull_sample_node* leaf = slot != nullptr ? *slot : samples.find(cell);
    if (leaf == nullptr)
    {
        if (!samples.insert(cell, samples.root(), samples.root_corner(), samples.get_extent(), 0))
            return;
        leaf = samples.find(cell);
        if (slot != nullptr)
            *slot = leaf;
    }
    if (leaf == nullptr)
        return;
    const mm_vec3 offset = voxel_face_kind_centroid(kind);
    leaf->area[kind] = voxel_face_kind_weight(kind);
    // Kinds without area get no bit, so the mask names just those that can contribute.
    if (leaf->area[kind] > 0.0f)
        leaf->kinds |= uint64_t(1) << kind;
    leaf->centroid[kind] = {float(cell.x) * 0.25f + offset.x, float(cell.y) * 0.25f + offset.y,
                            float(cell.z) * 0.25f + offset.z};
}

// The mark comes before the pipe walk, so a pipe that leads back to this face finds it visited and
// does not push its loop again.
void c_vehicle_hull_model::visit_outer(const mm_vec3_s32& cell, uint32_t kind)
{
    voxel_face_mask* mask = surface_at(cell);
    if (mask == nullptr)
        return;
    mask->set_visited(kind);
    walk_through_pipes(cell, kind, true, outer_loops, nullptr);
    add_outer_surface(cell, kind);
}

// Loops found through pipes go on the stack passed in, so they are walked as part of this
// compartment.
void c_vehicle_hull_model::visit_compartment(const mm_vec3_s32& cell, uint32_t kind,
                                             c_vehicle_compartment& compartment, c_surface_loop_stack& stack)
{
    voxel_face_mask* mask = surface_at(cell);
    if (mask == nullptr)
        return;
    mask->set_visited(kind);
    compartment.surfaces.add_face(cell.x, cell.y, cell.z, kind);
    walk_through_pipes(cell, kind, false, stack, &compartment);
    note_door_surface(cell, kind, &compartment);
}

// A null compartment marks the note as made from outside; build_openings copies it as it is into
// first or second of the opening.
void c_vehicle_hull_model::note_door_surface(const mm_vec3_s32& voxel, uint32_t kind,
                                             c_vehicle_compartment* compartment)
{
    voxel_face_mask* door = doors.find(voxel);
    if (door != nullptr && door->has(kind))
        door_notes.push_back({door, kind, compartment});
}

// Searches from the newest record back, so the latest door on a surface gets the face.
void c_vehicle_hull_model::add_door_surface_mesh(const mm_vec3_s32& voxel, uint32_t kind)
{
    for (uint32_t i = door_records.size(); i-- > 0;)
    {
        const door_record& record = door_records.get(i);
        if (record.kind == kind && equal(record.voxel, voxel))
        {
            record.door->mesh.append_face(voxel.x, voxel.y, voxel.z, kind);
            return;
        }
    }
}

// Searches breadth first through connected pipe cells, starting in front of the face. Where a pipe
// ends at a face looking back at it, that face gets its own loop on the stack, so the walk carries
// on there although no edge connects the two.
void c_vehicle_hull_model::walk_through_pipes(const mm_vec3_s32& cell, uint32_t kind, bool outer,
                                              c_surface_loop_stack& stack, c_vehicle_compartment* compartment)
{
    if (kind >= 30)
        return;
    struct element
    {
        mm_vec3_s32 voxel;
        mm_vec3_s32 direction;
        int32_t depth;
    };
    const mm_vec3_s32 d = voxel_face_kind_normal_int(kind);
    // Behind most faces no pipe leads on: nothing to walk, and nothing to allocate for it.
    const uint32_t* start = pipes.get_count() != 0 ? pipes.find(add(cell, d)) : nullptr;
    // The pipe must open towards the face: for normal (1,0,0) its cell needs the bit for (-1,0,0).
    if (start == nullptr || (*start & hull_pipe_bit({-d.x, -d.y, -d.z})) == 0)
        return;
    mm_queue<element> queue;
    std::unordered_set<uint64_t> seen;
    queue.push_back({add(cell, d), d, 0});
    seen.insert(voxel_key(add(cell, d)));
    // Entries stay in the queue and front moves on, while size() is read again each round because
    // the loop appends.
    for (uint32_t front = 0; front < queue.size(); ++front)
    {
        const element m = queue.get(front);
        const mm_vec3_s32 back{-m.direction.x, -m.direction.y, -m.direction.z};
        // The starting cell at depth 0 is only passed through; end faces are looked for in cells
        // reached by a pipe.
        if (m.depth > 0)
        {
            // The face looking back along the way the pipe came.
            uint32_t face = 0;
            while (face < 6 && !equal(voxel_face_kind_normal_int(face), back))
                ++face;
            voxel_face_mask* mask = surface_at(m.voxel);
            int32_t found = -1;
            if (mask != nullptr && face < 6)
            {
                // Kinds below 30 are tried in groups of six with the same direction: for face 2
                // these are 2, 8, 14, 20 and 26, and the first one present wins.
                for (uint32_t k : {face, face + 6, face + 12, face + 18, face + 24})
                    if (mask->has(k))
                    {
                        found = int32_t(k);
                        break;
                    }
            }
            if (found >= 0)
            {
                if (!mask->is_visited(uint32_t(found)))
                {
                    stack.push_back_owned(surface_loop_of_kind(uint32_t(found), m.voxel));
                    mask->set_visited(uint32_t(found));
                    if (outer)
                        add_outer_surface(m.voxel, uint32_t(found));
                    else if (compartment != nullptr)
                        compartment->surfaces.add_face(m.voxel.x, m.voxel.y, m.voxel.z, uint32_t(found));
                }
                // A face ends this branch whether or not it was visited before.
                continue;
            }
        }
        // Neighbouring pipes connect only if this one also opens back to the cell the search came
        // from.
        const uint32_t* pipe = pipes.find(m.voxel);
        if (pipe == nullptr || (*pipe & hull_pipe_bit(back)) == 0)
            continue;
        for (uint32_t i = 0; i < 6; ++i)
        {
            if ((*pipe >> i & 1u) == 0)
                continue;
            // Bits 0 to 2 stand for the negative axes and 3 to 5 for the positive ones: i = 4
            // gives (0,1,0). The indexing relies on x, y and z lying next to each other.
            mm_vec3_s32 step{};
            (&step.x)[i % 3] = i < 3 ? -1 : 1;
            if (equal(step, back))
                continue;
            const mm_vec3_s32 next = add(m.voxel, step);
            // Without the seen set a ring of pipes would be queued for ever.
            if (seen.insert(voxel_key(next)).second)
                queue.push_back({next, step, m.depth + 1});
        }
    }
}

// A door face goes into its door's mesh instead of the outer mesh, yet still counts in the samples
// and the outer area.
void c_vehicle_hull_model::add_outer_surface(const mm_vec3_s32& cell, uint32_t kind)
{
    const voxel_face_mask* door = doors.find(cell);
    if (door != nullptr && door->has(kind))
        add_door_surface_mesh(cell, kind);
    else
        outer_mesh.append_face(cell.x, cell.y, cell.z, kind);
    add_sample(cell, kind);
    outer_area += voxel_face_kind_weight(kind);
    note_door_surface(cell, kind, nullptr);
}

// Does one step and returns true only once the stack is empty, so callers can spread a walk over
// time. With a null compartment the stack must be outer_loops, because visit_outer pushes its pipe
// loops there.
bool c_vehicle_hull_model::step_walk(c_surface_loop_stack& stack, c_vehicle_compartment* compartment)
{
    ++step_count;
    if (stack.empty())
        return true;
    c_surface_loop* loop = *stack.back();
    if (loop->head == nullptr)
    {
        stack.pop_back();
        return false;
    }
    c_surface_loop_edge* head = loop->head;
    const voxel_face_edge& edge = *voxel_face_kind_table_get().edges[head->edge_id];

    const voxel_face_neighbour* chosen = nullptr;
    voxel_face_mask* neighbour_cell = nullptr;
    mm_vec3_s32 neighbour_voxel;
    // The order of the neighbours is their priority: the first one that exists is taken, visited
    // or not.
    for (const voxel_face_neighbour& candidate : edge.neighbours)
    {
        const mm_vec3_s32 at = add(head->voxel, candidate.offset);
        voxel_face_mask* cell = surface_at(at);
        if (cell != nullptr && cell->has(uint32_t(candidate.kind)))
        {
            chosen = &candidate;
            neighbour_cell = cell;
            neighbour_voxel = at;
            break;
        }
    }
    if (chosen == nullptr)
    {
        // Only a surface inserted one-sided has no back side to fold onto.
        loop->remove(head);
        return false;
    }
    const uint32_t kind = uint32_t(chosen->kind);
    if (!neighbour_cell->is_visited(kind))
    {
        const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[kind];
        const uint32_t shared = edge_index_in_kind(*voxel_face_kind_table_get().edges[chosen->edge_id]);
        const uint32_t n = entry.edges.size();
        // Replaces the shared edge by the new face's other edges, in polygon order from the shared
        // one. On a lone cube the first face gives 4 edges and the five others add 2 each, leaving
        // 14 to be paired off.
        c_surface_loop_edge* after = head;
        for (uint32_t j = 1; j < n; ++j)
            after = loop->insert_after(after, entry.edges.get((shared + j) % n).id, neighbour_voxel);
        loop->remove(head);
        // The loop is complete before this call, which may push further loops; those then lie on
        // top and are walked first.
        if (compartment == nullptr)
            visit_outer(neighbour_voxel, kind);
        else
            visit_compartment(neighbour_voxel, kind, *compartment, stack);
        return false;
    }
    if (surface_loop_close_pair(stack, *loop, head, uint32_t(chosen->edge_id), neighbour_voxel) ==
        e_surface_loop_close::not_found)
    {
        // Where more than two surfaces meet at an edge the partner may already be gone:
        // dropping the edge keeps every step making progress.
        loop->remove(head);
    }
    return false;
}

bool c_vehicle_hull_model::step_outer_walk()
{
    return step_walk(outer_loops, nullptr);
}

bool c_vehicle_hull_model::step_compartment_walk(c_surface_loop_stack& stack, c_vehicle_compartment& compartment)
{
    return step_walk(stack, &compartment);
}
