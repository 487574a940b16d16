/*
 * Turns the door faces noted by the surface walks into openings, each joining the two sides of a
 * door panel. build_openings drains door_notes: a note on a face already listed as the back of an
 * opening completes that opening, any other note starts a new one, and walk_panel gathers the rest
 * of its panel. When the notes run out, it takes an opening that is not done and looks at the
 * space behind it, which may need a new compartment walk. The two phases alternate until no
 * opening is pending.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/vehicle_body_records.h"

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

// Leaves the compartment out, so a note made from inside a compartment matches a back entry whose
// compartment is still null. Cells are compared by address, which works because both sides got
// them from doors.
bool same_surface(const c_vehicle_door_note& a, const c_vehicle_door_note& b)
{
    return a.cell == b.cell && a.kind == b.kind;
}

uint32_t edge_index_in_kind(uint32_t edge_id)
{
    const voxel_face_edge& edge = *voxel_face_kind_table_get().edges[edge_id];
    const voxel_face_kind& kind = voxel_face_kind_table_get().kinds[edge.kind];
    for (uint32_t j = 0; j < kind.edges.size(); ++j)
        if (kind.edges.get(j).id == edge_id)
            return j;
    return 0;
}

// The corner names the middle of a cell, so the rectangle starts half a cell back along both
// edges, and a length of 0 still spans one cell. With corner (4,0,0), edges (1,0,0) and (0,1,0)
// and lengths 3 and 7, q0 is (0.875,-0.125,0), corner 1 has x 1.875 and corner 2 has y 1.875.
void compute_aperture(c_vehicle_compartment_opening& opening, const vehicle_door_seal& seal)
{
    const mm_vec3 p{float(seal.corner.x), float(seal.corner.y), float(seal.corner.z)};
    const mm_vec3 e1{float(seal.edge_1.x), float(seal.edge_1.y), float(seal.edge_1.z)};
    const mm_vec3 e2{float(seal.edge_2.x), float(seal.edge_2.y), float(seal.edge_2.z)};
    const float l1 = float(seal.length_1 + 1);
    const float l2 = float(seal.length_2 + 1);
    const mm_vec3 q0{(p.x - e1.x / 2.0f - e2.x / 2.0f) * 0.25f, (p.y - e1.y / 2.0f - e2.y / 2.0f) * 0.25f,
                     (p.z - e1.z / 2.0f - e2.z / 2.0f) * 0.25f};
    // Corners 1 and 2 are diagonally opposite, so going 0, 1, 2, 3 does not follow the outline.
    opening.corners[0] = q0;
    opening.corners[1] = {q0.x + e1.x * l1 * 0.25f, q0.y + e1.y * l1 * 0.25f, q0.z + e1.z * l1 * 0.25f};
    opening.corners[2] = {q0.x + e2.x * l2 * 0.25f, q0.y + e2.y * l2 * 0.25f, q0.z + e2.z * l2 * 0.25f};
    opening.corners[3] = {q0.x + (e1.x * l1 + e2.x * l2) * 0.25f, q0.y + (e1.y * l1 + e2.y * l2) * 0.25f,
                          q0.z + (e1.z * l1 + e2.z * l2) * 0.25f};
}

} // namespace

// Spreads from one door face over the adjoining door faces of the same kind by unfolding a loop of
// border edges, and moves their notes into opening.side. The visited marks are those of the masks
// in doors.
void c_vehicle_hull_model::walk_panel(c_vehicle_compartment_opening& opening, const mm_vec3_s32& cell, uint32_t kind)
{
    voxel_face_mask* start = doors.find(cell);
    if (start == nullptr)
        return;
    start->set_visited(kind);
    c_surface_loop_stack stack;
    stack.push_back_owned(surface_loop_of_kind(kind, cell));

    // Moving the note out of door_notes keeps build_openings from starting a second opening for
    // the same panel. A face without a note is still walked over but does not enter opening.side.
    auto take_note = [&](voxel_face_mask* door_cell, uint32_t k) {
        for (uint32_t i = door_notes.size(); i-- > 0;)
        {
            const c_vehicle_door_note note = door_notes.get(i);
            if (note.cell == door_cell && note.kind == k)
            {
                opening.side.push_back(note);
                door_notes.erase(i);
                return;
            }
        }
    };

    // Counts the border edges met in a row. A lone four-edged face stops after four of them, when
    // passed reaches the four edges left.
    uint32_t passed = 0;
    while (!stack.empty())
    {
        c_surface_loop* loop = *stack.back();
        if (loop->head == nullptr)
        {
            stack.pop_back();
            passed = 0;
            continue;
        }
        // A walk whose every remaining edge is a border has nothing left to find.
        uint32_t nodes = 0;
        for (c_surface_loop* other : stack)
            nodes += other->node_count();
        if (passed >= nodes)
            break;

        c_surface_loop_edge* head = loop->head;
        const voxel_face_edge& edge = *voxel_face_kind_table_get().edges[head->edge_id];
        const voxel_face_neighbour* chosen = nullptr;
        voxel_face_mask* neighbour_cell = nullptr;
        mm_vec3_s32 neighbour_voxel;
        // The last neighbour in the list is left out, whereas step_walk tries them all. Writing i
        // + 1 on the left also keeps an empty list from wrapping around.
        for (uint32_t i = 0; i + 1 < edge.neighbours.size(); ++i)
        {
            const voxel_face_neighbour& candidate = edge.neighbours.get(i);
            const mm_vec3_s32 at = add(head->voxel, candidate.offset);
            voxel_face_mask* door_cell = doors.find(at);
            if (door_cell != nullptr && door_cell->has(uint32_t(candidate.kind)))
            {
                chosen = &candidate;
                neighbour_cell = door_cell;
                neighbour_voxel = at;
                break;
            }
        }
        // The first door face found decides: if it is of another kind, the panel ends here, even
        // if a later candidate would have matched.
        if (chosen == nullptr || uint32_t(chosen->kind) != edge.kind)
        {
            // The panel's border: look at the other edges first.
            loop->head = head->next;
            c_surface_loop* moved = stack.take_at(stack.size() - 1);
            *stack.emplace_front() = moved;
            ++passed;
            continue;
        }
        passed = 0;
        const uint32_t k = uint32_t(chosen->kind);
        if (!neighbour_cell->is_visited(k))
        {
            const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[k];
            const uint32_t shared = edge_index_in_kind(uint32_t(chosen->edge_id));
            const uint32_t n = entry.edges.size();
            // The new face's other edges take the place of the shared one. With n = 4 and shared =
            // 1, edges 2, 3 and 0 go in and head comes out, so a loop of four edges grows to six.
            c_surface_loop_edge* after = head;
            for (uint32_t j = 1; j < n; ++j)
                after = loop->insert_after(after, entry.edges.get((shared + j) % n).id, neighbour_voxel);
            loop->remove(head);
            neighbour_cell->set_visited(k);
            take_note(neighbour_cell, k);
            continue;
        }
        // An edge without a partner has to be dropped, or the same head would come up again in the
        // next round.
        if (surface_loop_close_pair(stack, *loop, head, uint32_t(chosen->edge_id), neighbour_voxel) ==
            e_surface_loop_close::not_found)
            loop->remove(head);
    }
}

void c_vehicle_hull_model::build_openings()
{
    for (;;)
    {
        while (!door_notes.empty())
        {
            // A copy, since the note is still needed after pop_back.
            const c_vehicle_door_note note = *door_notes.back();
            c_vehicle_compartment_opening* far_side = nullptr;
            for (c_vehicle_compartment_opening* opening : openings)
            {
                for (const c_vehicle_door_note& entry : opening->back)
                    if (same_surface(entry, note))
                        far_side = opening;
                if (far_side != nullptr)
                    break;
            }
            if (far_side != nullptr)
            {
                door_notes.pop_back();
                // Other notes on the same panel's back would pair with this opening again, so they
                // go too. Running from the back keeps the indices still to come valid, and the
                // break matters because i no longer names the same note after the erase.
                for (uint32_t i = door_notes.size(); i-- > 0;)
                {
                    for (const c_vehicle_door_note& entry : far_side->back)
                    {
                        if (same_surface(entry, door_notes.get(i)))
                        {
                            door_notes.erase(i);
                            break;
                        }
                    }
                }
                far_side->second = note.compartment;
                far_side->done = 1;
                continue;
            }

            auto* opening = new c_vehicle_compartment_opening();
            openings.push_back_owned(opening);
            opening->first = note.compartment;
            opening->side.push_back(note);
            door_notes.pop_back();
            const mm_vec3_s32 voxel = note.cell->position;
            for (const door_record& record : door_records)
            {
                if (record.kind == note.kind && equal(record.voxel, voxel))
                {
                    opening->door = record.door;
                    // The door only refers to the opening, which openings owns.
                    record.door->opening = opening;
                    compute_aperture(*opening, *record.door);
                    break;
                }
            }
            walk_panel(*opening, voxel, note.kind);
            for (const c_vehicle_door_note& entry : opening->side)
            {
                const uint32_t back_kind = voxel_face_kind_opposite(entry.kind);
                // Faces of kinds below 30 have their back in the next cell along the normal: for
                // normal (1,0,0) in cell (4,2,0) that is (5,2,0). For the other kinds both sides
                // lie in the same cell.
                const mm_vec3_s32 at =
                    entry.kind < 30 ? add(entry.cell->position, voxel_face_kind_normal_int(entry.kind))
                                    : entry.cell->position;
                voxel_face_mask* back_cell = doors.find(at);
                if (back_cell != nullptr)
                    opening->back.push_back({back_cell, back_kind, nullptr});
            }
        }

        c_vehicle_compartment_opening* pending = nullptr;
        for (c_vehicle_compartment_opening* opening : openings)
        {
            if (opening->done == 0)
            {
                pending = opening;
                break;
            }
        }
        if (pending == nullptr)
            return;
        // Marked before the checks below, so each round uses up one opening and the outer loop
        // comes to an end even when nothing is found behind it.
        pending->done = 1;
        if (pending->back.empty())
            continue;
        const c_vehicle_door_note first = pending->back.get(0);
        const mm_vec3_s32 b = first.cell->position;
        voxel_face_mask* cell = surface_at(b);
        if (cell == nullptr || !cell->has(first.kind))
            continue;
        // The surface behind was already walked, so the compartment is looked up by the cell one
        // normal step from the face. A missing, negative or too large index leaves the entries
        // null.
        if (cell->is_visited(first.kind))
        {
            const int32_t* value = voxel_compartments.find(add(b, voxel_face_kind_normal_int(first.kind)));
            if (value != nullptr && *value >= 0 && uint32_t(*value) < compartments.size())
                for (c_vehicle_door_note& entry : pending->back)
                    entry.compartment = compartments.get(uint32_t(*value));
            continue;
        }
        // Read before the walk, while the count does not yet include anything the walk adds.
        const int32_t index = int32_t(compartments.size());
        c_vehicle_compartment* behind = new_compartment_walk(b, first.kind);
        for (c_vehicle_door_note& entry : pending->back)
            entry.compartment = behind;
        measure(*behind, index);
    }
}
