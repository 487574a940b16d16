#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/vehicle/definitions/component_voxel_definition.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class c_scene_vehicle_component_microprocessor;

// Where a placed component's cells, surfaces and directions land in its body.

// A microcontroller's design when the component is one, else null.
const c_scene_vehicle_component_microprocessor* component_as_microprocessor(
    const c_scene_vehicle_component_base& component);
// The design's cells for a microcontroller, else the definition's; null without either.
const mm_queue<component_voxel_definition>* component_cell_list(const c_scene_vehicle_component_base& component);
const mm_queue_owned<component_surface_definition>* component_surface_list(
    const c_scene_vehicle_component_base& component);

// The surfaces that bound the hull: a microcontroller design's buoyancy surfaces, else the
// definition's "buoyancy_surfaces"; null without either.
const mm_queue_owned<component_surface_definition>* component_buoyancy_surface_list(
    const c_scene_vehicle_component_base& component);

// The component's rotation applied to a component-space vector.
mm_vec3_s32 component_rotate(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v);
// The body cell of a component-space cell, worked out in 64 bits (positions and rotations
// come from files); false when it lies outside -limit ... limit on some axis, and then
// `out` is untouched.
bool component_body_cell(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v, mm_vec3_s32& out,
                         int32_t limit = 255);

// component_body_cell for many cells of one component: its rotation and position are read
// once, and each cell costs only its own sums.
class component_cell_transform
{
public:
    explicit component_cell_transform(const c_scene_vehicle_component_base& component);

    bool body_cell(const mm_vec3_s32& v, mm_vec3_s32& out, int32_t limit) const
    {
        const int64_t x = r[0] * v.x + r[3] * v.y + r[6] * v.z + origin[0];
        const int64_t y = r[1] * v.x + r[4] * v.y + r[7] * v.z + origin[1];
        const int64_t z = r[2] * v.x + r[5] * v.y + r[8] * v.z + origin[2];
        const auto inside = [limit](int64_t c) { return c >= -int64_t(limit) && c <= int64_t(limit); };
        if (!inside(x) || !inside(y) || !inside(z))
            return false;
        out = {int32_t(x), int32_t(y), int32_t(z)};
        return true;
    }

private:
    int64_t r[9];
    int64_t origin[3];
};
// [R | 0.25 x voxel position]: component-space metres to body metres.
mm_mat4 component_local_transform(const c_scene_vehicle_component_base& component);
// The transposed rotation applied to a body-space vector: its coordinates along the
// component's own axes.
mm_vec3_s32 component_unrotate(const c_scene_vehicle_component_base& component, const mm_vec3_s32& v);
