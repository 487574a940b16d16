/*
 * Keeps boundary loops as circular doubly linked rings of heap nodes and removes matching edge
 * pairs from them. A ring has no end marker: a walk stops when it is back at the head, and a lone
 * node points to itself both ways. surface_loop_close_pair relinks nodes directly, since cutting
 * or joining hands whole runs from one c_surface_loop to another. A node must hang from exactly
 * one head at a time, because a loop's destructor frees everything reachable from its own.
 */
#include "game/vehicle/body/hull/c_surface_loop.h"

namespace
{

bool same_voxel(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Unlinks the nodes of a ring that runs from `first` to `last` (inclusive) and makes them a
// closed ring of their own.
void close_ring(c_surface_loop_edge* first, c_surface_loop_edge* last)
{
    // Only the two outer links change; those inside the run stay. With first == last the node ends
    // up linked to itself, the one-node form that remove() tests for.
    last->next = first;
    first->previous = last;
}

} // namespace

void c_surface_loop::clear()
{
    if (head == nullptr)
        return;
    c_surface_loop_edge* node = head->next;
    while (node != head)
    {
        c_surface_loop_edge* next = node->next;
        delete node;
        node = next;
    }
    delete head;
    head = nullptr;
}

uint32_t c_surface_loop::node_count() const
{
    if (head == nullptr)
        return 0;
    uint32_t count = 1;
    for (const c_surface_loop_edge* node = head->next; node != head; node = node->next)
        ++count;
    return count;
}

c_surface_loop_edge* c_surface_loop::insert_after(c_surface_loop_edge* after, uint32_t edge_id,
                                                  const mm_vec3_s32& voxel)
{
    auto* node = new c_surface_loop_edge{edge_id, voxel, nullptr, nullptr};
    if (after == nullptr)
    {
        // A null `after` starts the loop afresh: whatever ring it still held is freed first.
        clear();
        node->previous = node->next = node;
        head = node;
        return node;
    }
    node->previous = after;
    node->next = after->next;
    after->next->previous = node;
    after->next = node;
    return node;
}

void c_surface_loop::remove(c_surface_loop_edge* node)
{
    if (node->next == node)
    {
        head = nullptr;
    }
    else
    {
        node->previous->next = node->next;
        node->next->previous = node->previous;
        if (head == node)
            head = node->next;
    }
    delete node;
}

c_surface_loop_edge* c_surface_loop::find(uint32_t edge_id, const mm_vec3_s32& voxel) const
{
    if (head == nullptr)
        return nullptr;
    c_surface_loop_edge* node = head;
    do
    {
        if (node->edge_id == edge_id && same_voxel(node->voxel, voxel))
            return node;
        node = node->next;
    } while (node != head);
    return nullptr;
}

e_surface_loop_close surface_loop_close_pair(c_surface_loop_stack& stack, c_surface_loop& loop,
                                             c_surface_loop_edge* head, uint32_t edge_id,
                                             const mm_vec3_s32& voxel)
{
    // On the same loop, nearest first.
    for (c_surface_loop_edge* match : {head->previous, head->next})
    {
        if (match != head && match->edge_id == edge_id && same_voxel(match->voxel, voxel))
        {
            // With the head set here, the loop goes on from the successor of the deleted `head`; a
            // ring of just these two ends with a null head.
            loop.head = head;
            loop.remove(match);
            loop.remove(head);
            return e_surface_loop_close::closed;
        }
    }
    for (c_surface_loop_edge* match = head->next; match != head; match = match->next)
    {
        if (match->edge_id != edge_id || !same_voxel(match->voxel, voxel))
            continue;
        // Cut: head.next .. match.previous stays, match.next .. head.previous is new.
        c_surface_loop_edge* a_first = head->next;
        // Neither part can be empty, since both neighbours of the head were ruled out above. In
        // the ring H A M B, with M the match, A stays on `loop` and B becomes the pushed loop.
        c_surface_loop_edge* a_last = match->previous;
        c_surface_loop_edge* b_first = match->next;
        c_surface_loop_edge* b_last = head->previous;
        delete head;
        delete match;
        close_ring(a_first, a_last);
        close_ring(b_first, b_last);
        loop.head = a_first;
        auto* second = new c_surface_loop();
        second->head = b_first;
        stack.push_back_owned(second);
        return e_surface_loop_close::closed;
    }
    for (uint32_t i = 0; i < stack.size(); ++i)
    {
        c_surface_loop* other = stack.get(i);
        if (other == &loop)
            continue;
        c_surface_loop_edge* match = other->find(edge_id, voxel);
        if (match == nullptr)
            continue;
        // Join through the gap: head.previous -> match.next ... match.previous -> head.next.
        bool head_alone = head->next == head;
        bool match_alone = match->next == match;
        c_surface_loop_edge* joined = nullptr;
        // If either ring has only one node, the general relinking below would route through a node
        // about to be deleted, so those cases only unlink the other one.
        if (head_alone && match_alone)
        {
            joined = nullptr;
        }
        else if (head_alone)
        {
            match->previous->next = match->next;
            match->next->previous = match->previous;
            joined = match->next;
        }
        else if (match_alone)
        {
            head->previous->next = head->next;
            head->next->previous = head->previous;
            joined = head->next;
        }
        else
        {
            c_surface_loop_edge* hp = head->previous;
            c_surface_loop_edge* hn = head->next;
            c_surface_loop_edge* mp = match->previous;
            c_surface_loop_edge* mn = match->next;
            // For H A B and M C D this links B to C and D to A, leaving the ring A B C D.
            hp->next = mn;
            mn->previous = hp;
            mp->next = hn;
            hn->previous = mp;
            joined = hn;
        }
        delete head;
        delete match;
        loop.head = joined;
        // The remaining nodes now belong to `loop`; a head left here would free them twice. The
        // emptied loop stays on the stack.
        other->head = nullptr;
        return e_surface_loop_close::closed;
    }
    return e_surface_loop_close::not_found;
}
