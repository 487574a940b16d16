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

static_assert(sizeof(mm_vf_pos) == 12);
static_assert(sizeof(mm_vf_pos_clr) == 16 && offsetof(mm_vf_pos_clr, color) == 12);
static_assert(sizeof(mm_vf_pos_uv) == 20 && offsetof(mm_vf_pos_uv, u) == 12);
static_assert(sizeof(mm_vf_pos_uv_clr) == 24 && offsetof(mm_vf_pos_uv_clr, color) == 12 &&
              offsetof(mm_vf_pos_uv_clr, u) == 16);
static_assert(sizeof(mm_vf_pos_clr_normal) == 28 && offsetof(mm_vf_pos_clr_normal, color) == 12 &&
              offsetof(mm_vf_pos_clr_normal, nx) == 16);
