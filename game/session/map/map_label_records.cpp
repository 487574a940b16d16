/*
 * Manages the ownership of the map's labels and lays out their text. A label owns the mesh that
 * lay_out makes and remembers the manager it came from, so that it can hand the mesh back. A
 * copied label takes the text and settings but starts without a mesh until it is laid out itself.
 * The lists own their entries through bare pointers and copy by cloning each one.
 */
#include "game/session/map/map_label_records.h"

#include "engine/render/mm_resource_manager.h"

namespace
{

// Middle row, left column: the text reads from its start and is centred on the point's
// height.
constexpr uint32_t anchor_middle_left = 3;
// Dark, so a name reads on land and on shallow water alike.
constexpr mm_color8 label_colour{20, 20, 20, 255};

} // namespace

map_label_text::map_label_text(const map_label_text& other)
{
    *this = other;
}

map_label_text::~map_label_text()
{
    release_geometry();
}

map_label_text& map_label_text::operator=(const map_label_text& other)
{
    if (this == &other)
        return *this;
    // The old text's mesh would otherwise draw the new text's label.
    release_geometry();
    transform = other.transform;
    text = other.text;
    // The layout is copied field by field to leave its geometry null; a shared pointer would be
    // released by both labels.
    layout.line_spacing = other.layout.line_spacing;
    layout.anchor = other.layout.anchor;
    layout.box_width = other.layout.box_width;
    layout.box_height = other.layout.box_height;
    layout.scale = other.layout.scale;
    layout.font = other.layout.font;
    for (uint32_t i = 0; i < 4; ++i)
        layout.styles[i] = other.layout.styles[i];
    for (uint32_t i = 0; i < 5; ++i)
        values[i] = other.values[i];
    return *this;
}

void map_label_text::lay_out(mm_font* font, mm_resource_manager* manager)
{
    layout.scale = text_scale;
    layout.font = font;
    layout.anchor = anchor_middle_left;
    layout.box_width = wrap_width * text_scale;
    layout.box_height = 0.0f;
    layout.line_spacing = 1.0f;
    layout.set_style(0, label_colour, false);
    // Comes before the early return, so a label without a font or manager ends up with no mesh,
    // not a stale one.
    release_geometry();
    if (font == nullptr || manager == nullptr)
        return;
    layout.set_text(*manager, text);
    // The manager is kept only alongside a mesh, the pair that release_geometry checks for.
    resources = layout.geometry != nullptr ? manager : nullptr;
}

void map_label_text::release_geometry()
{
    if (layout.geometry != nullptr && resources != nullptr)
        resources->release_geometry(layout.geometry);
    layout.geometry = nullptr;
    resources = nullptr;
}

float map_label_text::origin_shift() const
{
    // The gap grows with the text while the box width is already scaled: gap 10, scale 0.5 and
    // width 100 give 55.
    return gap * layout.scale + layout.box_width * 0.5f;
}

map_label_lists::map_label_lists(const map_label_lists& other)
{
    *this = other;
}

map_label_lists& map_label_lists::operator=(const map_label_lists& other)
{
    // Without this test, clear would delete the very entries about to be copied.
    if (this == &other)
        return *this;
    clear();
    for (const map_label_marker* marker : other.markers)
        markers.push_back(new map_label_marker(*marker));
    for (const map_label_text* label : other.label_texts)
        label_texts.push_back(new map_label_text(*label));
    return *this;
}

map_label_lists::~map_label_lists()
{
    clear();
}

void map_label_lists::clear()
{
    for (map_label_marker* marker : markers)
        delete marker;
    markers.clear();
    for (map_label_text* label : label_texts)
        delete label;
    label_texts.clear();
}
