#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

#include "game/data/serialise_voxel_position.h"
#include "game/vehicle/framework/component_color_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view default_rotation_text = "0,0,1,-1,0,0,0,-1,0";

// The comma-separated pieces of a text, one at a time and without copies: every block
// of a vehicle file reads two such lists.
class comma_pieces
{
public:
    explicit comma_pieces(std::string_view text) : rest(text) {}

    // The next piece; false once the last one was given. An empty text is one empty piece.
    bool next(std::string_view& piece)
    {
        if (done)
            return false;
        const std::size_t comma = rest.find(',');
        piece = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            done = true;
        else
            rest.remove_prefix(comma + 1);
        return true;
    }

    bool finished() const { return done; }

private:
    std::string_view rest;
    bool done = false;
};

// Decimal digits (with a leading sign for signed values) up to the first other character;
// 0 for an empty or unreadable piece. `ok` is false only when the digits overflow.
template <class int_t>
int_t parse_decimal(std::string_view piece, bool* ok = nullptr)
{
    int_t value = 0;
    std::from_chars_result result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ok != nullptr)
        *ok = result.ec != std::errc::result_out_of_range;
    return result.ec == std::errc() ? value : 0;
}

mm_string rotation_text(const int32_t (&rotation)[9])
{
    std::string text;
    for (int i = 0; i < 9; ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string(rotation[i]);
    }
    return mm_string(text.c_str());
}

// The count, then (unless every surface has the base colour) one text per surface.
mm_string surface_colors_text(const surface_color_list& colors, const mm_color8& base)
{
    mm_string text(std::to_string(colors.size()).c_str());
    bool all_base = true;
    for (uint32_t i = 0; i < colors.size() && all_base; ++i)
    {
        const mm_color8 c = colors.get(i);
        all_base = c.r == base.r && c.g == base.g && c.b == base.b && c.a == base.a;
    }
    if (all_base)
        return text;
    for (uint32_t i = 0; i < colors.size(); ++i)
    {
        text.push_back(',');
        text.append(component_color_text(colors.get(i), true));
    }
    return text;
}

// Entry i takes piece i + 1 (missing pieces read as empty ones); a lone count paints every
// entry with the base colour. Either way, entries all in one colour leave the list without a
// block of its own. A count above the limit leaves the colours as they were.
void read_surface_colors(std::string_view text, bool compact_colors, const mm_color8& base,
                         surface_color_list& colors)
{
    comma_pieces pieces(text);
    std::string_view first;
    pieces.next(first);
    const bool lone_count = pieces.finished();
    bool in_range = true;
    uint32_t count = parse_decimal<uint32_t>(first, &in_range);
    if (!in_range || count > c_scene_vehicle_component_base::max_surface_colors)
        return;
    if (lone_count)
    {
        colors.fill(count, base);
        return;
    }
    colors.overwrite(count, [&pieces, compact_colors]() {
        std::string_view piece;
        if (!pieces.next(piece))
            piece = std::string_view();
        return compact_colors ? component_color_from_text(piece, true) : component_color_from_plain_text(piece);
    });
}

// The rotation in a text of nine comma-separated numbers; missing or unreadable pieces
// read as 0. The blocks of a vehicle share a few rotations, so the last short text read
// and its numbers are kept, and a text the same as it is not parsed again.
void read_rotation(std::string_view text, int32_t (&rotation)[9])
{
    constexpr uint32_t kept_length = 64;
    thread_local char last_text[kept_length];
    // No text is this long: nothing is kept yet.
    constexpr std::size_t nothing_kept = SIZE_MAX;
    thread_local std::size_t last_length = nothing_kept;
    thread_local int32_t last_rotation[9];
    const bool repeated = text.size() == last_length && std::string_view(last_text, last_length) == text;
    if (!repeated)
    {
        comma_pieces pieces(text);
        std::string_view piece;
        for (uint32_t i = 0; i < 9; ++i)
            last_rotation[i] = pieces.next(piece) ? parse_decimal<int32_t>(piece) : 0;
        last_length = text.size() <= kept_length ? text.size() : nothing_kept;
        if (last_length != nothing_kept)
            std::copy_n(text.data(), text.size(), last_text);
    }
    std::copy_n(last_rotation, 9, rotation);
}

