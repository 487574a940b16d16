/*
 * Holds the drawing resources that the elements of an overlay share, and wraps the materials in
 * simple calls for boxes, sprites, texts and coloured quads. `init` must run first, since it
 * registers the buffers, materials and textures with the resource manager. Texts take two steps:
 * `build_text` lays one out into a mesh that the caller keeps, and `draw_text` draws that mesh
 * each frame until `release_text` gives it back.
 */
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "engine/ui/draw/mm_ui_material_bind.h"

namespace
{

// Alpha is the high byte and red the low one, so 0xff00a3ff is red 255, green 163, blue 0. The
// first 16 entries colour chart bars; the later ones are picked by the index constants. An entry
// missing here would be zero, thus fully transparent.
constexpr uint32_t palette_values[dev_ui_palette_count] = {
    0xffe8f1ff, 0xff532b1d, 0xff53257e, 0xff518700, 0xff3652ab, 0xff4f575f, 0xffc7c3c2, 0xffe424fb,
    0xff4d00ff, 0xff00a3ff, 0xff27ffff, 0xff56e700, 0xffffad29, 0xff9c7683, 0xffa877ff, 0xffaaccff,
    0xff000000, 0xff404040, 0xffa4a4a4, 0xff606060, 0xff86863b, 0xff404040,
};

struct sprite_rect
{
    // Both x edges come before the y edges: {1, 51, 1, 16} spans 50 by 15 texels.
    uint32_t x0, x1, y0, y1;
};

// On the 64 x 64 icon sheet: the banner, then the icons of warning levels 1, 2 and 3.
constexpr sprite_rect sprite_rects[dev_ui_sprite_count] = {
    {1, 51, 1, 16}, {23, 32, 17, 26}, {11, 22, 17, 26}, {1, 10, 17, 26}};
constexpr uint32_t icon_sheet_edge = 64;

} // namespace

void mm_dev_ui_sprite::texture_rectangle(float out[4]) const
{
    // An empty atlas gives an empty rectangle rather than a division by zero.
    float w = atlas_width != 0 ? float(atlas_width) : 0.0f;
    float h = atlas_height != 0 ? float(atlas_height) : 0.0f;
    // For the banner on the 64 texel sheet this gives 1/64, 51/64, 1/64 and 16/64.
    out[0] = w != 0.0f ? float(x0) / w : 0.0f;
    out[1] = w != 0.0f ? float(x1) / w : 0.0f;
    out[2] = h != 0.0f ? float(y0) / h : 0.0f;
    out[3] = h != 0.0f ? float(y1) / h : 0.0f;
}

mm_dev_ui_style::mm_dev_ui_style()
{
    // Gives the palette defined values for elements that read it before `init`.
    for (uint32_t& c : palette)
        c = 0xffffffff;
}

void mm_dev_ui_style::init(mm_file_system& files, mm_resource_manager& manager)
{
    resources = &manager;
    // The quad buffer has to exist before the two quad materials, which are handed its pointer.
    quad_buffer = manager.buffers.add(new mm_ui_quad_buffer(4));
    ui_quad_buffer_write(*quad_buffer);
    basic.init(manager);
    basic_texture.init(manager);
    quad.init(manager, quad_buffer);
    quad_texture.init(manager, quad_buffer);

    font.load_bmfont(files, mm_file_path(mm_file_root_system, "small.xml"));
    // Nearest when magnified, mipmapped when minified, repeating.
    font_texture = manager.get_texture({mm_file_path(mm_file_root_system, "small_0.txtr"), 0, 2, 0});
    mm_resource_texture* icons = manager.get_texture({mm_file_path(mm_file_root_system, "icons.txtr"), 0, 2, 0});

    for (uint32_t i = 0; i < dev_ui_sprite_count; ++i)
    {
        const sprite_rect& r = sprite_rects[i];
        sprites[i] = {icons, icon_sheet_edge, icon_sheet_edge, r.x0, r.x1, r.y0, r.y1};
    }
    for (uint32_t i = 0; i < dev_ui_palette_count; ++i)
        palette[i] = palette_values[i];
    hovered = nullptr;
    active = nullptr;
}

void mm_dev_ui_style::build_text(mm_font_text& text, const mm_string& value, uint32_t kind, uint32_t box_width,
                                 uint32_t box_height)
{
    // Without a manager there is nowhere to put a mesh, so the text is left as it was.
    if (resources == nullptr)
        return;
    // The text keeps a pointer to this style's font, so the style must outlive it. Font, box and
    // anchor are set before `set_text`, which does the layout with them.
    text.font = &font;
    text.line_spacing = 2.0f;
    text.scale = 1.0f;
    text.anchor = kind;
    text.box_width = float(box_width);
    text.box_height = float(box_height);
    text.set_text(*resources, value);
}

void mm_dev_ui_style::release_text(mm_font_text& text)
{
    if (text.geometry != nullptr && resources != nullptr)
        resources->release_geometry(text.geometry);
    // Cleared so that a second release does nothing and `draw_text` skips the text.
    text.geometry = nullptr;
}

void mm_dev_ui_style::draw_quad(const mm_camera& camera, int32_t x, int32_t y, uint32_t w, uint32_t h,
                                uint32_t color, float opacity)
{
    // When the material cannot begin, nothing is drawn and there is no program to unbind.
    if (!ui_material_begin(quad, camera))
        return;
    // The unit quad is stretched to w by h and moved to (x, y), so one buffer serves boxes of
    // every size.
    quad.draw(ui_box_matrix(float(x), float(y), float(w), float(h)), color, opacity);
    quad.program->unbind();
}

void mm_dev_ui_style::draw_sprite(const mm_camera& camera, const mm_dev_ui_sprite& sprite, const float uv[4],
                                  int32_t x, int32_t y, uint32_t w, uint32_t h, uint32_t color, float opacity)
{
    if (!ui_material_begin_textured(quad_texture, camera))
        return;
    quad_texture.draw(ui_box_matrix(float(x), float(y), float(w), float(h)), sprite.texture, uv, color, opacity);
    quad_texture.program->unbind();
}

void mm_dev_ui_style::draw_text(const mm_camera& camera, const mm_font_text& text, float tx, float ty)
{
    if (text.geometry == nullptr || font_texture == nullptr)
        return;
    if (!ui_material_begin_textured(basic_texture, camera))
        return;
    // The mesh already has its final size, so the 1 by 1 box only moves it to (tx, ty).
    basic_texture.draw_geometry(*text.geometry, *font_texture, ui_box_matrix(tx, ty, 1.0f, 1.0f), 1.0f,
                                mm_color8{255, 255, 255, 255});
    basic_texture.program->unbind();
}

void mm_dev_ui_style::draw_colored(const mm_camera& camera, const mm_drawable_geometry<mm_vf_pos_clr>& geometry,
                                   int32_t x, int32_t y)
{
    if (!ui_material_begin(basic, camera))
        return;
    // As with text, the vertices are in final units and the matrix only shifts them; white at full
    // opacity leaves the vertex colours as they are.
    basic.draw(geometry, ui_box_matrix(float(x), float(y), 1.0f, 1.0f), 1.0f, mm_color8{255, 255, 255, 255});
    basic.program->unbind();
}
