/*
 * Builds a panel of location cards and tells its owner which one was clicked. The owner runs init
 * first, since add_location, set_title and apply_alpha use the children it makes, then adds one
 * card per entry. Each card's button carries the same select command, so the command alone does
 * not say which card was meant; on receiving it the owner calls selected_location, which asks the
 * grid for the clicked card and returns the entry pointer that card was built with.
 */
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

// Anchor codes count a 3 x 3 grid row by row: row * 3 + column, so centred is 1 * 3 + 1 = 4 and
// bottom_left is 2 * 3 + 0 = 6.
constexpr uint32_t top_left = 0;
constexpr uint32_t centred = 4;
constexpr uint32_t bottom_left = 6;
constexpr mm_color8 card_face{0x2a, 0x29, 0x27, 0xff};
constexpr mm_color8 card_hover{0x40, 0x91, 0xb4, 0xff};
constexpr mm_color8 card_pressed{0x52, 0x51, 0x4f, 0xff};
constexpr mm_color8 title_colour{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 description_colour{0xe6, 0xe6, 0xe6, 0xff};
constexpr float margin = 0.05f;
constexpr float title_height = 0.075f;
constexpr float gap = 0.025f;

constexpr uint32_t text_select_location = 1486;
constexpr uint32_t text_no_description = 1485;
constexpr uint32_t text_no_location = 903;
constexpr uint32_t text_back = 555;

} // namespace

c_ui_mission_editor_location_selector::location::location(float box_width, float box_height,
                                                          const mission_location_entry* option, uint32_t command)
    : c_ui_element_clip_container(0.0f, 0.0f, box_width, box_height, top_left, {}), location_option(option),
      select_command(command)
{
}

void c_ui_mission_editor_location_selector::location::init(mm_ui_context& ctx)
{
    c_ui_element_clip_container::init(ctx);
    const float w = width;
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, height, top_left, select_command,
                                                              card_face, card_hover, card_pressed, false));
    // Only an entry's own name is upper-cased here; the text for a null entry is shown as the
    // localisation table gives it.
    const mm_string name = location_option != nullptr ? ui_ascii_upper(location_option->display_name)
                                                       : localisation_get_text(text_no_location);
    title = add_child(ctx, new c_ui_element_text(0.0f, -gap, w, title_height, top_left, name, centred, title_colour,
                                                 0.0005f, 0.8f, false));
    // Offsets grow downwards as negative y, so each row starts at the previous one's y minus its
    // height and a gap. In the default 0.56 x 0.84 cell the title sits at -0.025, the picture at
    // -0.125 with a side of 0.46, and the description at -0.61.
    const float image_y = -gap - (title_height + gap);
    const float side = w - 2.0f * margin;
    image = add_child(ctx, new c_ui_mission_editor_location_image(margin, image_y, side, side, top_left));
    // This only names the entry to draw. No map is read until a rebuild is asked for, which
    // add_location does once the card is in the grid.
    image->location_option = location_option;
    const float text_y = image_y - (side + gap);
    const mm_string about = location_option != nullptr && !location_option->description.empty()
                                ? location_option->description
                                : localisation_get_text(text_no_description);
    // The description takes whatever height is left: 0.84 - 0.61 = 0.23 in the default cell. A
    // taller title or a wider card, whose square picture grows with it, shrinks this box.
    description = add_child(ctx, new c_ui_element_text(margin, text_y, side, height - std::fabs(text_y), top_left,
                                                       about, top_left, description_colour, 0.0005f, 0.8f, false));
}

void c_ui_mission_editor_location_selector::location::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there are no children to fade. The button stands for all four, as init makes
    // them together.
    if (button == nullptr)
        return;
    button->set_alpha(ctx, value);
    image->set_alpha(ctx, value);
    title->set_alpha(ctx, value);
    description->set_alpha(ctx, value);
}

c_ui_mission_editor_location_selector::c_ui_mission_editor_location_selector(uint32_t back, uint32_t select)
    : back_command(back), select_command(select)
{
    width = panel_width;
    height = panel_height;
    anchor = centred;
}

void c_ui_mission_editor_location_selector::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    // Hidden, the panel lies its own height, 1.8, below its shown place.
    hidden_offset = {0.0f, -height};
    set_shown(false, true);
    heading = add_child(ctx, new c_ui_element_heading(width, localisation_get_text(text_select_location), 0.0006f,
                                                      0.05f));
    const float scroll_y = -(heading->height + 0.05f);
    // What remains after the heading, a 0.05 gap and the 0.14 Back button at the bottom: with a
    // heading 0.1 high, 1.8 - 0.15 - 0.14 = 1.51.
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, scroll_y, width,
                                                              height - std::fabs(scroll_y) - 0.14f, top_left, 0.1f));
    // The grid is 0.04 narrower than its container, 2.36 here, which leaves room for at most four
    // cells of 0.56 in a row.
    grid = scroll->add_item(ctx, new c_ui_element_grid_container(0.0f, 0.0f, scroll->width - 0.04f, cell_width,
                                                                 cell_height));
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 0, back_command,
                                                                  0.42f, 0.14f));
    back_button->navigable = 0;
}

void c_ui_mission_editor_location_selector::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    heading->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
}

void c_ui_mission_editor_location_selector::add_location(mm_platform&, mm_ui_context& ctx,
                                                         const mission_location_entry* entry)
{
    // The card must be in the grid before its image is touched: the image exists only after the
    // card's init.
    location* card = grid->add_element(ctx, new location(cell_width, cell_height, entry, select_command));
    // The chooser holds every start location: each card reads its map when first shown.
    card->image->rebuild_geometry_when_shown();
    scroll->layout(ctx);
}

void c_ui_mission_editor_location_selector::set_title(mm_ui_context& ctx, const mm_string& text)
{
    // The title keeps the spelling given, while the text element holds the upper-cased form.
    // Assigning the text directly does not redraw it, hence the refresh.
    heading->title = text;
    heading->text_element->text = ui_ascii_upper(text);
    heading->text_element->refresh_text(ctx);
}

const mission_location_entry* c_ui_mission_editor_location_selector::selected_location() const
{
    // Null comes back before init, before a click, and also for a clicked card that has no entry,
    // so callers cannot tell these cases apart by the result.
    const auto* card = dynamic_cast<const location*>(grid != nullptr ? grid->clicked_item : nullptr);
    return card != nullptr ? card->location_option : nullptr;
}
