/*
 * Gives a rope its simulated body and its mesh, and takes them away again. create_physics builds
 * both from two attachment points and may be run again on a live rope. There are two ways down:
 * deactivate keeps the anchors' places so that the rope can be built again, while release also
 * flags it for deletion and frees its holder. Both go through rope_unpair_hook, and neither frees
 * the c_rope itself.
 */
#include "game/world/ropes/c_scene_ropes.h"

#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/world/characters/c_scene_object_character.h"

#include <algorithm>
#include <cstring>

namespace
{

// A body lighter than this is static: it weighs as much as the heaviest anything.
float rope_end_mass(const mm_physics_scene_object* object)
{
    if (object == nullptr || object->mass < 0.0001f)
        return 100000.0f;
    return object->mass;
}

// The hook's pairing undone on both sides, and what each handed the other emptied.
void rope_unpair_hook(rope_anchor& anchor)
{
    c_scene_vehicle_component_rope_hook* hook = anchor.component;
    if (hook == nullptr)
        return;
    // The partner is reached only through this hook, so it is cleared before the link is dropped.
    if (hook->partner != nullptr)
    {
        hook->partner->reset_pass_through();
        hook->partner->clear_pairing();
        hook->partner = nullptr;
    }
    hook->reset_pass_through();
    hook->clear_pairing();
    // With the component null, a second call for this anchor returns at once; its vehicle, body
    // and voxel stay.
    anchor.component = nullptr;
}

} // namespace

void c_rope::create_physics(c_resource_manager_deferred& resources, mm_physics_scene& physics,
                            mm_physics_scene_object* object_a, const mm_vec3_f64& local_a,
                            const mm_vec3_f64& world_a, mm_physics_scene_object* object_b,
                            const mm_vec3_f64& local_b, const mm_vec3_f64& world_b, float length)
{
    // A rope made again lets go of what it had, rather than leaking it.
    if (physics_rope != nullptr)
        physics.destroy_rope(physics_rope);
    physics_rope = nullptr;
    resources.destroy_object(geometry);
    rope_length = length;
    mm_queue<mm_physics_rope_attachment> attachments;
    // Attachment offsets are local to their bodies and fit in floats; the world positions below
    // stay double.
    attachments.push_back({0, object_a, {float(local_a.x), float(local_a.y), float(local_a.z)}});
    attachments.push_back({node_count - 1, object_b, {float(local_b.x), float(local_b.y), float(local_b.z)}});

    float mass = 20.0f;
    // A tenth of the lighter end, at least 20: ends of 500 and 3000 give 50, ends of 100 and
    // static give 10, raised to 20. Both ends on one body, or both null, keep 20.
    if (object_a != object_b)
        mass = std::max(20.0f, 0.1f * std::min(rope_end_mass(object_a), rope_end_mass(object_b)));

    const mm_vec3 still = {0.0f, 0.0f, 0.0f};
    physics_rope = physics.create_rope(world_a, still, world_b, still, int32_t(node_count) - 2, mass, attachments,
                                       rope_length);

    resources.create_object_geometry(geometry);
    // 16 nodes of 24 vertices make 384 vertices, so 96 quads and 576 indices.
    mm_geometry_data<vertex_stride> data(vertex_count, index_count);
    data.write_quad_indices(vertex_count / 4);
    // Dark until the first tick gives the rope its colour.
    const uint8_t dark[4] = {32, 32, 32, 255};
    for (uint32_t v = 0; v < data.vertex_count; ++v)
        std::memcpy(data.vertices.data + v * vertex_stride + 12, dark, sizeof(dark));
    resources.update_object_geometry(geometry, data);
    previous_positions.clear();
    // One entry per mesh vertex; the zeros are no drawn positions, which is_mesh_built being false
    // records.
    for (uint32_t v = 0; v < vertex_count; ++v)
        previous_positions.push_back({0.0f, 0.0f, 0.0f});
    is_mesh_built = false;

    update_bounds();
}

void c_rope::update_bounds()
{
    // Without nodes the former box stays, so a waiting rope keeps the bounds it last had or was
    // loaded with.
    if (physics_rope == nullptr || physics_rope->nodes.empty())
        return;
    const mm_vec3_f64& a = physics_rope->nodes.front().position;
    const mm_vec3_f64& b = physics_rope->nodes.back().position;
    // Sorted on each axis, as either end may be the higher: x of 3 and 1 gives 1 to 3.
    bounds = {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
              {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

void c_rope::deactivate(c_resource_manager_deferred& resources, mm_physics_scene& physics)
{
    // The hooks forget each other too: one of them may be about to go with its vehicle.
    rope_unpair_hook(anchor_a);
    rope_unpair_hook(anchor_b);
    if (physics_rope != nullptr)
        physics.destroy_rope(physics_rope);
    physics_rope = nullptr;
    resources.destroy_object(geometry);
    previous_positions.clear();
    is_mesh_built = false;
}

void c_rope::release(c_resource_manager_deferred& resources, mm_physics_scene& physics)
{
    deferred_destroy_flag = true;
    if (physics_rope != nullptr)
        physics.destroy_rope(physics_rope);
    physics_rope = nullptr;
    resources.destroy_object(geometry);
    rope_unpair_hook(anchor_a);
    rope_unpair_hook(anchor_b);
    if (holder != nullptr)
    {
        // The holder may have another rope in hand by now, and that one must stay.
        if (holder->held_rope == this)
            holder->held_rope = nullptr;
        holder = nullptr;
    }
}

void c_rope::set_held_end_offset(const mm_vec3& offset, const mm_physics_scene_object* body)
{
    // The attachment is named by its body, not by a node index.
    if (physics_rope != nullptr)
        physics_rope->set_attachment_offset(body, offset);
}
