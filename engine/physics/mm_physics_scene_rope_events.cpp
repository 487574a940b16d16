/*
 * Applies queued changes to a rope's soft body: its rest length, a full set of node and link data,
 * or a force on one node. Each event looks the soft body up again when it is applied and does
 * nothing if there is none.
 */
#include "engine/physics/mm_physics_scene_rope_events.h"

#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletSoftBody/btSoftBody.h>

namespace
{
btSoftBody* soft_body_of(const mm_physics_target<mm_physics_rope>& rope)
{
    // Two things can be absent: the record itself, or the soft body of a rope created before the
    // world existed.
    mm_physics_rope* live = rope.get();
    return live != nullptr ? live->soft_body : nullptr;
}
} // namespace

void mm_physics_scene::event_set_object_rope_rest_length::apply(mm_physics_scene&)
{
    if (btSoftBody* soft = soft_body_of(rope))
        mm_physics_world::set_rope_rest_length(*soft, rest_length);
}

void mm_physics_scene::event_set_object_rope_node_link_data::apply(mm_physics_scene&)
{
    btSoftBody* soft = soft_body_of(rope);
    if (soft == nullptr)
        return;
    // The count must match exactly, so 11 entries for 10 nodes change nothing. Nodes and links are
    // judged separately.
    if (nodes.count > 0 && nodes.count == uint32_t(soft->m_nodes.size()))
    {
        for (uint32_t i = 0; i < nodes.count; ++i)
        {
            const mm_physics_rope_node& from = *nodes.at(i);
            btSoftBody::Node& to = soft->m_nodes[int(i)];
            to.m_x = physics_vector(from.position);
            to.m_q = physics_vector(from.previous_position);
            to.m_n = physics_vector(from.normal);
            to.m_v = physics_vector(from.velocity);
        }
    }
    if (links.count > 0 && links.count == uint32_t(soft->m_links.size()))
    {
        for (uint32_t j = 0; j < links.count; ++j)
        {
            const mm_physics_rope_link& from = *links.at(j);
            btSoftBody::Link& to = soft->m_links[int(j)];
            to.m_rl = from.rest_length;
            to.m_c0 = from.c0;
            to.m_c1 = from.c1;
            to.m_c2 = from.c2;
            to.m_c3 = physics_vector(from.gradient);
        }
    }
}

void mm_physics_scene::event_set_object_rope_node_impulse::apply(mm_physics_scene&)
{
    btSoftBody* soft = soft_body_of(rope);
    if (soft == nullptr || node < 0 || node >= soft->m_nodes.size())
        return;
    btSoftBody::Node& target = soft->m_nodes[node];
    // An inverse mass of 0 marks a fixed node, which takes no force. Other nodes add it to what
    // they have already gathered.
    if (target.m_im > 0)
        target.m_f += physics_vector(force);
}
