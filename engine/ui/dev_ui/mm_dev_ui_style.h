#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_font_text.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/draw/mm_material_ui_quad.h"

#include <cstdint>

class mm_camera;
class mm_dev_ui_element;

// A rectangle of the icon sheet, in texels (y from the bottom row).
struct mm_dev_ui_sprite
{
    mm_resource_texture* texture = nullptr;
    uint32_t atlas_width = 0;
    uint32_t atlas_height = 0;
    uint32_t x0 = 0;
    uint32_t x1 = 0;
    uint32_t y0 = 0;
    uint32_t y1 = 0;

    // u_left, u_right, v_bottom, v_top; zeros for an empty atlas.
    void texture_rectangle(float out[4]) const;
};

// Indexes of the palette entries that items use by meaning.
constexpr uint32_t dev_ui_palette_count = 22;
constexpr uint32_t dev_ui_palette_bars = 0;
constexpr uint32_t dev_ui_palette_black = 16;
constexpr uint32_t dev_ui_palette_rest = 17;
constexpr uint32_t dev_ui_palette_hover = 18;
constexpr uint32_t dev_ui_palette_editing = 19;
constexpr uint32_t dev_ui_palette_held = 20;

// Sprites of the icon sheet.
constexpr uint32_t dev_ui_sprite_banner = 0;
constexpr uint32_t dev_ui_sprite_count = 4;

// The text colour of "<1>" runs.
constexpr uint32_t dev_ui_grey = 0xffacacac;

// A 32-bit overlay colour (red in the low byte) as its four bytes.
inline mm_color8 dev_ui_color8(uint32_t color)
{
    return math_color8_from_u32(color);
}

// What every element of one overlay tree shares: where its GPU objects come from, how it
// draws, its font, icons and colours, and which elements the pointer and focus are on.
struct mm_dev_ui_style
{
    mm_resource_manager* resources = nullptr;
    mm_material_basic basic;
    mm_material_basic_texture basic_texture;
    mm_material_ui_quad quad;
    mm_material_ui_quad_texture quad_texture;
    mm_ui_quad_buffer* quad_buffer = nullptr;
    mm_font font;
    mm_resource_texture* font_texture = nullptr;
    mm_dev_ui_sprite sprites[dev_ui_sprite_count];
    // Red in the low byte; opaque white until init.
    uint32_t palette[dev_ui_palette_count];
    mm_dev_ui_element* hovered = nullptr;
    mm_dev_ui_element* active = nullptr;

    mm_dev_ui_style();

    // Materials, the unit quad, the font "small.xml" with its page and the icon sheet
    // "icons.txtr" under "system/", the sprites and the palette. The GPU objects are made
    // when the manager next creates.
    void init(mm_file_system& files, mm_resource_manager& manager);

    // A text laid out with the overlay's font, the given alignment kind and box, then
    // handed to the manager as a mesh (none for a text without glyphs).
    void build_text(mm_font_text& text, const mm_string& value, uint32_t kind, uint32_t box_width,
                    uint32_t box_height);
    // Gives a text's mesh back to the manager.
    void release_text(mm_font_text& text);

    // Each draw binds its program, draws and leaves no program bound.
    // A flat box; colour red in the low byte.
    void draw_quad(const mm_camera& camera, int32_t x, int32_t y, uint32_t w, uint32_t h, uint32_t color,
                   float opacity);
    void draw_sprite(const mm_camera& camera, const mm_dev_ui_sprite& sprite, const float uv[4], int32_t x,
                     int32_t y, uint32_t w, uint32_t h, uint32_t color, float opacity);
    // A text mesh with its origin at (tx, ty); nothing without a mesh.
    void draw_text(const mm_camera& camera, const mm_font_text& text, float tx, float ty);
    // Coloured quads with their origin at (x, y).
    void draw_colored(const mm_camera& camera, const mm_drawable_geometry<mm_vf_pos_clr>& geometry, int32_t x,
                      int32_t y);
};
