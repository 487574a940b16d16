#pragma once

#include "engine/render/mm_material.h"

class mm_camera;
class mm_resource_geometry;
class mm_resource_texture;

// The map's fog of war: the unknown part of the map under a dark veil, from the fog
// texture's red channel.
class c_material_map_fog : public mm_material
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* textureDiffuse = nullptr;

    // Program "graphics/shaders/map_fog".
    void init(mm_resource_manager& manager);
    // Binds the program with the camera; false, with nothing bound, when it cannot draw.
    bool begin(const mm_camera& camera) const;
    // The quad (position at 0, uv at 16 of 24-byte vertices) with the texture on unit 0.
    void draw(const mm_resource_geometry& quad, const mm_resource_texture& texture, const mm_mat4& world) const;
};
