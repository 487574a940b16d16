/*
 * Builds the layered parts of one inventory slot and passes alpha and status text on to them. The
 * bar's set_slot decides which parts show, and each part's visible flag is the only record of that
 * choice. set_alpha therefore reads those flags for the optional parts and must not disturb them,
 * or a faded slot would come back without its outline, hint or pips. init has to run first, since
 * the other methods use the part pointers without checking them.
 */
#include "game/ui/hud/c_ui_element_inventory_bar_slot.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

namespace
{

// The same colour as the bar's unselected panel, so a new slot already looks unselected.
constexpr mm_color8 slot_panel{22, 22, 20, 235};
// Only a starting colour: set_slot recolours the fill and the pips whenever it shows them.
constexpr mm_color8 charge_green{60, 244, 130, 255};

} // namespace

// One size serves as width and height, so the slot is square. The sprite name is kept because the
// sprite element is not created until init.
c_ui_element_inventory_bar::c_ui_element_inventory_slot::c_ui_element_inventory_slot(float x_offset, float y_offset,
                                                                                     float size,
                                                                                     uint32_t anchor_kind,
                                                                                     const mm_string& sprite)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}),
      sprite_name(sprite)
{
}

void c_ui_element_inventory_bar::c_ui_element_inventory_slot::init(mm_ui_context& ctx)
{
    const float s = width;
    const mm_color8 light{230, 230, 230, 255};
    mm_color8 green;
    // The same green that hsv_green gives for a full charge in the bar; change both together.
    math_color8_from_hsv(green, 0.37255f, 1.0f, 0.7f);
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, s, s, 4, slot_panel,
                                                                   mm_string("main_ui_circle")));
    item_sprite = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.09f, 4, sprite_name,
                                                                 mm_color8{255, 255, 255, 255}));
    // Covers the same square as the background, so the outline follows its edge.
    draining_outline = add_child(
        ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, s, s, 4, green, mm_string("main_ui_circle_outline")));
    action_hint = add_child(ctx, new c_ui_element_icon(0.015f, 0.015f, 0.1f, 2, mm_string("redo"), light, light,
                                                       c_ui_element_circle::style_none));
    blocked_cross = add_child(
        ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, s, 4, mm_string("checkbox_cross"), mm_color8{220, 0, 0, 255}));
    // The status text sits on the slot's top edge.
    text_background = add_child(
        ctx, new c_ui_element_capsule(0.0f, 0.03f, 0.125f, 0.04f, 1, slot_panel, mm_string("main_ui_circle")));
    text = add_child(ctx, new c_ui_element_text(0.0f, 0.03f, 0.125f, 0.04f, 1, mm_string(), 4, light, 0.00035f, 0.7f,
                                                false));
    // Track and fill share place and size. set_slot narrows only the fill, which leaves the used
    // part of the track in sight.
    charge_track = add_child(ctx, new c_ui_element_capsule(0.0075f, -0.01f, 0.125f, 0.015f, 6, slot_panel,
                                                           mm_string("main_ui_circle")));
    charge_fill = add_child(ctx, new c_ui_element_capsule(0.0075f, -0.01f, 0.125f, 0.015f, 6, charge_green,
                                                          mm_string("main_ui_circle")));
    // Two rows of four, starting where the charge bar starts. Pip 5 is in column 1 of row 1, at x
    // 0.0395 and y -0.042. A row is 0.126 wide, about as wide as the charge bar.
    for (uint32_t i = 0; i < pip_count; ++i)
        pips[i] = add_child(ctx, new c_ui_element_capsule(0.0075f + 0.032f * float(i % 4),
                                                          -0.01f - 0.032f * float(i / 4), 0.03f, 0.015f, 6,
                                                          charge_green, mm_string("main_ui_circle")));

    // A new slot is empty, so only the background and the sprite stay visible until set_slot shows
    // more. The casts give the list a single element type, which the loop needs.
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(draining_outline), static_cast<c_ui_element_composite_ext*>(action_hint),
          static_cast<c_ui_element_composite_ext*>(blocked_cross), static_cast<c_ui_element_composite_ext*>(text_background),
          static_cast<c_ui_element_composite_ext*>(text), static_cast<c_ui_element_composite_ext*>(charge_track),
          static_cast<c_ui_element_composite_ext*>(charge_fill)})
        part->set_visible(false);
    for (c_ui_element_capsule* pip : pips)
        pip->set_visible(false);
}

void c_ui_element_inventory_bar::c_ui_element_inventory_slot::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // These two belong to every slot, empty or not, so they have no shown state to lose and take
    // alpha 0 as well.
    background->set_alpha(ctx, value);
    item_sprite->set_alpha(ctx, value);
    visible = value != 0;
    // Alpha 0 would hide the parts and lose which of them the item shows; the hidden slot
    // is enough.
    if (value == 0)
        return;
    // A hidden part is passed over and keeps its old alpha, so a part shown later needs another
    // set_alpha call to match the rest. The bar's update makes that call in each step.
    for (c_ui_element_composite_ext* part :
         {static_cast<c_ui_element_composite_ext*>(draining_outline), static_cast<c_ui_element_composite_ext*>(action_hint),
          static_cast<c_ui_element_composite_ext*>(blocked_cross), static_cast<c_ui_element_composite_ext*>(text_background),
          static_cast<c_ui_element_composite_ext*>(text), static_cast<c_ui_element_composite_ext*>(charge_track),
          static_cast<c_ui_element_composite_ext*>(charge_fill)})
        if (part->visible)
            part->set_alpha(ctx, value);
    for (c_ui_element_capsule* pip : pips)
        if (pip->visible)
            pip->set_alpha(ctx, value);
}

// Both parts are made visible before the comparison, because set_slot may have hidden them while
// leaving the string in place. Returning first would keep an unchanged text hidden.
void c_ui_element_inventory_bar::c_ui_element_inventory_slot::show_text(mm_ui_context& ctx, const mm_string& value)
{
    text_background->set_visible(true);
    text->set_visible(true);
    // Spares the text refresh when a record arrives with the same status again.
    if (text->text.equals(value))
        return;
    text->text = value;
    text->refresh_text(ctx);
}

// Unlike hiding the two parts alone, this also drops the string, so the next non-empty status is
// always refreshed.
void c_ui_element_inventory_bar::c_ui_element_inventory_slot::hide_text(mm_ui_context& ctx)
{
    text_background->set_visible(false);
    text->set_visible(false);
    // An already empty text needs no refresh, which makes repeated calls for an empty slot cheap.
    if (text->text.empty())
        return;
    text->text = mm_string();
    text->refresh_text(ctx);
}
