/*
 * Derives a movable object's mesh, size, mass and loot flag from its kind and keeps its physics
 * body in step with its transform. Construction stores the scale and amount first, derives the
 * rest from them, and creates the physics last. Drill rods are the special case: they grow along z
 * with the amount and can be grabbed only near their ends.
 */
#include "game/world/objects/movables/c_scene_object_movable.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/objects/scene_object_pick.h"

c_scene_object_movable::~c_scene_object_movable()
{
    // Uses the manager remembered in mesh_resources, which must still exist when the object is
    // destroyed.
    release_mesh(mesh_resources);
}

void c_scene_object_movable::release_mesh(c_resource_manager_deferred* resources)
{
    if (resources != nullptr)
        resources->release_mesh(mesh);
    else
        mesh.release();
}

void c_scene_object_movable::construct(const movable_construct_params& params)
{
    construct_with_params(math_mat4_f64_translation(params.transform), params.object_id, params.name);
    // The call above takes only the translation. The full transform replaces its result here, and
    // the previous one starts equal to it, so the two show no movement.
    transform = params.transform;
    transform_prev = params.transform;
    owner_record = params.owner_record;
    object_id = params.object_id;
    // The scale and the amount have to be in place before set_kind, which multiplies by them.
    size_scale = params.size_scale;
    amount = params.amount;
    attached_body_id = UINT32_MAX;
    set_kind(params.kind);
    create_physics(params.files, params.resources, params.physics);
}

void c_scene_object_movable::set_kind(e_movable_kind new_kind)
{
    kind = new_kind;
    mesh_name = movable_kind_mesh(new_kind);
    const mm_vec3 kind_size = movable_kind_size(new_kind);
    // Worked out afresh from the kind's base size, so repeated calls do not pile up the scale or
    // the amount.
    size = {kind_size.x * size_scale, kind_size.y * size_scale, kind_size.z * size_scale};
    // Mass follows volume: a scale of 2 doubles each side and makes the mass 8 times as large.
    mass = movable_kind_mass(new_kind) * size_scale * size_scale * size_scale;
    is_loot = movable_kind_is_loot(new_kind) ? 1 : 0;
    if (new_kind == movable_kind_drill_rod)
    {
        // A rod of n segments is n times as long and as heavy.
        size.z *= float(amount);
        mass *= float(amount);
    }
}

void c_scene_object_movable::set_kind_from_editor(e_movable_kind new_kind, mm_file_system* files,
                                                  c_resource_manager_deferred* resources)
{
    // Updates the derived fields even without a resource manager. The mesh is swapped below, but
    // the body is not rebuilt here.
    set_kind(new_kind);
    if (resources == nullptr)
        return;
    resources->release_mesh(mesh);
    if (files != nullptr)
        resources->load_mesh(*files, mesh_name, mesh);
    // Remembered so that the destructor hands the mesh back to the manager that loaded it.
    mesh_files = files;
    mesh_resources = resources;
}

void c_scene_object_movable::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    c_scene_object::set_position(physics, x, y, z);
    if (physics != nullptr && body != nullptr)
        physics->set_transform(body, transform);
}

void c_scene_object_movable::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    c_scene_object::set_rotation(physics, rotation);
    if (physics != nullptr && body != nullptr)
        physics->set_transform(body, transform);
}

void c_scene_object_movable::get_size(float& x, float& y, float& z)
{
    x = size.x;
    y = size.y;
    z = size.z;
}

bool c_scene_object_movable::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // The box is centred on the object's origin, so each side reaches half the size both ways.
    const mm_vec3_f64 half{size.x * 0.5, size.y * 0.5, size.z * 0.5};
    return scene_object_pick_box(this, hits, ray, {{-half.x, -half.y, -half.z}, half});
}

bool c_scene_object_movable::can_grab_at(const mm_vec3& point) const
{
    if (kind != movable_kind_drill_rod)
        return true;
    // Each segment adds 5 to either side of the centre, and the outer 0.25 at each end can be
    // grabbed. With an amount of 2 the half length is 10, so z must be below -9.75 or above 9.75.
    const float half_length = 5.0f * float(amount);
    return point.z < 0.25f - half_length || point.z > half_length - 0.25f;
}

mm_vec3 c_scene_object_movable::get_grab_point(const mm_vec3& point) const
{
    if (kind != movable_kind_drill_rod)
        return {0.0f, 0.0f, 0.0f};
    // Snaps a point in an end zone to the middle of that zone on the rod's axis. With an amount of
    // 2, z = 9.8 gives 9.875 and z = -9.8 gives -9.875, while points between the zones give the
    // centre.
    const float half_length = 5.0f * float(amount);
    if (point.z <= 0.25f - half_length)
        return {0.0f, 0.0f, 0.125f - half_length};
    if (point.z >= half_length - 0.25f)
        return {0.0f, 0.0f, half_length - 0.125f};
    return {0.0f, 0.0f, 0.0f};
}
