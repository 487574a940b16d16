#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// One edge of a boundary loop: a face-kind edge id at a voxel.
struct c_surface_loop_edge
{
    uint32_t edge_id = 0;
    mm_vec3_s32 voxel;
    c_surface_loop_edge* previous = nullptr;
    c_surface_loop_edge* next = nullptr;
};

// The boundary of the surfaces a walk has visited so far: a closed ring of edges, owned
// through its head (null when empty).
class c_surface_loop
{
public:
    c_surface_loop() = default;
    c_surface_loop(const c_surface_loop&) = delete;
    c_surface_loop& operator=(const c_surface_loop&) = delete;
    ~c_surface_loop() { clear(); }

    c_surface_loop_edge* head = nullptr;

    void clear();
    uint32_t node_count() const;
    // Inserts a new edge after `after`, or as the only one when the loop is empty.
    c_surface_loop_edge* insert_after(c_surface_loop_edge* after, uint32_t edge_id, const mm_vec3_s32& voxel);
    // Unlinks and frees the node; the head moves to its successor.
    void remove(c_surface_loop_edge* node);
    // The node of the loop with that edge at that voxel, or null.
    c_surface_loop_edge* find(uint32_t edge_id, const mm_vec3_s32& voxel) const;
};

// Loops still to be walked; the top is the last.
using c_surface_loop_stack = mm_queue_owned<c_surface_loop>;

// What closing a visited edge pair did to the loops.
enum class e_surface_loop_close
{
    // The reversed edge is on no loop of the stack: nothing changed.
    not_found,
    closed,
};

// Deletes `head` (on `loop`, a member of `stack`) together with the node of edge `edge_id`
// at `voxel`: beside the head both just go; further along the same loop the loop is cut in
// two and the second part pushed; on another loop of the stack the two loops are joined
// through the gap and the other one left empty.
e_surface_loop_close surface_loop_close_pair(c_surface_loop_stack& stack, c_surface_loop& loop,
                                             c_surface_loop_edge* head, uint32_t edge_id,
                                             const mm_vec3_s32& voxel);
