#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_resource_manager;

// A marker a script put on the map beside one of its labels. Value 0 is its icon kind (0 to
// 14 have a picture; a label of another kind keeps a marker that draws nothing, so the
// markers stay paired with their labels by position).
struct map_label_marker
{
    mm_mat4 transform;
    uint32_t values[6] = {};

    map_label_marker() = default;
    map_label_marker(const map_label_marker& other) = default;
    map_label_marker& operator=(const map_label_marker& other) = default;
};

// A label text on the map: a location's name or a script's label. The laid-out text is the
// drawing's: a copy takes the text and the layout parameters, never the laid-out geometry,
// which the copy lays out anew for itself. A script's label keeps its id in value 0 and
// its kind in value 1.
struct map_label_text
{
    // Glyph scale of map labels: a line of the game's font is about one icon unit high.
    static constexpr float text_scale = 0.01f;
    // The width in font pixels past which a label wraps.
    static constexpr float wrap_width = 4000.0f;
    // How far right of its point a label starts, in font pixels: just clear of a location
    // icon, which is half an icon unit wide each side.
    static constexpr float gap = 51.0f;

    mm_mat4 transform;
    mm_string text;
    mm_font_text layout;
    uint32_t values[5] = {};
    // The manager that holds the laid-out geometry, which the label gives back when it goes.
    mm_resource_manager* resources = nullptr;

    map_label_text() = default;
    map_label_text(const map_label_text& other);
    map_label_text& operator=(const map_label_text& other);
    ~map_label_text();

    // Lays the text out with the font for the map's drawing, at the label scale, reading
    // from its point rightwards and centred on it in height; the glyph mesh goes to
    // `resources`. Without a font or manager nothing is laid out.
    void lay_out(mm_font* font, mm_resource_manager* manager);
    // Gives the glyph mesh back.
    void release_geometry();
    // Where the layout's origin lies right of the label's point, in the layout's units: the
    // gap, plus the half box the layout starts left of its origin.
    float origin_shift() const;
};

// The labels and markers of a map picture. Owns its records; a copy copies each of them.
class map_label_lists
{
public:
    map_label_lists() = default;
    map_label_lists(const map_label_lists& other);
    map_label_lists& operator=(const map_label_lists& other);
    ~map_label_lists();

    // Deletes every record.
    void clear();

    // Owned.
    mm_queue<map_label_marker*> markers;
    mm_queue<map_label_text*> label_texts;
};
