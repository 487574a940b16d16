/*
 * Sizes the overlay, lays the chosen border round the picture and switches the tab pages.
 * set_screen_size first settles width and height through take_dimension; for a border it then
 * hides all bars and strips and has place_bar show the ones needed. The frame is worked out only
 * in that call, so it has to run again after the border selector changes.
 */
#include "game/ui/overlays/c_ui_photo_mode.h"

#include "engine/ui/elements/mm_ui_element_graphic.h"

namespace
{

// The size of one dimension after set_screen_size: -1 follows the parent.
void take_dimension(float requested, float& size, uint8_t& follow, const float* parent_size)
{
    if (requested == size)
        return;
    // -1 is a marker, not a size. Without a parent the flag is still set and the old size stays.
    if (requested == -1.0f)
    {
        follow = 1;
        if (parent_size != nullptr)
            size = *parent_size;
        return;
    }
    size = requested;
    follow = 0;
}

} // namespace

void c_ui_photo_mode::show_tab(uint32_t tab)
{
    // A tab of tab_count or more hides every page.
    for (uint32_t i = 0; i < tab_count; ++i)
        tab_pages[i]->set_visible(i == tab);
}

// Coordinates run from the centre, so (h - thickness) / 2 puts the outer edge on the screen's
// edge: with h = 2 and a thickness of 0.3, the top bar sits at y = 0.85 and covers 0.7 to 1.
void c_ui_photo_mode::place_bar(mm_ui_element_graphic& bar, uint32_t side, float thickness, float w, float h)
{
    bar.set_visible(true);
    switch (side)
    {
    case side_top:
    case side_bottom:
        bar.width = w;
        bar.height = thickness;
        bar.x = 0.0f;
        bar.y = (side == side_top ? 1.0f : -1.0f) * (h - thickness) * 0.5f;
        break;
    default:
        bar.width = thickness;
        bar.height = h;
        bar.x = (side == side_right ? 1.0f : -1.0f) * (w - thickness) * 0.5f;
        bar.y = 0.0f;
        break;
    }
}

void c_ui_photo_mode::set_screen_size(float new_width, float new_height, mm_ui_context&)
{
    take_dimension(new_width, width, follow_parent_width, parent != nullptr ? &parent->width : nullptr);
    take_dimension(new_height, height, follow_parent_height, parent != nullptr ? &parent->height : nullptr);

    const float w = width;
    const float h = height;
    // Each side beyond a centred h x h square.
    const float s = (w - h) * 0.5f;
    const uint32_t kind = border->picker->get_value();
    // Values past the enum count as no border, which leaves border_black as the only one to reach
    // the default case below.
    if (kind == border_none || kind > border_black)
    {
        frame_container->set_visible(false);
        return;
    }
    // place_bar only shows parts, so those of the previous border must be hidden first.
    for (mm_ui_element_graphic* part : black_bars)
        part->set_visible(false);
    for (mm_ui_element_graphic* part : white_strips)
        part->set_visible(false);
    switch (kind)
    {
    case border_letter_boxed:
        place_bar(*black_bars[side_top], side_top, 0.3f, w, h);
        place_bar(*black_bars[side_bottom], side_bottom, 0.3f, w, h);
        break;
    case border_square:
        // With w = 3.2 and h = 2, s is 0.6 and the bars leave a 2 x 2 square.
        place_bar(*black_bars[side_left], side_left, s, w, h);
        place_bar(*black_bars[side_right], side_right, s, w, h);
        break;
    case border_instant:
        // The black sides draw over the white strips: a white border round a centred square,
        // wider at the bottom.
        place_bar(*black_bars[side_left], side_left, s, w, h);
        place_bar(*black_bars[side_right], side_right, s, w, h);
        // With s = 0.6 the side strips are 0.7 wide and the black bars cover 0.6 of that, leaving
        // 0.1 of white. At h = 2 the opening is 1.8 x 1.5.
        place_bar(*white_strips[side_top], side_top, 0.1f, w, h);
        place_bar(*white_strips[side_bottom], side_bottom, 0.4f, w, h);
        place_bar(*white_strips[side_left], side_left, s + 0.1f, w, h);
        place_bar(*white_strips[side_right], side_right, s + 0.1f, w, h);
        break;
    case border_white:
        for (uint32_t side = 0; side < 4; ++side)
            place_bar(*white_strips[side], side, 0.1f, w, h);
        break;
    default:
        for (uint32_t side = 0; side < 4; ++side)
            place_bar(*black_bars[side], side, 0.1f, w, h);
        break;
    }
    frame_container->set_visible(true);
}
