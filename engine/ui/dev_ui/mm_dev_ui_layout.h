#pragma once

#include "engine/ui/dev_ui/mm_dev_ui_composite.h"

#include <cstdint>

// Stacks its visible children from the top, each as wide as the column inside its margin;
// its own height follows from theirs.
class mm_dev_ui_layout_column : public mm_dev_ui_composite
{
public:
    uint32_t spacing = 0;
    uint32_t margin = 0;
    // Red in the low byte; drawn behind the children unless its alpha byte is 0.
    uint32_t background = 0;
    // Its parts of a row's width; every other child of the row takes one.
    uint32_t share = 1;

    mm_dev_ui_layout_column(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset, uint32_t box_width,
                            uint32_t child_spacing, uint32_t inner_margin, uint32_t background_color);

    void layout() override;
    void render(mm_platform& platform, mm_camera& camera, int32_t ox, int32_t oy) override;
};

// Columns side by side, sharing the row's width by their parts (equally unless a column
// takes more); as high as its highest child.
class mm_dev_ui_layout_row : public mm_dev_ui_composite
{
public:
    uint32_t spacing = 0;
    // The columns made by add_column, owned by the children list.
    mm_queue<mm_dev_ui_layout_column*> columns;

    explicit mm_dev_ui_layout_row(uint32_t child_spacing);

    // A new column with the row's spacing, no margin and no background, taking `share` parts
    // of the width (at least one).
    mm_dev_ui_layout_column* add_column(uint32_t share = 1);
    void layout() override;
};
