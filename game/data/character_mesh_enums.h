#pragma once

#include <cstdint>

// The numbers of the rows and styles an appearance stores (character_appearance keeps them
// as int32_t), as the types of the pickers that offer them. The numbering is the character
// content's; gaps are part of it. Hats use the seats' e_hat_mesh.
enum e_hair_mesh : uint32_t
{
    hair_mesh_bald = 0,
};
enum e_face_upper_mesh : uint32_t
{
    face_upper_mesh_none = 0,
};
enum e_face_mid_mesh : uint32_t
{
    face_mid_mesh_none = 0,
};
enum e_face_lower_mesh : uint32_t
{
    face_lower_mesh_none = 0,
};
enum e_shirt_style : uint32_t
{
    shirt_style_none = 0,
};
enum e_trouser_style : uint32_t
{
    trouser_style_shorts = 0,
};
enum e_shoe_style : uint32_t
{
    shoe_style_none = 0,
};
enum e_glasses_mesh : uint32_t
{
    glasses_mesh_none = 0,
};
enum e_mask_mesh : uint32_t
{
    mask_mesh_none = 0,
};
enum e_clothing_mesh : uint32_t
{
    clothing_mesh_none = 0,
};
