/*
 * Lays out the page for drawing the block's symbol, with a line of help at the top and the pixel
 * editor below it. init builds both, and apply_alpha passes the page's fade on to them. The
 * editing itself is left to symbol_editor.
 */
#include "game/editors/microcontroller/design_view/tab_symbol.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/microcontroller/design_view/symbol_editor.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t text_hint = 835;
constexpr float editor_top = 0.2f;

} // namespace

using page_type = c_ui_vehicle_editor_microprocessor_design_view::tab_symbol;

page_type::tab_symbol(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
{
    design_view_place_panel(*this, x_offset, y_offset, box_width, box_height, anchor_kind);
}

void page_type::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.075f};
    set_shown(false, true);
    hint_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, 0.075f, 0, localisation_get_text(text_hint), 0,
                                                     mm_color8{0x52, 0x51, 0x4f, 0xff}, 0.0005f, 0.8f, false));
    // The holder covers what is left of the page under the top 0.2 units, so the editor is
    // anchored within that area and not within the whole page.
    auto* holder = add_child(ctx, new c_ui_element_composite_ext(0.0f, -editor_top, width, height - editor_top, 0,
                                                                 mm_color8{}));
    editor = holder->add_child(ctx, new symbol_editor(0.0f, 0.0f, editor_size, editor_size, 4));
}

void page_type::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (hint_text != nullptr)
        hint_text->set_alpha(ctx, value);
    // The editor sits inside the holder, so its opacity is set directly here.
    if (editor != nullptr)
        editor->set_alpha(ctx, value);
}
