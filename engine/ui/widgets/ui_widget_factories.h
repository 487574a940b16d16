#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_ui_element_capsule_tooltip;
class c_ui_element_point_button;
class c_ui_element_point_button_toggle;
class c_ui_element_text_icon;
class c_ui_toggle_group;
class mm_ui_context;
class mm_ui_element_composite;

// The game's most common small widgets with their standard sizes and colours. None of them
// is added to a parent: the caller does that.

// The icon size of buttons and text icons.
constexpr float ui_icon_button_diameter = 0.14f;

// A round icon button 0.14 across, top-left anchored.
c_ui_element_point_button* ui_make_icon_button(float x, float y, const mm_string& sprite, uint32_t release_command);
// Its toggle form.
c_ui_element_point_button_toggle* ui_make_icon_toggle_button(uint32_t anchor, float x, float y,
                                                             const mm_string& sprite, uint32_t release_command,
                                                             int32_t indicator_side, c_ui_toggle_group* group);
// An accent-coloured tooltip around a light text label `text_width` wide, its pointer's tip
// at (x, y).
c_ui_element_capsule_tooltip* ui_make_tooltip(mm_ui_context& ctx, uint32_t side, float x, float y, float text_width,
                                              const mm_string& text);
// An icon button `diameter` across with a tooltip on its side `side`, shown while hovered.
c_ui_element_point_button* ui_make_icon_button_with_tooltip(mm_ui_context& ctx, uint32_t anchor, float x, float y,
                                                            const mm_string& sprite, const mm_string& tooltip_text,
                                                            uint32_t side, uint32_t release_command,
                                                            float tooltip_text_width, float diameter);
// The same for a toggle, which is always top-left anchored and 0.14 across; `size` only
// places the tooltip.
c_ui_element_point_button_toggle* ui_make_icon_toggle_button_with_tooltip(
    mm_ui_context& ctx, float x, float y, const mm_string& sprite, const mm_string& tooltip_text, uint32_t side,
    uint32_t release_command, int32_t indicator_side, c_ui_toggle_group* group, float tooltip_text_width, float size);
// A dark pill 0.14 high with the icon and the text.
c_ui_element_text_icon* ui_make_text_icon(uint32_t anchor, float x, float y, float width, const mm_string& sprite,
                                          const mm_string& text, uint32_t style);
// The version text in small white letters along the bottom-left corner of the parent (the
// menus and the loading screen). The game layer gives the text.
mm_ui_element_composite* ui_make_version_label(mm_ui_context& ctx, const mm_string& version_text);
