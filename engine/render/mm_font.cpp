/*
 * Fills a font from an XML descriptor and answers glyph and kerning look-ups by binary search.
 * Loading appends to the lists and then sorts them, as the searches give wrong answers on unsorted
 * lists. Code that appends glyphs by other means must call sort_glyphs before the first look-up.
 */
#include "engine/render/mm_font.h"

#include "engine/foundation/serialise/mm_xml_archive.h"

#include <algorithm>
#include <vector>

namespace
{

// A descriptor number as the font keeps it: read as a decimal, then cut to 16 bits.
int16_t read_i16(mm_xml_archive& archive, mm_xml_node* node, const char* key)
{
    // Values beyond 16 bits wrap: 40000 is kept as -25536.
    int32_t value = 0;
    archive.serialise_int(node, key, value, 0);
    return static_cast<int16_t>(value);
}

// Replaces the queue's contents with the elements sorted by `key_of`; equal keys keep
// their order, so the first of a repeated code point stays first.
template <class T, class key_fn>
void stable_sort_queue(mm_queue<T>& queue, key_fn key_of)
{
    std::vector<T> items;
    items.reserve(queue.size());
    for (uint32_t i = 0; i < queue.size(); ++i)
        items.push_back(queue.get(i));
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key_of(a) < key_of(b); });
    queue.clear();
    queue.set_capacity(static_cast<uint32_t>(items.size()));
    for (const T& item : items)
        queue.push_back(item);
}

} // namespace

// The lists grow with each load, but the metrics are overwritten whenever the file has a "common"
// element. Without a readable file or a "font" root the font stays as it was.
void mm_font::load_bmfont(mm_file_system& files, const mm_file_path& path)
{
    mm_xml_archive archive(false);
    if (!archive.load(files, path))
        return;
    mm_xml_node* root = archive.first_node("font");
    if (root == nullptr)
        return;

    // Kept apart from the texture_width and texture_height members, so that a file without
    // "common" does not divide by the page size of an earlier load.
    int16_t scale_w = 0;
    int16_t scale_h = 0;
    if (mm_xml_node* common = root->first_node("common"))
    {
        line_height = read_i16(archive, common, "lineHeight");
        base = read_i16(archive, common, "base");
        scale_w = read_i16(archive, common, "scaleW");
        scale_h = read_i16(archive, common, "scaleH");
        texture_width = scale_w;
        texture_height = scale_h;
    }
    // A page size of 0 would turn every coordinate into a division by zero.
    const float page_w = scale_w != 0 ? float(scale_w) : 1.0f;
    const float page_h = scale_h != 0 ? float(scale_h) : 1.0f;

    if (mm_xml_node* chars = root->first_node("chars"))
    {
        for (mm_xml_node* c = chars->first_node(); c != nullptr; c = c->next_sibling())
        {
            // Text and comment nodes can sit between the elements and carry no attributes.
            if (c->type() != rapidxml::node_element)
                continue;
            int32_t id = 0;
            archive.serialise_int(c, "id", id, 0);
            const int16_t x = read_i16(archive, c, "x");
            const int16_t y = read_i16(archive, c, "y");
            mm_glyph glyph;
            // A negative id turns into a very large code point, -1 into 4294967295, and so sorts
            // last.
            glyph.code_point = static_cast<uint32_t>(id);
            glyph.width = read_i16(archive, c, "width");
            glyph.height = read_i16(archive, c, "height");
            glyph.x_offset = read_i16(archive, c, "xoffset");
            glyph.y_offset = read_i16(archive, c, "yoffset");
            glyph.x_advance = read_i16(archive, c, "xadvance");
            glyph.u_left = float(x) / page_w;
            glyph.u_right = float(x + glyph.width) / page_w;
            // The descriptor measures y down from the top of the page, v runs up from the bottom.
            // On a page 256 high, y 32 and height 16 give v_top 0.875 and v_bottom 0.8125.
            glyph.v_bottom = 1.0f - float(y + glyph.height) / page_h;
            glyph.v_top = 1.0f - float(y) / page_h;
            glyphs.push_back(glyph);
        }
        // Sorting once then dropping repeats keeps the glyph seen first, as a check before
        // every append would, without its cost on long or hostile files.
        sort_glyphs();
    }

    if (mm_xml_node* kerning_list = root->first_node("kernings"))
    {
        for (mm_xml_node* k = kerning_list->first_node(); k != nullptr; k = k->next_sibling())
        {
            if (k->type() != rapidxml::node_element)
                continue;
            // The cast to unsigned undoes the sign that read_i16 may give: 40000 comes back as
            // -25536 and is 40000 again here. A negative `second` would otherwise fill the upper
            // half of the key with ones.
            const auto first = static_cast<uint16_t>(read_i16(archive, k, "first"));
            const auto second = static_cast<uint16_t>(read_i16(archive, k, "second"));
            mm_kerning_pair pair;
            // The pair 65, 86 gets the key 0x00410056.
            pair.key = uint32_t(first) << 16 | second;
            archive.serialise_int(k, "amount", pair.amount, 0);
            kernings.push_back(pair);
        }
        // Sorts pairs of earlier loads along with the new ones. Repeated keys stay in the list,
        // unlike repeated glyphs.
        stable_sort_queue(kernings, [](const mm_kerning_pair& p) { return p.key; });
    }
}

void mm_font::sort_glyphs()
{
    stable_sort_queue(glyphs, [](const mm_glyph& g) { return g.code_point; });
    // Compacts in place: `kept` never passes `i`, so no unread glyph is overwritten. Code points
    // 65, 65, 66 leave 65 and 66 in the first two slots, and the loop below pops the third.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < glyphs.size(); ++i)
    {
        if (kept > 0 && glyphs.get(kept - 1).code_point == glyphs.get(i).code_point)
            continue;
        glyphs.get(kept++) = glyphs.get(i);
    }
    while (glyphs.size() > kept)
        glyphs.pop_back();
}

// The result points into `glyphs`, so it must not be held across a load, a sort or a clear.
const mm_glyph* mm_font::find_glyph(uint32_t code_point) const
{
    // The match, if there is one, lies in lo up to but not including hi; an empty list ends the
    // loop at once.
    uint32_t lo = 0;
    uint32_t hi = glyphs.size();
    while (lo < hi)
    {
        const uint32_t mid = lo + (hi - lo) / 2;
        const mm_glyph* glyph = glyphs.at(mid);
        if (glyph->code_point == code_point)
            return glyph;
        if (glyph->code_point < code_point)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

int32_t mm_font::find_kerning(uint32_t previous, uint32_t current) const
{
    // Only the low 16 bits of each code point take part, as in the stored keys, so U+10041 is
    // looked up as U+0041.
    const uint32_t key = previous << 16 | (current & 0xFFFFu);
    uint32_t lo = 0;
    uint32_t hi = kernings.size();
    while (lo < hi)
    {
        const uint32_t mid = lo + (hi - lo) / 2;
        const mm_kerning_pair* pair = kernings.at(mid);
        if (pair->key == key)
            return pair->amount;
        if (pair->key < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return 0;
}
