#pragma once

#include <cstddef>
#include <cstdint>

// GPU vertex layouts: little-endian, no padding. A colour is a 32-bit word whose bytes in
// memory are red, green, blue, alpha (0xff000000 is opaque black), read by the shaders as
// four normalised bytes.

struct mm_vf_pos
{
    float x, y, z;
};

struct mm_vf_pos_clr
{
    float x, y, z;
    uint32_t color;
};

struct mm_vf_pos_uv
{
    float x, y, z;
    float u, v;
};

struct mm_vf_pos_uv_clr
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

struct mm_vf_pos_clr_normal
{
    float x, y, z;
    uint32_t color;
    float nx, ny, nz;
};

struct mm_vf_pos_normal
{
    float x, y, z;
    float nx, ny, nz;
};

struct mm_vf_pos_uv_normal
{
    float x, y, z;
    float u, v;
    float nx, ny, nz;
};

struct mm_vf_pos_clr_uv_normal
{
    float x, y, z;
    uint32_t color;
    float u, v;
    float nx, ny, nz;
};

// The binormal follows the normal.
struct mm_vf_pos_uv_binormal
{
    float x, y, z;
    float u, v;
    float nx, ny, nz;
    float bx, by, bz;
};

// Skinned meshes: bytes 16 to 23 carry data the skinning draws do not read; four bone
// weights follow the normal.
struct mm_vf_skinned
{
    float x, y, z;
    uint32_t color;
    uint8_t extra[8];
    float nx, ny, nz;
    float bone_weights[4];
};

// Meshes whose vertices move on their own carry their velocity for motion vectors.
struct mm_vf_pos_clr_normal_velocity
{
    float x, y, z;
    uint32_t color;
    float nx, ny, nz;
    float vx, vy, vz;
};

static_assert(sizeof(mm_vf_pos) == 12);
static_assert(sizeof(mm_vf_pos_clr) == 16 && offsetof(mm_vf_pos_clr, color) == 12);
static_assert(sizeof(mm_vf_pos_uv) == 20 && offsetof(mm_vf_pos_uv, u) == 12);
static_assert(sizeof(mm_vf_pos_uv_clr) == 24 && offsetof(mm_vf_pos_uv_clr, color) == 12 &&
              offsetof(mm_vf_pos_uv_clr, u) == 16);
static_assert(sizeof(mm_vf_pos_clr_normal) == 28 && offsetof(mm_vf_pos_clr_normal, color) == 12 &&
              offsetof(mm_vf_pos_clr_normal, nx) == 16);
static_assert(sizeof(mm_vf_pos_normal) == 24 && offsetof(mm_vf_pos_normal, nx) == 12);
static_assert(sizeof(mm_vf_pos_uv_normal) == 32 && offsetof(mm_vf_pos_uv_normal, u) == 12 &&
              offsetof(mm_vf_pos_uv_normal, nx) == 20);
static_assert(sizeof(mm_vf_pos_clr_uv_normal) == 36 && offsetof(mm_vf_pos_clr_uv_normal, color) == 12 &&
              offsetof(mm_vf_pos_clr_uv_normal, u) == 16 && offsetof(mm_vf_pos_clr_uv_normal, nx) == 24);
static_assert(sizeof(mm_vf_pos_uv_binormal) == 44 && offsetof(mm_vf_pos_uv_binormal, u) == 12 &&
              offsetof(mm_vf_pos_uv_binormal, nx) == 20 && offsetof(mm_vf_pos_uv_binormal, bx) == 32);
static_assert(sizeof(mm_vf_skinned) == 52 && offsetof(mm_vf_skinned, color) == 12 &&
              offsetof(mm_vf_skinned, nx) == 24 && offsetof(mm_vf_skinned, bone_weights) == 36);
static_assert(sizeof(mm_vf_pos_clr_normal_velocity) == 40 && offsetof(mm_vf_pos_clr_normal_velocity, color) == 12 &&
              offsetof(mm_vf_pos_clr_normal_velocity, nx) == 16 && offsetof(mm_vf_pos_clr_normal_velocity, vx) == 28);
