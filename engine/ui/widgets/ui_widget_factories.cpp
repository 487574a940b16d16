/*
 * Wraps widget constructors so that screens share one set of sizes, colours and glyph settings.
 * The variants with a tooltip construct the button, let tooltip_point turn the side and a diameter
 * into a point, and hand the button a tooltip made by ui_make_tooltip for that point. Each
 * function returns a new object and keeps no pointer to it, so a result the caller drops is lost.
 */
#include "engine/ui/widgets/ui_widget_factories.h"

#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/mm_ui_element_composite.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"

namespace
{

// The heading widget spells out this same colour in its own code, so a change here does not reach
// section titles.
const mm_color8 accent{192, 120, 86, 255};
const mm_color8 light{230, 230, 230, 255};
const mm_color8 dark{42, 41, 39, 255};

// Where a tooltip on side `side` of a button `diameter` across points, from the button's
// top-left corner: just inside the disc's edge on that side.
void tooltip_point(uint32_t side, float diameter, float& x, float& y)
{
    // The inset is 15 % of the diameter, 0.021 for a button 0.14 across. Points on the button have
    // a negative y, as y is counted upwards from the top-left corner. That button gets (0.07,
    // -0.021) for side 0, (0.07, -0.119) for side 1, (0.021, -0.07) for side 2 and (0.119, -0.07)
    // otherwise.
    const float inset = (diameter - 0.7f * diameter) * 0.5f;
    switch (side)
    {
    case 0:
        x = diameter * 0.5f;
        y = -inset;
        break;
    case 1:
        x = diameter * 0.5f;
        y = inset - diameter;
        break;
    case 2:
        x = inset;
        y = -diameter * 0.5f;
        break;
    // Takes side 3 and also every value above it, so an out-of-range side still gives a defined
    // point.
    default:
        x = diameter - inset;
        y = -diameter * 0.5f;
        break;
    }
}

} // namespace

c_ui_element_point_button* ui_make_icon_button(float x, float y, const mm_string& sprite, uint32_t release_command)
{
    return new c_ui_element_point_button(x, y, 0, ui_icon_button_diameter, release_command, sprite);
}

c_ui_element_point_button_toggle* ui_make_icon_toggle_button(uint32_t anchor, float x, float y,
                                                             const mm_string& sprite, uint32_t release_command,
                                                             int32_t indicator_side, c_ui_toggle_group* group)
{
    return new c_ui_element_point_button_toggle(x, y, anchor, ui_icon_button_diameter, release_command, sprite,
                                                indicator_side, group);
}

c_ui_element_capsule_tooltip* ui_make_tooltip(mm_ui_context& ctx, uint32_t side, float x, float y, float text_width,
                                              const mm_string& text)
{
    // The box starts with zero size, and the label comes in through set_content after init. The
    // tooltip is therefore already initialised when it is returned, whereas the button functions
    // here return their button without calling init on it.
    auto* tooltip = new c_ui_element_capsule_tooltip(x, y, 0.0f, 0.0f, accent, side);
    tooltip->init(ctx);
    tooltip->set_content(ctx, new c_ui_element_text(0.0f, 0.0f, text_width, 0.085f, 0, text, 4, light, 0.0005f,
                                                    0.8f, true));
    return tooltip;
}

c_ui_element_point_button* ui_make_icon_button_with_tooltip(mm_ui_context& ctx, uint32_t anchor, float x, float y,
                                                            const mm_string& sprite, const mm_string& tooltip_text,
                                                            uint32_t side, uint32_t release_command,
                                                            float tooltip_text_width, float diameter)
{
    auto* button = new c_ui_element_point_button(x, y, anchor, diameter, release_command, sprite);
    float px = 0.0f;
    float py = 0.0f;
    tooltip_point(side, diameter, px, py);
    button->set_tooltip(ctx, ui_make_tooltip(ctx, side, px, py, tooltip_text_width, tooltip_text));
    return button;
}

c_ui_element_point_button_toggle* ui_make_icon_toggle_button_with_tooltip(
    mm_ui_context& ctx, float x, float y, const mm_string& sprite, const mm_string& tooltip_text, uint32_t side,
    uint32_t release_command, int32_t indicator_side, c_ui_toggle_group* group, float tooltip_text_width, float size)
{
    auto* toggle = new c_ui_element_point_button_toggle(x, y, 0, ui_icon_button_diameter, release_command, sprite,
                                                        indicator_side, group);
    float px = 0.0f;
    float py = 0.0f;
    // The point comes from size and not from the toggle's own 0.14. A size of 0.2 on side 1 gives
    // (0.1, -0.17), which lies below the toggle's lower edge at -0.14.
    tooltip_point(side, size, px, py);
    toggle->set_tooltip(ctx, ui_make_tooltip(ctx, side, px, py, tooltip_text_width, tooltip_text));
    return toggle;
}

c_ui_element_text_icon* ui_make_text_icon(uint32_t anchor, float x, float y, float width, const mm_string& sprite,
                                          const mm_string& text, uint32_t style)
{
    return new c_ui_element_text_icon(x, y, width, ui_icon_button_diameter, anchor, sprite, text, style, dark, light,
                                      0.0005f, 0.8f, 5);
}

mm_ui_element_composite* ui_make_version_label(mm_ui_context& ctx, const mm_string& version_text)
{
    // The box itself has no offset from its anchor; the margin to the corner comes from the text's
    // own offsets of 0.03 and 0.01.
    auto* label = new mm_ui_element_composite(0.0f, 0.0f, 2.0f, 0.1f, 6, mm_color8{});
    label->add_leaf_child(ctx, new mm_ui_element_text(0.03f, 0.01f, 2.0f, 0.0f, 6, mm_color8{255, 255, 255, 255},
                                                      version_text, 6, 0.00035f, 1.1f));
    return label;
}
