/*
 * Rasterises a character set from two font files into one grey atlas and hands that to the
 * resource manager as a texture. Glyphs are placed left to right in rows, each row as tall as its
 * tallest glyph, and their atlas coordinates and metrics go into the font in the same pass. The
 * glyphs are sorted last, ready for the font's look-ups.
 */
#include "engine/render/mm_font_atlas.h"

#include <stb_truetype.h>

namespace
{

// Empty texels around each glyph, so that linear filtering and smaller mipmaps blend less of a
// neighbour into it.
constexpr int padding = 4;
constexpr int atlas_side = int(font_atlas_size);

// The first face of a font file or collection; false when the data holds none.
bool open_face(const mm_byte_buffer& data, stbtt_fontinfo& face)
{
    // The collection header the offset look-up reads is 16 bytes.
    if (data.data == nullptr || data.size < 16)
        return false;
    // The look-up gives a negative offset when the data is no font; this is tested before the face
    // is opened at that offset.
    const int offset = stbtt_GetFontOffsetForIndex(data.data, 0);
    return offset >= 0 && uint32_t(offset) < data.size && stbtt_InitFont(&face, data.data, offset) != 0;
}

} // namespace

bool font_rasterise_atlas(mm_file_system& files, const mm_queue<uint32_t>& character_set, mm_font& font,
                          mm_image& atlas)
{
    // The opened faces point into these buffers instead of copying them, so both must live until
    // the last glyph is drawn.
    mm_byte_buffer main_data;
    mm_byte_buffer fallback_data;
    if (files.read_file(mm_file_path(mm_file_root_rom, font_atlas_main_file), main_data) ||
        files.read_file(mm_file_path(mm_file_root_rom, font_atlas_fallback_file), fallback_data))
        return false;

    // Cleared only after both files were read, so a failed read leaves the font untouched.
    font.glyphs.clear();
    font.kernings.clear();
    stbtt_fontinfo main_face;
    stbtt_fontinfo fallback_face;
    if (!open_face(main_data, main_face) || !open_face(fallback_data, fallback_face))
        return false;

    font.line_height = 96;
    font.base = 72;
    const float base_scale = stbtt_ScaleForPixelHeight(&main_face, 96.0f);

    atlas.allocate(mm_image_format_grey, font_atlas_size, font_atlas_size);
    uint8_t* pixels = atlas.pixels.data;
    // Glyphs write only their own boxes, so the gaps between them have to be zeroed here.
    for (uint32_t i = 0; i < atlas.pixels.size; ++i)
        pixels[i] = 0;

    int pen_x = padding;
    int pen_y = padding;
    int row_bottom = padding;
    for (uint32_t code_point : character_set)
    {
        if (code_point == '\t' || code_point == '\n' || code_point == '\r' || code_point > 0x10FFFF)
            continue;
        const int cp = int(code_point);
        const stbtt_fontinfo* face = &main_face;
        float scale = base_scale;
        // Glyph index 0 is the font's "missing" glyph. A character absent from both fonts is
        // skipped and gets no entry.
        if (stbtt_FindGlyphIndex(&main_face, cp) == 0)
        {
            if (stbtt_FindGlyphIndex(&fallback_face, cp) == 0)
                continue;
            face = &fallback_face;
            // Derived from the main face's scale, not measured from the fallback face.
            scale = 2.0f * base_scale;
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(face, cp, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the baseline with y running down, so y0 is negative for what
        // rises above it.
        stbtt_GetCodepointBitmapBox(face, cp, scale, scale, &x0, &y0, &x1, &y1);
        const int width = x1 - x0;
        const int height = y1 - y0;
        // The padding on the right must also fit: at pen_x 4000 a width of 92 reaches 4096 and
        // starts a new row.
        if (pen_x + width + padding >= atlas_side)
        {
            pen_x = padding;
            pen_y = row_bottom;
        }
        // Ends the whole pass: later characters are dropped too, even those small enough to fit.
        if (pen_y + height + padding >= atlas_side)
            break;
        // A glyph wider than a whole row has nowhere to go.
        if (width < 0 || height < 0 || pen_x + width + padding >= atlas_side)
            continue;

        stbtt_MakeCodepointBitmap(face, pixels + pen_y * atlas_side + pen_x, width, height, atlas_side, scale, scale,
                                  cp);
        // A blank character such as the space has an empty box but still gets a glyph, since text
        // needs its advance.
        mm_glyph* glyph = font.glyphs.push_back_slot();
        *glyph = mm_glyph();
        glyph->code_point = code_point;
        glyph->width = int16_t(width);
        glyph->height = int16_t(height);
        glyph->x_offset = int16_t(x0);
        // From baseline to top of line: y0 = -50 gives 22, with the baseline at 72.
        glyph->y_offset = int16_t(y0 + 72);
        glyph->u_left = float(pen_x) / float(atlas_side);
        glyph->u_right = float(pen_x + width) / float(atlas_side);
        // Rows are not flipped as in load_bmfont, so v_top is the smaller value here.
        glyph->v_bottom = float(pen_y + height) / float(atlas_side);
        glyph->v_top = float(pen_y) / float(atlas_side);
        glyph->x_advance = int16_t(float(advance) * scale);
        pen_x += width + padding;
        // Heights 40 and 60 in a row starting at 4 put the next row at 4 + 60 + 4 = 68.
        if (pen_y + height + padding > row_bottom)
            row_bottom = pen_y + height + padding;
    }
    // The look-ups need sorted glyphs even when the caller's set was not.
    font.sort_glyphs();

    return true;
}

mm_resource_texture* font_register_atlas(mm_resource_manager& manager, const mm_image& atlas)
{
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, "");
    description.mag_filter = 1;
    description.min_filter = 2;
    description.wrap = 0;
    mm_resource_texture* texture = manager.get_texture(description);
    // The size is not checked here: the image must be a full font_atlas_size square, one byte a
    // texel, as font_rasterise_atlas makes it.
    texture->set_pixels(mm_texture_kind_coverage, font_atlas_size, font_atlas_size, atlas.pixels.data);
    return texture;
}

void font_build_atlas(mm_file_system& files, mm_resource_manager& manager, const mm_queue<uint32_t>& character_set,
                      mm_font& font, mm_resource_texture*& texture)
{
    mm_image atlas;
    // On failure `texture` is untouched, but the font may already have been emptied.
    if (!font_rasterise_atlas(files, character_set, font, atlas))
        return;
    texture = font_register_atlas(manager, atlas);
}
