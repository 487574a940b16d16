#pragma once

#include "engine/foundation/mm_mat4.h"
#include "engine/foundation/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A marker a script put on the map beside one of its labels.
struct map_label_marker
{
    mm_mat4 transform;
    uint32_t values[6] = {};

    map_label_marker() = default;
    map_label_marker(const map_label_marker& other) = default;
    map_label_marker& operator=(const map_label_marker& other) = default;
};

// A label text a script put on the map. The laid-out text is the drawing's: a copy takes
// the text and the layout parameters, never the laid-out geometry, which the copy lays out
// anew for itself.
struct map_label_text
{
    mm_mat4 transform;
    mm_string text;
    mm_font_text layout;
    uint32_t values[5] = {};

    map_label_text() = default;
    map_label_text(const map_label_text& other);
    map_label_text& operator=(const map_label_text& other);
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
