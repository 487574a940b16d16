#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_text_icon;
struct component_chooser_entry;

// The price line of an entry in the information panel and the hotbar's tooltips: a pill
// reading "$<value> EACH". Only blocks cost money; node types and designs read $0.
class c_ui_component_stock_indicator : public c_ui_element_composite_ext
{
public:
    static constexpr float line_height = 0.14f;

    c_ui_element_text_icon* text_icon = nullptr;
    // Not owned.
    const component_chooser_entry* entry = nullptr;

    c_ui_component_stock_indicator(float x_offset, float y_offset, float box_width);

    // The pill over the whole width; it stays clear until its parent gives it an alpha.
    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // Shows the entry's price; nothing happens before init or without an entry.
    void show_entry(mm_ui_context& ctx);
};
