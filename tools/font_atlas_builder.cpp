// Builds a bitmap font from a TrueType or OpenType file (a collection's first face): an XML
// descriptor, and the image of its one page, white with the coverage as alpha, for
// txtr_writer to turn into the page's texture. It holds printable ASCII and the Latin-1
// letters and signs at the given pixel height. The descriptor names the page by the page
// image's name with the extension ".txtr".
//
//   font_atlas_builder <font file> <pixel height> <out.xml> <page.png>

#include "tools/tool_output.h"

#include <lodepng.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace
{

struct placed_glyph
{
    int code_point;
    int x, y, width, height;
    int x_offset, y_offset, x_advance;
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "font_atlas_builder: %s\n", message.c_str());
    return 1;
}

std::vector<int> character_set()
{
    std::vector<int> set;
    for (int c = 32; c < 127; ++c)
        set.push_back(c);
    for (int c = 160; c < 256; ++c)
        set.push_back(c);
    return set;
}

// Places the glyphs in rows on a square page of `side` texels, one texel apart and from
// the edge. False when they do not all fit.
bool pack(std::vector<placed_glyph>& glyphs, int side)
{
    int x = 1, y = 1, row_bottom = 1;
    for (placed_glyph& g : glyphs)
    {
        if (x + g.width + 1 > side)
        {
            x = 1;
            y = row_bottom;
        }
        if (x + g.width + 1 > side || y + g.height + 1 > side)
            return false;
        g.x = x;
        g.y = y;
        x += g.width + 1;
        row_bottom = std::max(row_bottom, y + g.height + 1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return fail("usage: font_atlas_builder <font file> <pixel height> <out.xml> <page.png>");
    const std::string xml_path = argv[3];
    const std::string png_path = argv[4];
    std::string page_name = png_path.substr(png_path.find_last_of('/') + 1);
    page_name = page_name.substr(0, page_name.find_last_of('.')) + ".txtr";
    const int pixel_height = std::atoi(argv[2]);
    if (pixel_height < 4 || pixel_height > 256)
        return fail("the pixel height must be 4 to 256");

    std::ifstream file(argv[1], std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo face;
    const int offset = data.size() >= 16 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || size_t(offset) >= data.size() || !stbtt_InitFont(&face, data.data(), offset))
        return fail(std::string("not a font: ") + argv[1]);

    const float scale = stbtt_ScaleForPixelHeight(&face, float(pixel_height));
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&face, &ascent, &descent, &line_gap);
    const int base = int(std::lround(ascent * scale));
    const int line_height = int(std::lround((ascent - descent + line_gap) * scale));

    std::vector<placed_glyph> glyphs;
    for (int c : character_set())
    {
        if (stbtt_FindGlyphIndex(&face, c) == 0)
            continue;
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&face, c, &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&face, c, scale, scale, &x0, &y0, &x1, &y1);
        glyphs.push_back({c, 0, 0, x1 - x0, y1 - y0, x0, base + y0, int(std::lround(advance * scale))});
    }
    if (glyphs.empty())
        return fail("the font has none of the characters");

    int side = 64;
    while (!pack(glyphs, side))
    {
        side *= 2;
        if (side > 4096)
            return fail("the glyphs do not fit on a 4096 x 4096 page");
    }

    std::vector<unsigned char> coverage(size_t(side) * side, 0);
    for (const placed_glyph& g : glyphs)
        stbtt_MakeCodepointBitmap(&face, coverage.data() + g.y * side + g.x, g.width, g.height, side, scale, scale,
                                  g.code_point);
    std::vector<unsigned char> page(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        page[4 * i + 3] = coverage[i];

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    xml += "\t<info size=\"" + std::to_string(pixel_height) + "\"/>\n";
    xml += "\t<common lineHeight=\"" + std::to_string(line_height) + "\" base=\"" + std::to_string(base) +
           "\" scaleW=\"" + std::to_string(side) + "\" scaleH=\"" + std::to_string(side) + "\" pages=\"1\"/>\n";
    xml += "\t<pages>\n\t\t<page id=\"0\" file=\"" + page_name + "\"/>\n\t</pages>\n";
    xml += "\t<chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    for (const placed_glyph& g : glyphs)
    {
        xml += "\t\t<char id=\"" + std::to_string(g.code_point) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
               std::to_string(g.y) + "\" width=\"" + std::to_string(g.width) + "\" height=\"" +
               std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.x_offset) + "\" yoffset=\"" +
               std::to_string(g.y_offset) + "\" xadvance=\"" + std::to_string(g.x_advance) +
               "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "\t</chars>\n";
    std::string kernings;
    int kerning_count = 0;
    for (const placed_glyph& a : glyphs)
    {
        for (const placed_glyph& b : glyphs)
        {
            const int amount = int(std::lround(stbtt_GetCodepointKernAdvance(&face, a.code_point, b.code_point) * scale));
            if (amount == 0)
                continue;
            ++kerning_count;
            kernings += "\t\t<kerning first=\"" + std::to_string(a.code_point) + "\" second=\"" +
                        std::to_string(b.code_point) + "\" amount=\"" + std::to_string(amount) + "\"/>\n";
        }
    }
    xml += "\t<kernings count=\"" + std::to_string(kerning_count) + "\">\n" + kernings + "\t</kernings>\n</font>\n";

    tool_output descriptor;
    descriptor.bytes = xml;
    if (!descriptor.save(xml_path))
        return fail("cannot write " + xml_path);
    if (unsigned error = lodepng::encode(png_path, page, unsigned(side), unsigned(side), LCT_RGBA, 8))
        return fail(png_path + ": " + lodepng_error_text(error));
    return 0;
}
