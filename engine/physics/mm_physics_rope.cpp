/*
 * Builds a rope as a library soft body plus records that mirror it, and keeps its attachments in
 * step with the soft body's anchors. build fills the records by interpolating between the two
 * ends; the scene's copy_results then overwrites them with simulated state. The rope owns the soft
 * body but not its place in the world, so the body has to be out of the world before it is
 * replaced or deleted.
 */
#include "engine/physics/mm_physics_rope.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>

mm_physics_rope::~mm_physics_rope()
{
    delete soft_body;
}

bool mm_physics_rope::build(btSoftBodyWorldInfo& info, const mm_vec3_f64& start, const mm_vec3& start_velocity,
                            const mm_vec3_f64& end, const mm_vec3& end_velocity, int32_t segments, float mass,
                            float length)
{
    if (segments < 0 || segments > mm_physics_rope_max_segments)
        return false;

    this->mass = mass;
    btSoftBody* made = btSoftBodyHelpers::CreateRope(info, physics_vector(start), physics_vector(end), segments, 0);
    delete soft_body;
    soft_body = made;
    made->setTotalMass(mass);
    made->m_cfg.piterations = 5;
    made->m_cfg.kDP = 0.01f;
    made->m_cfg.kCHR = 1.0;
    made->m_cfg.kKHR = 1.0;
    made->m_cfg.kSHR = 1.0;

    // With 3 segments there are 5 nodes and 4 spans, so node 2 gets c = 2/4 and sits halfway. Even
    // 0 segments leaves one span, so the divisions below never divide by zero.
    const uint32_t node_count = uint32_t(segments) + 2;
    const float spans = float(segments + 1);
    nodes.assign(node_count, {});
    for (uint32_t i = 0; i < node_count; ++i)
    {
        float c = float(i) / spans;
        mm_vec3_f64 along;
        math_vec3_f64_sub(along, end, start);
        math_vec3_f64_mul_assign_scalar(along, c);
        mm_physics_rope_node& node = nodes[i];
        math_vec3_f64_add(node.position, start, along);
        node.previous_position = node.position;
        node.normal = {0.0f, 1.0f, 0.0f};
        mm_vec3 dv;
        math_vec3_sub(dv, end_velocity, start_velocity);
        math_vec3_mul_assign_scalar(dv, c);
        math_vec3_add(node.velocity, start_velocity, dv);
    }

    const float rest_length = length / spans;
    links.assign(node_count - 1, {});
    for (mm_physics_rope_link& link : links)
        link = {rest_length, 0.0f, rest_length * rest_length, rest_length * rest_length, {0.0f, 0.0f, 0.0f}};

    mm_physics_world::set_rope_rest_length(*made, length);
    return true;
}

mm_vec3_f64 mm_physics_rope::get_attachment_position(uint32_t i) const
{
    const mm_physics_rope_attachment& attachment = attachments.get(i);
    mm_vec3_f64 offset;
    math_vec3_f64_from_vec3(offset, attachment.local_offset);
    // Without an object the offset itself is the position.
    if (attachment.object == nullptr)
        return offset;
    return math_mat4_f64_transform_point(attachment.object->get_transform(), offset);
}

void mm_physics_rope::set_attachment_offset(const mm_physics_scene_object* object, const mm_vec3& offset)
{
    if (object == nullptr)
        return;
    for (mm_physics_rope_attachment& attachment : attachments)
        if (attachment.object == object)
            attachment.local_offset = offset;
    if (soft_body == nullptr || object->body == nullptr)
        return;
    // Anchors carry no link to the attachment record, so they are matched by body; several anchors
    // on one body all get the same offset.
    for (int i = 0; i < soft_body->m_anchors.size(); ++i)
        if (soft_body->m_anchors[i].m_body == object->body)
            soft_body->m_anchors[i].m_local = physics_vector(offset);
}