mm_color8 read_color(std::string_view text, bool compact_colors)
{
    if (text.empty() || text.size() > 8)
        return compact_colors ? component_color_from_text(text, false) : component_color_from_plain_text(text);
    // A vehicle's blocks share a few colours, so the last text read and its colour are kept,
    // the text's bytes packed into one word.
    uint64_t word = 0;
    for (char c : text)
        word = word << 8 | uint8_t(c);
    thread_local uint64_t last_word = 0;
    // No text read is empty: nothing is kept yet.
    thread_local std::size_t last_length = 0;
    thread_local bool last_compact = false;
    thread_local mm_color8 last_color{};
    if (word != last_word || text.size() != last_length || compact_colors != last_compact)
    {
        last_color = compact_colors ? component_color_from_text(text, false) : component_color_from_plain_text(text);
        last_word = word;
        last_length = text.size();
        last_compact = compact_colors;
    }
    return last_color;
}

// Every key is left out when it equals its default; the second and third colours default
// to the base colour's text.
void write_compact_keys(c_scene_vehicle_component_base& component, mm_document& document, mm_xml_node* node)
{
    // Made once: every block of a file compares against them.
    static const mm_string compact_white("FFFFFF");
    static const mm_string default_rotation(default_rotation_text.data());
    static const mm_string no_surface_colors;

    mm_string text = rotation_text(component.rotation);
    document.serialise_string(node, "r", text, default_rotation);
    mm_string base_text = component_color_text(component.color_base);
    document.serialise_string(node, "bc", base_text, compact_white);
    text = component_color_text(component.color_base_2);
    document.serialise_string(node, "bc2", text, base_text);
    text = component_color_text(component.color_base_3);
    document.serialise_string(node, "bc3", text, base_text);
    text = component_color_text(component.color_additive);
    document.serialise_string(node, "ac", text, compact_white);
    text = surface_colors_text(component.surface_colors, component.color_base);
    document.serialise_string(node, "sc", text, no_surface_colors);
}

// The keys of a block's compact form, in the order the binary form holds them.
enum compact_key : uint32_t
{
    key_rotation,
    key_base,
    key_base_2,
    key_base_3,
    key_additive,
    key_surfaces,
    compact_key_count
};

constexpr const char* compact_key_names[compact_key_count] = {"r", "bc", "bc2", "bc3", "ac", "sc"};

// The key a name read from a file is, or compact_key_count for any other name.
uint32_t compact_key_of(const char* name, std::size_t size)
{
    for (uint32_t k = 0; k < compact_key_count; ++k)
    {
        const char* key = compact_key_names[k];
        if (std::strlen(key) == size && std::memcmp(key, name, size) == 0)
            return k;
    }
    return compact_key_count;
}

// The texts of the compact keys, each looked up as every string of an XML document is (the
// first attribute of its name, else the first child element of its name, else its default),
// but in one walk of the attributes and at most one of the children: most blocks leave
// several keys out, and a look-up per missing key walked all of the block's children again.
class compact_key_texts
{
public:
    compact_key_texts(mm_document& document, mm_xml_node* node)
    {
        if (document.xml_archive() == nullptr)
        {
            stream_document = &document;
            return;
        }
        if (node == nullptr)
            return;
        uint32_t missing = compact_key_count;
        for (auto* attribute = node->first_attribute(); attribute != nullptr && missing != 0;
             attribute = attribute->next_attribute())
            missing -= take(compact_key_of(attribute->name(), attribute->name_size()), attribute->value(),
                            attribute->value_size());
        for (mm_xml_node* child = node->first_node(); child != nullptr && missing != 0; child = child->next_sibling())
            if (child->type() == rapidxml::node_element)
                missing -= take(compact_key_of(child->name(), child->name_size()), child->value(), child->value_size());
    }

    // The key's text, else `default_value`. A binary document reads its next string instead:
    // the keys are asked for in their stored order.
    std::string_view get(compact_key key, std::string_view default_value, mm_string& scratch)
    {
        if (stream_document != nullptr)
            return stream_document->read_string_view(nullptr, compact_key_names[key], default_value, scratch);
        return found[key] ? texts[key] : default_value;
    }

private:
    // 1 when the text is the key's first one.
    uint32_t take(uint32_t key, const char* text, std::size_t size)
    {
        if (key == compact_key_count || found[key])
            return 0;
        found[key] = true;
        texts[key] = std::string_view(text, std::min<std::size_t>(size, mm_xml_archive::max_string_bytes));
        return 1;
    }

