#include "engine/physics/mm_physics_scene_events.h"

#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletSoftBody/btSoftBody.h>

mm_physics_scene::event_create_box::~event_create_box()
{
    delete box;
}

void mm_physics_scene::event_create_box::apply(mm_physics_scene& scene)
{
    mm_physics_scene_object_box* made = box;
    box = nullptr;
    scene.boxes.push_back(made);
    made->build_shape(*scene.world);
}

void mm_physics_scene::event_destroy_box::apply(mm_physics_scene& scene)
{
    scene.remove_object(scene.boxes, box);
}

void mm_physics_scene::event_set_transform_kinematic::apply(mm_physics_scene&)
{
    if (object == nullptr || object->body == nullptr)
        return;
    static_cast<mm_physics_rigid_body*>(object->body)->target_transform = physics_transform_from_mat4_f64(matrix);
    object->body->activate();
}

mm_physics_scene::event_create_rope::~event_create_rope()
{
    delete rope;
}

void mm_physics_scene::event_create_rope::apply(mm_physics_scene& scene)
{
    mm_physics_rope* made = rope;
    rope = nullptr;
    btSoftBody* soft = made->soft_body;
    const uint32_t node_count = soft != nullptr ? uint32_t(soft->m_nodes.size()) : 0;
    for (uint32_t i = 0; i < made->attachments.size();)
    {
        const mm_physics_rope_attachment& attachment = made->attachments.get(i);
        if (attachment.node_index >= node_count || attachment.object == nullptr || attachment.object->body == nullptr)
        {
            made->attachments.erase(i);
            continue;
        }
        soft->appendAnchor(int(attachment.node_index), attachment.object->body,
                           physics_vector(attachment.local_offset), false, 1);
        attachment.object->ropes.push_back(made);
        ++i;
    }
    if (soft != nullptr)
        scene.world->addSoftBody(soft, 1, 127);
    scene.ropes.push_back(made);
}

void mm_physics_scene::event_destroy_rope::apply(mm_physics_scene& scene)
{
    for (uint32_t i = 0; i < scene.ropes.size(); ++i)
    {
        if (scene.ropes.get(i) != rope)
            continue;
        for (const mm_physics_rope_attachment& attachment : rope->attachments)
            attachment.object->ropes.remove_value(rope);
        rope->attachments.clear();
        if (rope->soft_body != nullptr)
            scene.world->removeSoftBody(rope->soft_body);
        scene.ropes.erase_swap_last(i);
        return;
    }
}
