#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"

#include <cstdint>

class c_resource_object_geometry;
class c_resource_object_instance_buffer;
class c_resource_object_texture;

// The particle, vegetation, quad and effect records of the draw lists. Positions and
// transforms are relative to the lists' origin unless a field says otherwise. Fields the
// lists only carry for their writers and readers are named for their width.

// A run of a particle geometry under one transform.
struct c_render_transform_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    // 0 draws the whole geometry.
    uint32_t index_count = 0;
    mm_mat4 transform;
    // The list's own value: a weather particle's blend towards grey, a star field's factor.
    float parameter = 0.0f;
    // A weather particle drawn in the dark grey of the flagged add.
    uint8_t flag = 0;
};

// Bubbles: a particle run with its colour.
struct c_render_flagged_transform_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_aabb_f64 bounds{};
    uint8_t flag = 1;
    // Packed RGBA.
    uint32_t color = 0xffffffffu;
};

// A cell of trees or foliage, drawn instanced at one of three levels of detail: `words[0]`
// records of `instances` from its start, each placed relative to the transform's
// translation (the cell's origin).
struct c_render_level_mesh_record
{
    const void* owner = nullptr;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    float parameter = 0.0f;
    const void* reference = nullptr;
    uint16_t half_words[2] = {};
    uint8_t byte = 0;
    uint32_t words[3] = {};
    int32_t kind = 0;
    // At most 2.
    int32_t level = 0;
    // The submitter's instance buffer, read by the passes on the main thread; null draws
    // nothing.
    const c_resource_object_instance_buffer* instances = nullptr;
};

// A textured quad: a geometry of textured, coloured vertices (mm_vf_pos_uv_clr) drawn whole
// with one texture; its one transform is stored as both.
struct c_render_transform_pair_record
{
    uint32_t kind = 0;
    uint32_t zero_words[2] = {};
    const c_resource_object_texture* texture = nullptr;
    const c_resource_object_geometry* mesh = nullptr;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    // The additive quads' brightness factor; the quad adds store 1.0.
    float scale = 0.0f;
    uint16_t half_word = 0;
    // The colour, each word a float's bits: the additive quads' tint; the plain quads draw
    // untinted.
    uint32_t words[3] = {};
};

// An ocean tile.
struct c_render_single_transform_mesh_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t zero_words[2] = {};
    mm_mat4 transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    uint32_t word = 0;
    // The indices the render camera's draws take: `index_count` from `first_index`, or the
    // whole mesh for a count of 0.
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// A sea mesh whose foam the frame knows: the runs of its indices whose triangles can show
// foam, `range_count` pairs of [first, end) from `first_range` in the lists' foam ranges,
// made with the vertices the frame's upload carries.
struct c_render_foam_mesh_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_range = 0;
    uint32_t range_count = 0;
};

// Wind particles: the owner draws its own particles.
struct c_render_owner_record
{
    const void* owner = nullptr;
    uint32_t zero_word = 0;
    uint32_t kind = 0;
    uint32_t count = 0;
    mm_mat4 transform;
    // The owner's streak mesh and texture, set by the submitter: the passes run on the main
    // thread and never read the owner.
    const c_resource_object_geometry* mesh = nullptr;
    const c_resource_object_texture* texture = nullptr;
};

// A monitor screen: the camera's picture under what the scripts drew, on the unit quad placed
// by the blended transforms times the screen's own size.
struct c_render_triple_transform_record
{
    // The monitor's targets, not owned: the camera feed's picture and the scripts' drawing.
    c_resource_handle video_target;
    c_resource_handle overlay_target;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    // The screen's size; not moved by the origin.
    mm_mat4 third_transform;
    // A powered camera feeds the screen: its picture shows under the drawing.
    uint8_t video_flag = 0;
    // A mirrored screen's quad is wound the other way.
    uint8_t cull_front = 0;
    // How bright the screen shines: its monitor's supply.
    float alpha = 1.0f;
};

// A shockwave between two points.
struct c_render_segment_record
{
    mm_vec3 start;
    mm_vec3 end;
    // The culling reads it as the wave's radius.
    float radius = 0.0f;
    const void* reference = nullptr;
    uint8_t visible = 1;
};

// A tornado between two points with the caller's six values.
struct c_render_parameter_segment_record
{
    uint32_t word = 0;
    uint32_t zero_words[2] = {};
    mm_vec3 start;
    mm_vec3 end;
    uint32_t kind = 0;
    // Packed RGBA.
    uint32_t color = 0xffffffffu;
    const void* reference = nullptr;
    double values[6] = {};
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
};

// Volcanic ash over a box, with its cloud's two points: the corners of the ground height map
// it stands on (`references[0]`, a texture object).
struct c_render_bounded_transform_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t word = 0;
    uint32_t zero_words[2] = {};
    mm_mat4 transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    float parameter = 0.0f;
    uint32_t value = 0;
    mm_vec3 points[2];
    const void* references[2] = {};
    // The eruption's progress a tick ago (`parameter` is the latest), the column's width and
    // its height at full progress; set by the submitter.
    float previous_parameter = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;
};

// A fish with its swimming animation.
struct c_render_fish_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    mm_mat4 transform;
    mm_mat4 previous_transform;
    mm_aabb_f64 bounds{};
    uint8_t visible = 1;
    float light_factor = 1.0f;
    float animation_scale = 0.0f;
    // The pass derives the time phase from it; 0 gives a phase of 0.
    float animation_rate = 0.0f;
    float time_phase_offset = 0.0f;
};

// A smoke mesh in its colour.
struct c_render_coloured_mesh_record
{
    const c_resource_object_geometry* mesh = nullptr;
    uint32_t zero_words[2] = {};
    mm_mat4 transform;
    mm_mat4 previous_transform;
    // Packed RGBA.
    uint32_t color = 0xffffffffu;
};

// Where a character is, for the frame's markers: world positions, not moved by the origin.
struct c_render_character_marker_record
{
    uint16_t id = 0;
    mm_vec3_f64 position;
    mm_vec3_f64 previous_position;
    uint8_t byte = 0;
};
