// Builds a bitmap font from a TrueType or OpenType file (a collection's first face): an XML
// descriptor, and the image of its one page, white with the coverage as alpha, for
// txtr_writer to turn into the page's texture. It holds printable ASCII and the Latin-1
// letters and signs at the given pixel height. The descriptor names the page by the page
// image's name with the extension ".txtr".
//
// A source ending ".pixels" is a pixel font of our own instead: each glyph drawn as rows of
// '#' (lit) and '.' on one line, after its code point; every row is <pixel height> tall,
// and the "advance", "line_height" and "base" lines give the grid (see tools/fonts/).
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
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct placed_glyph
{
    int code_point;
    int x, y, width, height;
    int x_offset, y_offset, x_advance;
    // Pixel fonts only: `height` rows of `width` characters, '#' lit.
    std::vector<std::string> rows;
};

struct font_metrics
{
    int base = 0;
    int line_height = 0;
};

// Reads a pixel font source; an empty text on success, else what is wrong.
std::string read_pixel_font(const std::string& path, int pixel_height, std::vector<placed_glyph>& glyphs,
                            font_metrics& metrics)
{
    std::ifstream file(path);
    if (!file)
        return "cannot read " + path;
    int advance = 0;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number)
    {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (first == "advance" || first == "line_height" || first == "base")
        {
            int value = 0;
            if (!(words >> value) || value < 0 || value > 256)
                return where + "a number from 0 to 256 must follow " + first;
            (first == "advance" ? advance : first == "base" ? metrics.base : metrics.line_height) = value;
            continue;
        }
        placed_glyph g{std::atoi(first.c_str()), 0, 0, 0, pixel_height, 0, 0, advance, {}};
        if (g.code_point < 32 || g.code_point > 255)
            return where + "a code point from 32 to 255 must start a glyph";
        for (std::string row; words >> row;)
        {
            if (row == "-")
                continue; // a glyph with no pixels
            if (row.find_first_not_of("#.") != std::string::npos || (!g.rows.empty() && row.size() != g.rows[0].size()))
                return where + "rows are '#' and '.' and all of one width";
            g.rows.push_back(row);
        }
        if (!g.rows.empty() && int(g.rows.size()) != pixel_height)
            return where + "a glyph has " + std::to_string(pixel_height) + " rows";
        g.width = g.rows.empty() ? 0 : int(g.rows[0].size());
        g.height = g.rows.empty() ? 0 : pixel_height;
        glyphs.push_back(g);
    }
    std::sort(glyphs.begin(), glyphs.end(),
              [](const placed_glyph& a, const placed_glyph& b) { return a.code_point < b.code_point; });
    for (size_t i = 1; i < glyphs.size(); ++i)
        if (glyphs[i].code_point == glyphs[i - 1].code_point)
            return path + ": code point " + std::to_string(glyphs[i].code_point) + " twice";
    return "";
}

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

    const std::string source = argv[1];
    const bool pixel_font = source.size() > 7 && source.compare(source.size() - 7, 7, ".pixels") == 0;
    std::vector<unsigned char> data;
    stbtt_fontinfo face;
    float scale = 0.0f;
    font_metrics metrics;
    std::vector<placed_glyph> glyphs;
    int pad = 0;
    if (pixel_font)
    {
        const std::string error = read_pixel_font(source, pixel_height, glyphs, metrics);
        if (!error.empty())
            return fail(error);
    }
    else
    {
        std::ifstream file(source, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const int offset = data.size() >= 16 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
        if (offset < 0 || size_t(offset) >= data.size() || !stbtt_InitFont(&face, data.data(), offset))
            return fail("not a font: " + source);

        // A clear border around each glyph: a tall font drawn small turns a thin stroke (an
        // underscore) into a quad under a pixel high, which covers no pixel centre on some rows
        // and vanishes; the border keeps every glyph's quad a few pixels tall.
        pad = pixel_height / 16;
        scale = stbtt_ScaleForPixelHeight(&face, float(pixel_height));
        int ascent = 0, descent = 0, line_gap = 0;
        stbtt_GetFontVMetrics(&face, &ascent, &descent, &line_gap);
        metrics.base = int(std::lround(ascent * scale));
        metrics.line_height = int(std::lround((ascent - descent + line_gap) * scale));

        for (int c : character_set())
        {
            if (stbtt_FindGlyphIndex(&face, c) == 0)
                continue;
            int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointHMetrics(&face, c, &advance, &bearing);
            stbtt_GetCodepointBitmapBox(&face, c, scale, scale, &x0, &y0, &x1, &y1);
            glyphs.push_back({c, 0, 0, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad, x0 - pad, metrics.base + y0 - pad,
                              int(std::lround(advance * scale)), {}});
        }
    }
    const int base = metrics.base;
    const int line_height = metrics.line_height;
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
    {
        if (!pixel_font)
        {
            stbtt_MakeCodepointBitmap(&face, coverage.data() + (g.y + pad) * side + g.x + pad, g.width - 2 * pad,
                                      g.height - 2 * pad, side, scale, scale, g.code_point);
            continue;
        }
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                coverage[size_t(g.y + y) * side + size_t(g.x + x)] = g.rows[size_t(y)][size_t(x)] == '#' ? 255 : 0;
    }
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
    // Pixel fonts keep to their grid: no kerning.
    for (const placed_glyph& a : glyphs)
    {
        for (const placed_glyph& b : glyphs)
        {
            if (pixel_font)
                break;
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
