/*
 * Keeps one icon for each supported debuff and a separate list of those now shown.
 * set_debuff_active changes both an icon's visibility and its list entry, and update eases the
 * listed icons toward the places their list positions give. An icon taken off the list is no
 * longer moved, so it fades out where it stands.
 */
#include "game/ui/hud/c_ui_element_hud_stats_debuff_icon_container.h"

#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"

c_ui_element_hud_stats::debuff_icon_container::debuff_icon_container(float x_offset, float y_offset,
                                                                     float box_width, float box_height,
                                                                     uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{})
{
}

void c_ui_element_hud_stats::debuff_icon_container::init(mm_ui_context& ctx)
{
    struct entry
    {
        uint32_t index;
        const char* sprite;
        mm_color8 color;
    };
    // Each index is both the slot in icons and the debuff's flag bit, so it must stay below
    // slot_count; the highest, 10, uses the last slot.
    static const entry table[] = {
        {0, "fire", {244, 226, 60, 255}},       {1, "oxygen", {220, 0, 0, 255}},
        {2, "wet", {60, 244, 244, 255}},        {4, "high_pressure", {220, 0, 0, 255}},
        {5, "cold", {220, 0, 0, 255}},          {6, "heater", {255, 129, 45, 255}},
        {10, "radiation", {232, 191, 40, 255}},
    };
    // Array and list are emptied first, so a repeated init keeps no pointers to earlier icons.
    for (debuff_icon*& icon : icons)
        icon = nullptr;
    shown_icons.clear();
    for (const entry& e : table)
        icons[e.index] = add_child(ctx, new debuff_icon(mm_string(e.sprite), e.color));
}

void c_ui_element_hud_stats::debuff_icon_container::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    for (uint32_t i = 0; i < shown_icons.size(); ++i)
    {
        debuff_icon* icon = shown_icons.get(i);
        // When the first of three icons leaves, the last one's target changes from -0.28 to -0.14:
        // it moves to -0.252, then to -0.2296, in ever smaller steps.
        icon->x += (float(i) * -icon_step - icon->x) * 0.2f;
    }
}

void c_ui_element_hud_stats::debuff_icon_container::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (debuff_icon* icon : icons)
        if (icon != nullptr)
            icon->set_alpha(ctx, value);
}

void c_ui_element_hud_stats::debuff_icon_container::set_debuff_active(uint32_t index, bool active)
{
    debuff_icon* icon = index < slot_count ? icons[index] : nullptr;
    if (icon == nullptr || icon->shown == active)
        return;
    icon->set_shown(active, false);
    bool listed = false;
    // An icon must be listed once at most, or update would pull it toward two places in the same
    // step.
    for (uint32_t i = 0; i < shown_icons.size(); ++i)
        listed = listed || shown_icons.get(i) == icon;
    if (active && !listed)
    {
        shown_icons.push_back(icon);
        // A new icon starts directly at its place instead of sliding over from where it last
        // stood. As the third in the row it gets 2 * -0.14 = -0.28.
        icon->x = float(shown_icons.size() - 1) * -icon_step;
    }
    else if (!active)
    {
        shown_icons.remove_value(icon);
    }
}

c_ui_element_hud_stats::debuff_icon_container::debuff_icon::debuff_icon(const mm_string& sprite,
                                                                        mm_color8 sprite_color)
    : sprite_name(sprite),
      color(sprite_color)
{
    width = 0.14f;
    height = 0.14f;
    anchor = 2;
}

void c_ui_element_hud_stats::debuff_icon_container::debuff_icon::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, height};
    disc = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, 0, mm_color8{42, 41, 39, 255},
                                                             mm_string("main_ui_circle")));
    sprite = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.75f * width, 4, sprite_name, color));
    // Starting hidden agrees with the empty shown_icons list. set_debuff_active ignores a state
    // the icon already has, so an icon that began as shown would never be listed on its first
    // activation.
    set_shown(false, true);
}

void c_ui_element_hud_stats::debuff_icon_container::debuff_icon::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    disc->set_alpha(ctx, value);
    sprite->set_alpha(ctx, value);
}