    mm_document* stream_document = nullptr;
    std::string_view texts[compact_key_count];
    bool found[compact_key_count] = {};
};

// Every block of a file reads these keys, so their texts are parsed where the document
// holds them instead of being copied out first.
void read_compact_keys(c_scene_vehicle_component_base& component, mm_document& document, mm_xml_node* node)
{
    // Key forms 1 and 2 saved every colour as eight plain digits.
    const bool compact_colors = component.key_format >= c_scene_vehicle_component_base::current_key_format;
    constexpr std::string_view compact_white = "FFFFFF";
    constexpr std::string_view plain_white = "FFFFFFFF";
    const std::string_view white_text = compact_colors ? compact_white : plain_white;
    // Only a cut text is copied, into these, kept from block to block so that such a copy
    // takes no heap block per key.
    thread_local mm_string scratch;
    thread_local mm_string base_scratch;
    compact_key_texts keys(document, node);

    read_rotation(keys.get(key_rotation, default_rotation_text, scratch), component.rotation);

    const std::string_view base_text = keys.get(key_base, white_text, base_scratch);
    const mm_color8 base = read_color(base_text, compact_colors);
    mm_color8* const followers[] = {&component.color_base_2, &component.color_base_3};
    const compact_key follower_keys[] = {key_base_2, key_base_3};
    for (int i = 0; i < 2; ++i)
    {
        const std::string_view text = keys.get(follower_keys[i], base_text, scratch);
        // Most blocks paint every part in the base colour: the same text reads the same.
        *followers[i] = text == base_text ? base : read_color(text, compact_colors);
    }
    component.color_additive = read_color(keys.get(key_additive, white_text, scratch), compact_colors);
    component.color_base = base;

    read_surface_colors(keys.get(key_surfaces, "", scratch), compact_colors, component.color_base,
                        component.surface_colors);
}

} // namespace

void c_scene_vehicle_component_base::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        if (document.writing)
            serialise_compact_keys(document, node);
        else if (key_format == 0)
            serialise_long_keys(document, node);
        else
            serialise_compact_keys(document, node);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
        document.serialise_u32(node, "damage", damage, 0);
}

void c_scene_vehicle_component_base::serialise_compact_keys(mm_document& document, mm_xml_node* node)
{
    serialise_voxel_position(document, node, "vp", voxel_position);
    if (document.writing)
        write_compact_keys(*this, document, node);
    else
        read_compact_keys(*this, document, node);
}

void c_scene_vehicle_component_base::serialise_long_keys(mm_document& document, mm_xml_node* node)
{
    static const mm_color8 opaque_white = math_color8_from_u32(white);
    static const char* const rotation_keys[9] = {"00", "01", "02", "10", "11", "12", "20", "21", "22"};
    static const int32_t identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    document.serialise_child_with(node, "rotation", true, [this](mm_document& doc, mm_xml_node* element) {
        for (int i = 0; i < 9; ++i)
            doc.serialise_int(element, rotation_keys[i], rotation[i], identity[i]);
    });
    serialise_voxel_position(document, node, "voxel_position", voxel_position);
    document.serialise_color8(node, "color_base", color_base, opaque_white);
    document.serialise_color8(node, "color_base_2", color_base_2, color_base);
    document.serialise_color8(node, "color_base_3", color_base_3, color_base);
    document.serialise_color8(node, "color_additive", color_additive, opaque_white);

    // Read aside, so that a list too long to take leaves the colours as they were.
    mm_array<mm_color8> colors;
    document.serialise_array_with(node, "surface_colors", "color", colors,
                                  [](mm_document& doc, mm_color8& color, mm_xml_node* element) {
                                      color = opaque_white;
                                      doc.serialise_color8(element, "value", color, opaque_white);
                                  });
    if (!document.failed() && colors.count <= max_surface_colors)
        surface_colors.assign(colors.data, colors.count);
}
