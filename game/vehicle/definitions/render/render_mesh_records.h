#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/templates/mm_array.h"
#include "game/vehicle/definitions/render/c_clip_plane.h"
#include "game/vehicle/definitions/render/c_render_mesh_instance.h"

#include <cstdint>

class c_resource_object_geometry;
class c_resource_object_instance_buffer;

// The mesh records of the draw lists beside the common mesh instance. Transforms are relative
// to the lists' origin, boxes too but kept in double precision.

// A mesh drawn dithered away by its fade alpha.
struct c_render_faded_mesh_instance : c_render_mesh_instance
{
    float fade_alpha = 1.0f;
};

// A mesh cut by the caller's section plane.
struct c_render_clipped_mesh_instance
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    // 0 draws the whole geometry.
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    float light_factor = 1.0f;
    // The caller's; the lists only carry it.
    const void* reference = nullptr;
    // Preview, force colour, disable colour replace, front face.
    uint8_t flags[4] = {};
    // The glass and additive variants' value (colour alpha, intensity).
    float parameter = 0.0f;
    uint8_t flag = 0;
    // Packed RGBA.
    uint32_t color = 0xffffffffu;
    c_clip_plane clip;
};

// A skinned mesh with its bone palettes at the latest and the previous tick. The record owns
// its palettes: the queue frees them with the record.
struct c_render_skinned_mesh_instance
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    float light_factor = 1.0f;
    // Packed RGBA.
    uint32_t color = 0xffffffffu;
    uint8_t front_face = 0;
    uint8_t preview = 0;
    // Squared distance to the camera point for the skinned glass list.
    float sort_key = 0.0f;
    uint8_t force_color = 0;
    float intensity = 1.0f;
    mm_array<mm_mat4> bones;
    mm_array<mm_mat4> previous_bones;
    uint32_t bone_count = 0;
    // The bone the frame shrinks by `hidden_bone_scale` (a character's own head); -1 none.
    int32_t hidden_bone = -1;
    float hidden_bone_scale = 1.0f;

    // Both palettes resized to `count` and copied.
    void set_palettes(const mm_mat4* current, const mm_mat4* previous, uint32_t count);
};

// A skinned mesh for the shadow maps: one palette.
struct c_render_skinned_shadow_instance
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    uint8_t front_face = 0;
    uint8_t optional = 0;
    mm_array<mm_mat4> bones;
    uint32_t bone_count = 0;

    void set_palette(const mm_mat4* current, uint32_t count);
};

// A mesh drawn into depth only: shadow casters, depth meshes, interior volumes, waterline hulls.
struct c_render_shadow_caster
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    // 0 draws the whole geometry.
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    // Drawn with front faces culled instead of back faces.
    uint8_t front_face = 0;
    // Drawn only by the shadow passes that include optional casters.
    uint8_t optional = 0;
    // A waterline hull's water height.
    float parameter = 0.0f;
};

// A shadow caster drawn once per record of an instance buffer: `instance_count` records from
// byte `first_byte` on, each a world matrix relative to the transform's translation.
struct c_render_instanced_shadow_caster : c_render_shadow_caster
{
    const c_resource_object_instance_buffer* instances = nullptr;
    uint32_t instance_count = 0;
    uint32_t first_byte = 0;
};
