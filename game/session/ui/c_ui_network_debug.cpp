/*
 * Divides the box into a wide left panel and a narrow right one and fills them with labels through
 * add_label. A ui_peer row, used here as the table header, splits its own width into six columns
 * in the same way. Positions are computed in init from the width and height the element has at
 * that moment.
 */
#include "game/session/ui/c_ui_network_debug.h"

#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/session/ui/session_screen_style.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_anchor_middle_left = 3;
constexpr float text_height = 0.075f;
constexpr float glyph_scale = 0.00035f;
constexpr float title_spacing = 0.8f;
constexpr float label_spacing = 0.7f;
constexpr uint32_t buffered_colour = 0xFFB49140;
constexpr uint32_t label_colour = 0xFF808080;

// Takes the parent as a parameter so that both the panel and a ui_peer row can use it. The new
// text becomes a child of that parent.
c_ui_element_text* add_label(mm_ui_context& ctx, c_ui_element_composite_ext& parent, float x, float width, float height,
                             const char* text, uint32_t colour, float spacing)
{
    return parent.add_child(ctx, new c_ui_element_text(x, 0.0f, width, height, anchor_top_left, mm_string(text),
                                                       text_anchor_middle_left, session_colour(colour), glyph_scale,
                                                       spacing, false));
}

} // namespace

c_ui_network_debug::ui_peer::ui_peer(float x_offset, float y_offset, float box_width, float box_height)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_top_left, mm_color8{})
{
}

void c_ui_network_debug::ui_peer::init(mm_ui_context& ctx)
{
    const float column = width / 6.0f;
    // Pointers to the member pointers let the loop store each label in its own field. The two
    // arrays pair up by index, so a new column has to change both of them, the loop's 6 and the
    // 6.0f in the column width.
    c_ui_element_text** texts[] = {&id_text, &name_text, &status_text, &in_text, &out_text, &tick_text};
    const char* names[] = {"id", "name", "status", "in (bytes)", "out (bytes)", "tick"};
    for (uint32_t i = 0; i < 6; ++i)
        *texts[i] = add_label(ctx, *this, float(i) * column, column, height, names[i],
                              i == 0 ? session_panel_disabled : label_colour, label_spacing);
}

c_ui_network_debug::c_ui_network_debug(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_network_debug::init(mm_ui_context& ctx)
{
    // The right panel comes out 0.40 wide at any box width, with a gap of 0.02 before it. A box
    // 1.6 wide gives c = 1.18 and b = 0.40, so the right panel starts at 1.20.
    const float c = width - 0.42f;
    const float b = width - c - 0.02f;
    const mm_color8 fill = session_colour(session_panel_background);
    left_background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, c, height, anchor_top_left, fill));
    right_background = add_child(ctx, new c_ui_element_rectangle(width - b, 0.0f, b, height, anchor_top_left, fill));
    left_background->alpha = 255;
    right_background->alpha = 255;

    // A quarter of the left panel inside margins of 0.02, so 0.285 for c = 1.18. The title then
    // starts at 0.02, the tick at 0.305 and the buffered label at 0.875, ending at 1.16; the third
    // quarter stays empty.
    const float l = (c - 0.04f) * 0.25f;
    title_text = add_label(ctx, *this, 0.02f, l, text_height, "network debug", session_panel_accent, title_spacing);
    tick_text = add_label(ctx, *this, l + 0.02f, l, text_height, "tick: ", session_panel_text, title_spacing);
    buffered_text =
        add_label(ctx, *this, 3.0f * l + 0.02f, l, text_height, "buffered: ", buffered_colour, title_spacing);

    header = add_child(ctx, new ui_peer(0.02f, 0.0f, c - 0.04f, text_height));

    const float right_x = width - b + 0.05f;
    const float right_width = b - 0.1f;
    world_text = add_label(ctx, *this, right_x, right_width, text_height, "world: active/inactive",
                           session_panel_accent, label_spacing);
    vehicles_text = add_label(ctx, *this, right_x, right_width, text_height, "vehicles: ", label_colour, label_spacing);
    objects_text = add_label(ctx, *this, right_x, right_width, text_height, "objects: ", label_colour, label_spacing);
}

void c_ui_network_debug::release(mm_ui_context& ctx)
{
    // The queue does not own the rows, so it is emptied before the base class releases them; its
    // pointers would otherwise outlive the children.
    peers.clear();
    c_ui_element_composite_ext::release(ctx);
}
