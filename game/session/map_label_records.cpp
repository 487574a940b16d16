/*
 * Copies map labels and markers deeply and frees them. Each copy constructor hands over to its
 * assignment operator, which works because the members have already been default-initialised: a
 * new list is empty when the assignment clears it.
 */
#include "game/session/map_label_records.h"

map_label_text::map_label_text(const map_label_text& other)
{
    *this = other;
}

map_label_text& map_label_text::operator=(const map_label_text& other)
{
    if (this == &other)
        return *this;
    transform = other.transform;
    text = other.text;
    // Copied field by field, because assigning the whole layout would bring the laid-out geometry
    // along.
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

map_label_lists::map_label_lists(const map_label_lists& other)
{
    *this = other;
}

map_label_lists& map_label_lists::operator=(const map_label_lists& other)
{
    // Without this check, assigning a list to itself would delete the records it is about to copy.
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
