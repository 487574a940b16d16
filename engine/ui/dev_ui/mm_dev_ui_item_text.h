#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"
#include "engine/ui/dev_ui/mm_dev_ui_element.h"

#include <cstdint>

// One line of overlay text: "<0>" runs in its colour (white unless set), "<1>" runs grey.
class mm_dev_ui_item_text : public mm_dev_ui_element
{
public:
    mm_font_text mesh;
    mm_string text;
    // 0 to 8, as the anchors.
    uint32_t alignment = 0;

    explicit mm_dev_ui_item_text(const char* value);
    // Gives the mesh back: panels are removed and rebuilt while the overlay runs.
    ~mm_dev_ui_item_text() override;

    // Grey "<1>" runs, and the mesh.
    void init() override;
    // The mesh again, for the box may have changed.
    void layout() override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;

    // Colour of the "<0>" runs and the alignment; the mesh is rebuilt.
    void set_style(uint32_t color, uint32_t kind);
    // Stores the text and rebuilds the mesh.
    void set_text(const mm_string& value);
    // Shows a text without storing it: a later layout shows the stored text again.
    void show(const mm_string& value);
};
