/*
 * Answers which cells and surfaces a placed component has and carries component-space cells and
 * directions into body space and back. The list getters first ask whether the component is a
 * microprocessor and take its own design if so, falling back to the shared definition otherwise.
 * The transforms all read one rotation, whose rows are the component's axes in body space, and the
 * voxel position, where four voxels make one metre.
 */
#include "game/vehicle/framework/placement/component_cells.h"

#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"

const c_scene_vehicle_component_microprocessor* component_as_microprocessor(
    const c_scene_vehicle_component_base& component)
{
    if (component.get_component_type() != vehicle_component_type_microprocessor)
        return nullptr;
    // The type value is checked first, and the cast can still give null, in which case callers
    // fall back to the definition.
    return dynamic_cast<const c_scene_vehicle_component_microprocessor*>(&component);
}

const mm_queue<component_voxel_definition>* component_cell_list(const c_scene_vehicle_component_base& component)
{
    // A microprocessor's design wins even when its list is empty. The pointer is borrowed from the
    // component or its definition, so it must not outlive them.
    if (const auto* microprocessor = component_as_microprocessor(component))
        return &microprocessor->design.voxels;
    return component.definition != nullptr ? &component.definition->voxels : nullptr;
}

const mm_queue_owned<component_surface_definition>* component_surface_list(
    const c_scene_vehicle_component_base& component)
{
    if (const auto* microprocessor = component_as_microprocessor(component))
        return &microprocessor->design.surfaces;
    return component.definition != nullptr ? &component.definition->surfaces : nullptr;
}

const mm_queue_owned<component_surface_definition>* component_buoyancy_surface_list(
    const c_scene_vehicle_component_base& component)
{
    if (const auto* microprocessor = component_as_microprocessor(component))
        return &microprocessor->design.buoyancy_surfaces;
    return component.definition != nullptr ? &component.definition->buoyancy_surfaces : nullptr;
}

mm_vec3_s32 component_rotate(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v)
{
    // Rotations from files may hold any values: wrap instead of overflowing.
    const int32_t* r = component.rotation;
    // Each result sums down a column of the rotation, so the vector (1, 0, 0) comes out as r[0],
    // r[1], r[2], the component's x axis.
    const auto row = [&](int i) {
        return int32_t(int64_t(r[i]) * v.x + int64_t(r[i + 3]) * v.y + int64_t(r[i + 6]) * v.z);
    };
    return {row(0), row(1), row(2)};
}

bool component_body_cell(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v, mm_vec3_s32& out,
                         int32_t limit)
{
    // Copies the rotation and position for this one cell, so loops over many cells should hold one
    // component_cell_transform instead.
    return component_cell_transform(component).body_cell(v, out, limit);
}

component_cell_transform::component_cell_transform(const c_scene_vehicle_component_base& component)
{
    // Widened on copying, which makes the products in body_cell 64-bit without casts there.
    for (int i = 0; i < 9; ++i)
        r[i] = component.rotation[i];
    origin[0] = component.voxel_position.x;
    origin[1] = component.voxel_position.y;
    origin[2] = component.voxel_position.z;
}

mm_mat4 component_local_transform(const c_scene_vehicle_component_base& component)
{
    // Column-major: column i is the image of axis i, which is row i of the rotation.
    mm_mat4 m;
    for (int axis = 0; axis < 3; ++axis)
        for (int row = 0; row < 3; ++row)
            m.m[axis * 4 + row] = float(component.rotation[axis * 3 + row]);
    // A voxel position of 6 becomes 1.5 metres.
    m.m[12] = float(component.voxel_position.x) * 0.25f;
    m.m[13] = float(component.voxel_position.y) * 0.25f;
    m.m[14] = float(component.voxel_position.z) * 0.25f;
    return m;
}

mm_vec3_s32 component_unrotate(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v)
{
    const int32_t* r = component.rotation;
    // Here i is the start of a row (0, 3 or 6), giving the dot product of v with that axis. This
    // undoes component_rotate only while the rows are perpendicular unit vectors.
    const auto column = [&](int i) {
        return int32_t(int64_t(r[i]) * v.x + int64_t(r[i + 1]) * v.y + int64_t(r[i + 2]) * v.z);
    };
    return {column(0), column(3), column(6)};
}
