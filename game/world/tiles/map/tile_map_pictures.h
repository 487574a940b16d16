#pragma once

// The two top-down pictures a tile's map is traced from, drawn without a GPU as the tile
// editor's height and land programs draw them: the tile's 1000 m square in 1024 x 1024
// pixels, north up, each pixel showing the topmost surface at its centre. The height picture
// holds the height code in red (black where nothing is drawn, as deep as 274 m below the
// sea); the land picture the colour of the triangle's last vertex, only where that surface
// stands above the sea. The world generator bakes the build's maps from these, so that the
// editor's bake of an unchanged tile traces the same pictures.

#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_mesh_file.h"

#include <cstdint>
#include <vector>

class c_scene_tile_definition;

// The height program's code for a height in metres: 127.5 at the sea, rising 0.2 a metre
// above it, and below it through 123.5, 119.5, 115.5 and 111.5 at -3, -7, -12 and -20 m, so
// that a red byte above 127, 123, 119, 115 or 111 (or above 127 + 4k for the contour k,
// 20k m) means "at or above" the height it stands for. Rounded as the picture stores it.
uint8_t tile_map_height_code(float height);

// The camera both pictures are drawn with: straight down from 750 m over the tile's centre,
// north up the picture, its far plane `far_plane` below it (750 m for the land, down to the
// sea).
void tile_map_camera(mm_camera_orthographic& camera, float far_plane);

class tile_map_pictures
{
public:
    tile_map_pictures();

    // Every triangle of the mesh's usable sub-meshes, placed by `world`.
    void add_mesh(const mm_mesh_file& mesh, const mm_mat4_f64& world);
    // The tile's static meshes in their order, read from the folder `rom` holds them under.
    // False, with the meshes read so far drawn, when a file cannot be read.
    bool add_tile(const c_scene_tile_definition& definition, const mm_string& rom);

    // The pictures as the editor's bake reads them back (RGBA, 1024 x 1024).
    void height_picture(mm_image& out) const;
    void land_picture(mm_image& out) const;

private:
    // A corner as the programs hand it on: its clip position (w is 1 under this camera),
    // with each picture's depth, and the height it passes on.
    struct vertex
    {
        float x, y;
        float height_z, land_z;
        float height;
    };
    // A corner of a triangle cut at one picture's near and far planes.
    struct clipped
    {
        float x, y, z;
        float height;
    };

    void add_triangle(const vertex& a, const vertex& b, const vertex& c, uint32_t colour);
    void draw(const clipped& a, const clipped& b, const clipped& c, bool land, uint32_t colour);

    mm_mat4 m_height_view, m_land_view;
    // Per pixel, GL rows from the bottom: each picture's depth buffer, the height drawn and
    // the colour.
    std::vector<float> m_height_depth, m_land_depth;
    std::vector<float> m_height;
    std::vector<uint32_t> m_colour;
};
