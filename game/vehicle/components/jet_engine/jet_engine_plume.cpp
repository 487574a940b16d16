// The hot plume behind a jet nozzle: a ghost box that reports what it overlaps while the
// nozzle burns.

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/jet_engine/c_scene_vehicle_component_jet_engine.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace
{

constexpr uint32_t plume_group = 1;
constexpr uint32_t plume_mask = 256;

// The block's world pose: the body's transform, the centre of mass taken off, then the
// block's rotation and place.
mm_mat4_f64 block_pose(const c_scene_vehicle_component_base& part, const mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass)
{
    // The centre of mass is subtracted before the body's transform is applied, because that
    // transform is about the centre of mass: a block at x = 2 with the centre at 0.5 sits at 1.5.
    // Without a body the pose stays in vehicle space.
    mm_mat4_f64 pose = math_mat4_f64_from_mat4(component_local_transform(part));
    pose.m[12] -= double(center_of_mass.x);
    pose.m[13] -= double(center_of_mass.y);
    pose.m[14] -= double(center_of_mass.z);
    return body_object != nullptr ? math_mat4_f64_mul(body_object->transform, pose) : pose;
}

float plume_cells(const component_definition* definition)
{
    return definition != nullptr ? float(definition->door_up_dist) : 0.0f;
}

} // namespace

void c_scene_vehicle_component_jet_engine::create_physics(mm_physics_scene& scene,
                                                          mm_physics_scene_object* body_object,
                                                          const mm_vec3* center_of_mass)
{
    // Passing the type test means the definition exists, so it is used unchecked below. The ghost
    // test keeps a repeated call from replacing a live ghost and losing track of it.
    if (get_part_type() != jet_engine_part_nozzle || plume_ghost != nullptr)
        return;
    if (body != nullptr)
        plume_user_record = body->user_record;
    // The owner is set before the record is copied, so both records name this part and differ only
    // in kind.
    plume_user_record.owner = this;
    plume_user_record_kind5 = plume_user_record;
    plume_user_record_kind5.kind = 5;

    const float n = plume_cells(definition);
    const bool vectoring = (definition->flags & flag_vectoring) != 0;
    // The box is long in z for a vectoring nozzle and in y for a fixed one. With n = 2 the half
    // extents are 1, 1, 3.8 or 1, 3.8, 1.
    const btVector3 half = vectoring ? btVector3(0.5f * n, 0.5f * n, plume_half_length * n)
                                     : btVector3(0.5f * n, plume_half_length * n, 0.5f * n);
    plume_ghost = scene.create_ghost(new btBoxShape(half), plume_group, plume_mask);
    // The ghost keeps the address of a member, so the part must neither move nor die before
    // destroy_physics.
    plume_ghost->user_data = &plume_user_record;

    const mm_vec3 com = center_of_mass != nullptr ? *center_of_mass : mm_vec3{};
    mm_mat4_f64 pose = block_pose(*this, body_object, com);
    const double sy = (definition->mirror_flags & 2) != 0 ? -1.0 : 1.0;
    const mm_vec3_f64 along = math_mat4_f64_rotate_vec3(pose, {0.0, sy, 0.0});
    for (int i = 0; i < 3; ++i)
        pose.m[12 + i] += (&along.x)[i] * double(plume_half_length * n);
    scene.set_transform_ghost(plume_ghost, pose);
}

void c_scene_vehicle_component_jet_engine::destroy_physics(mm_physics_scene& scene)
{
    if (plume_ghost == nullptr)
        return;
    scene.destroy_ghost(plume_ghost);
    // Cleared so that a second call does nothing and create_physics can build a new ghost.
    plume_ghost = nullptr;
}

void c_scene_vehicle_component_jet_engine::apply_physics(mm_physics_scene& scene,
                                                         mm_physics_scene_object* body_object,
                                                         const mm_vec3& center_of_mass)
{
    if (get_part_type() != jet_engine_part_nozzle)
        return;
    // Emptied before the heat test, so a nozzle that has gone cold leaves no old contacts for the
    // container to read.
    plume_contacts.clear();
    if (!(temp_out > 0.001f) || plume_ghost == nullptr)
        return;

    mm_queue<mm_physics_ghost_contact> overlaps;
    // Read before the ghost is moved below, so the contacts belong to the pose it was given
    // earlier.
    plume_ghost->copy_overlaps(overlaps);
    // A higher input lowers the heat, but never below a tenth: with plume_heat at 50, inputs of 0,
    // 0.5 and 1 give 50, 25 and 5. A negative input still gives 50.
    const float heat = std::clamp(1.0f - input_f32.value, 0.1f, 1.0f) * plume_heat;
    for (const mm_physics_ghost_contact& overlap : overlaps)
    {
        if (overlap.object == nullptr)
            continue;
        jet_plume_contact contact;
        contact.position = {float(overlap.point.x), float(overlap.point.y), float(overlap.point.z)};
        contact.normal = overlap.normal;
        contact.user_record = overlap.object->user_data;
        contact.object = overlap.object;
        contact.heat = heat;
        plume_contacts.push_back(contact);
    }

    // The plume follows the nozzle and points away from the thrust.
    const float n = plume_cells(definition);
    const double sy = (definition->mirror_flags & 2) != 0 ? -1.0 : 1.0;
    const double sz = (definition->mirror_flags & 4) != 0 ? -1.0 : 1.0;
    mm_mat4_f64 pose = block_pose(*this, body_object, center_of_mass);
    // Taken from the pose before the turn, this is the nozzle's own position, from which the box
    // is offset.
    const mm_vec3_f64 at = math_mat4_f64_translation(pose);
    mm_vec3_f64 local{0.0, sy, 0.0};
    if ((definition->flags & flag_vectoring) != 0)
    {
        // Row 2 of the nozzle's turn.
        local = {sz * double(nozzle_rotation.m[2]), 0.0, sz * double(nozzle_rotation.m[8])};
        mm_mat4_f64 turn;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                turn.m[column * 4 + row] = double(nozzle_rotation.m[column * 3 + row]);
        pose = math_mat4_f64_mul(pose, turn);
    }
    // The direction is rotated by the unturned block pose, since local already carries the
    // nozzle's turn; the turned pose would apply it twice.
    const mm_mat4_f64 block = block_pose(*this, body_object, center_of_mass);
    const mm_vec3_f64 d = math_mat4_f64_rotate_vec3(block, local);
    // The offset equals the box's half length, so the box starts at the block's centre and reaches
    // out to one side. With n = 2 its centre lies 3.8 away and its far end 7.6.
    pose.m[12] = at.x + d.x * double(plume_half_length * n);
    pose.m[13] = at.y + d.y * double(plume_half_length * n);
    pose.m[14] = at.z + d.z * double(plume_half_length * n);
    scene.set_transform_ghost(plume_ghost, pose);
}
