/*
 * Lays out the page for editing a playlist: its name, its environment mods and its own locations,
 * stacked in one scroll container. The name flows from the edit box into the playlist at each
 * update, while cards are filled from a playlist location once, when they are added. Buttons only
 * raise command codes; the owner then asks the section for clicked_location_id to learn which card
 * was meant. Sizes flow upwards: a section works out its height from its children, and the page's
 * layout then lets the scroll container place the sections, so it has to run after cards change.
 */
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/world/addons/c_playlist.h"

#include <algorithm>

// The characters that can be typed into both the addon name and the location names. Angle
// brackets, braces, the semicolon and the backquote are among those left out.
const char* const playlist_name_characters =
    ":!$%&^*()-+=/?|\\@#~'\"[].,ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _";

namespace
{

// Anchor codes count a 3 x 3 grid row by row: bottom_centre is 2 * 3 + 1 = 7.
constexpr uint32_t top_left = 0;
constexpr uint32_t top_right = 2;
constexpr uint32_t centred = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t bottom_centre = 7;
constexpr uint32_t bottom_right = 8;

constexpr float button_diameter = 0.14f;
constexpr float tooltip_width = 0.42f;
constexpr float card_margin = 0.025f;
constexpr mm_color8 card_colour{0x2a, 0x29, 0x27, 0xff};

constexpr uint32_t text_addon_overview = 635;
constexpr uint32_t text_addon_name = 619;
constexpr uint32_t text_location = 1487;
constexpr uint32_t text_delete_location = 1488;
constexpr uint32_t text_select_location = 1489;
constexpr uint32_t text_test_location = 620;
constexpr uint32_t text_edit_objects = 1490;
constexpr uint32_t text_add_unique_location = 1491;
constexpr uint32_t text_mission_locations = 1492;

// A localised text, or the literal where the text has no id.
mm_string text_or_literal(uint32_t id, const char* literal)
{
    // The literal wins whenever there is one, so a caller that passes a literal can give 0 as the
    // id without it being looked up.
    return literal != nullptr ? mm_string(literal) : localisation_get_text(id);
}

c_ui_element_point_button* make_icon_button(mm_ui_context& ctx, uint32_t anchor, float x, float y, const char* icon,
                                            const mm_string& tooltip, uint32_t command)
{
    // Every icon button of the page is made here, so they share one size. The button offsets in
    // location_card::init are spaced by that diameter and must change with it.
    return ui_make_icon_button_with_tooltip(ctx, anchor, x, y, mm_string(icon), tooltip, 0, command, tooltip_width,
                                            button_diameter);
}

} // namespace

// --- properties -------------------------------------------------------------------------

c_ui_mission_editor_playlist_view::section_properties::section_properties(float section_width)
    : c_ui_element_composite_ext(0.0f, 0.0f, section_width, 0.0f, top_left, {})
{
}

void c_ui_mission_editor_playlist_view::section_properties::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    heading = add_child(ctx, new c_ui_element_heading(width, localisation_get_text(text_addon_overview), 0.0006f,
                                                      0.05f));
    name_box = add_child(ctx, new c_ui_element_named_editbox(0.0f, 0.0f, 1.12f, 0.14f,
                                                             localisation_get_text(text_addon_name), mm_string()));
    name_box->editbox->content->allowed_chars = mm_string(playlist_name_characters);
    // The constructor gives the section a height of 0; this call sets the real one, which the
    // scroll container needs to place the section below.
    layout();
}

void c_ui_mission_editor_playlist_view::section_properties::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    if (playlist == nullptr)
        return;
    // The edit box is the master copy: while a playlist is set, its name is overwritten here at
    // each update. Whoever sets the playlist must therefore put its name into the box first, or
    // the box's old text replaces it.
    playlist->name = name_box->editbox->get_text();
    // The comparison uses the upper-cased form, since that is what the heading shows. Typing
    // "coast" after "coas" refreshes it to "COAST"; changing only the case of a letter does not
    // rebuild the text.
    const mm_string shown = ui_ascii_upper(playlist->name);
    if (shown.equals(heading->text_element->text))
        return;
    heading->title = playlist->name;
    heading->text_element->text = shown;
    heading->text_element->refresh_text(ctx);
}

void c_ui_mission_editor_playlist_view::section_properties::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Does nothing until init has made the children.
    if (heading == nullptr)
        return;
    heading->set_alpha(ctx, value);
    name_box->set_alpha(ctx, value);
}

void c_ui_mission_editor_playlist_view::section_properties::layout()
{
    // The box hangs directly under the heading, and 0.05 is kept free below it. A heading of 0.1
    // and a box of 0.14 put the box at y -0.1 and make the section 0.29 high.
    heading->y = 0.0f;
    name_box->y = -heading->height;
    height = heading->height + name_box->height + 0.05f;
}

// --- cards ------------------------------------------------------------------------------

c_ui_mission_editor_playlist_view::location_card::location_card(float cell_width, float cell_height,
                                                                const commands& codes)
    : c_ui_element_composite_ext(0.0f, 0.0f, cell_width, cell_height, top_left, {}), m_commands(codes)
{
}

void c_ui_mission_editor_playlist_view::location_card::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, width, height, top_left, card_colour));
    // The image gets no entry here, so it draws only the sea until the owner sets one and has the
    // geometry rebuilt.
    image = add_child(ctx, new c_ui_mission_editor_location_image(0.0f, 0.0f, 0.28f, 0.28f, centred));
    name_box = add_child(ctx, new c_ui_element_editbox(card_margin, -card_margin, width - 2.0f * card_margin, 0.1f,
                                                       top_left, localisation_get_text(text_location), 0));
    name_box->content->allowed_chars = mm_string(playlist_name_characters);
    // Bottom anchors measure upwards, so a positive y lifts the buttons off the card's lower edge.
    // From the right edge they follow each other without a gap, one diameter of 0.14 apart: edit
    // at -0.025, select at -0.165, test at -0.305. Delete stands alone on the left, away from the
    // others.
    const float y = card_margin;
    delete_button = add_child(ctx, make_icon_button(ctx, bottom_left, card_margin, y, "trash",
                                                    localisation_get_text(text_delete_location),
                                                    m_commands.delete_location));
    select_button = add_child(ctx, make_icon_button(ctx, bottom_right, -0.165f, y, "action_dots",
                                                    localisation_get_text(text_select_location),
                                                    m_commands.select_tile));
    test_button = add_child(ctx, make_icon_button(ctx, bottom_right, -0.305f, y, "mission",
                                                  localisation_get_text(text_test_location), m_commands.test));
    edit_button = add_child(ctx, make_icon_button(ctx, bottom_right, -card_margin, y, "arrow_right",
                                                  localisation_get_text(text_edit_objects), m_commands.edit));
}

void c_ui_mission_editor_playlist_view::location_card::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The background stands for all the children, as init makes them together.
    if (background == nullptr)
        return;
    background->set_alpha(ctx, value);
    image->set_alpha(ctx, value);
    name_box->set_alpha(ctx, value);
    for (c_ui_element_point_button* button : {delete_button, edit_button, select_button, test_button})
        button->set_alpha(ctx, value);
}

void c_ui_mission_editor_playlist_view::section_env_mod_locations::location_thumbnail::init(mm_ui_context& ctx)
{
    // The common card is built first; the slider is added to it, and set_limit needs that slider,
    // so it comes last.
    location_card::init(ctx);
    limit_slider = add_child(ctx, new c_ui_element_slider(0.0f, -card_margin, width, 0.07f, bottom_centre, 0.0f,
                                                          100.0f, 1.0f, mm_string("Limit: %1.0f")));
    set_limit(ctx, 1.0f);
}

void c_ui_mission_editor_playlist_view::section_env_mod_locations::location_thumbnail::set_alpha(mm_ui_context& ctx,
                                                                                                 uint8_t value)
{
    location_card::set_alpha(ctx, value);
    // The slider has its own check because it is made after the base card's init has finished,
    // when the base children already exist.
    if (limit_slider != nullptr)
        limit_slider->set_alpha(ctx, value);
}

void c_ui_mission_editor_playlist_view::section_env_mod_locations::location_thumbnail::set_limit(mm_ui_context& ctx,
                                                                                                 float value)
{
    // Snapping to the slider's step of 1 keeps the limit a whole number, matching the label, which
    // prints no decimals. A whole value such as 12 passes unchanged.
    limit_slider->set_value(ctx, limit_slider->snap_to_step(value));
}

// --- sections ---------------------------------------------------------------------------

c_ui_mission_editor_playlist_view::location_section::location_section(float section_width, const kind& texts)
    : c_ui_element_composite_ext(0.0f, 0.0f, section_width, 0.0f, top_left, {}), m_kind(texts)
{
}

void c_ui_mission_editor_playlist_view::location_section::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    new_button = add_child(ctx, make_icon_button(ctx, top_right, 0.0f, 0.0f, "new",
                                                 text_or_literal(m_kind.new_tooltip_text, m_kind.new_tooltip),
                                                 m_kind.new_command));
    // The heading gives up one button diameter on the right, so it ends where the new button
    // begins: 2.4 - 0.14 = 2.26 on this page.
    heading = add_child(ctx, new c_ui_element_heading(width - button_diameter,
                                                      text_or_literal(m_kind.heading_text, m_kind.heading), 0.0005f,
                                                      0.05f));
    // Three cards fill a row, with 0.1 of the width left over for spacing: (2.4 - 0.1) / 3 gives
    // cells about 0.767 wide.
    grid = add_child(ctx, new c_ui_element_grid_container(0.0f, 0.0f, width, (width - 0.1f) / 3.0f, 0.56f));
    layout(ctx);
}

void c_ui_mission_editor_playlist_view::location_section::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The grid is the last child init makes, so once it is set the button and heading exist too.
    if (grid == nullptr)
        return;
    new_button->set_alpha(ctx, value);
    heading->set_alpha(ctx, value);
    grid->set_alpha(ctx, value);
}

void c_ui_mission_editor_playlist_view::location_section::layout(mm_ui_context& ctx)
{
    // The grid goes first, because its height depends on the cards it holds and is read below. It
    // then starts under the taller of heading and button: with 0.1 and 0.14 it sits at y -0.14,
    // and a grid 0.56 high makes the section 0.70.
    grid->layout(ctx);
    const float top = std::max(heading->height, new_button->height);
    grid->y = -top;
    height = top + grid->height;
}

c_ui_mission_editor_playlist_view::location_card*
c_ui_mission_editor_playlist_view::location_section::make_card(float cell_width, float cell_height,
                                                               const location_card::commands& codes)
{
    // Subclasses override this to put another kind of card into the grid; add_location stays the
    // same for all of them.
    return new location_card(cell_width, cell_height, codes);
}

c_ui_mission_editor_playlist_view::location_card*
c_ui_mission_editor_playlist_view::location_section::add_location(mm_ui_context& ctx,
                                                                  const c_playlist_location& location)
{
    // Adding the card to the grid comes before show_location, because that may use children which
    // exist only after the card's init. Just this section is laid out here; the page's layout has
    // to follow for the scroll container to take in the new height.
    location_card* card = grid->add_element(ctx, make_card(grid->cell_width, grid->cell_height, m_kind.card_commands));
    layout(ctx);
    card->location_id = location.id;
    // A second, bare pointer to a card that the grid also holds: code that removes a card from the
    // grid must drop it here as well, or the pointer dangles.
    thumbnails.push_back(card);
    show_location(ctx, *card, location);
    return card;
}

uint32_t c_ui_mission_editor_playlist_view::location_section::clicked_location_id() const
{
    // The cast gives null for a null pointer, so no grid, no click and an item that is not a card
    // all end as 0. An id of 0 therefore has to mean "no location".
    const auto* card = dynamic_cast<const location_card*>(grid != nullptr ? grid->clicked_item : nullptr);
    return card != nullptr ? card->location_id : 0;
}

c_ui_mission_editor_playlist_view::section_locations::section_locations(float section_width)
    : location_section(section_width, {26, text_add_unique_location, nullptr, text_mission_locations, nullptr,
                                       {27, 29, 23, 22}})
{
}

c_ui_mission_editor_playlist_view::section_env_mod_locations::section_env_mod_locations(float section_width)
    : location_section(section_width, {31, 0, "Select a location to mod", 0, "Environment Mods", {32, 34, 25, 24}})
{
}

c_ui_mission_editor_playlist_view::location_card*
c_ui_mission_editor_playlist_view::section_env_mod_locations::make_card(float cell_width, float cell_height,
                                                                        const location_card::commands& codes)
{
    return new location_thumbnail(cell_width, cell_height, codes);
}

void c_ui_mission_editor_playlist_view::section_env_mod_locations::show_location(
    mm_ui_context& ctx, location_card& card, const c_playlist_location& location)
{
    // The cast is unchecked and holds only because this section's make_card creates nothing but
    // location_thumbnail; change the two together. The limit is copied from the location to the
    // slider, not back.
    static_cast<location_thumbnail&>(card).set_limit(ctx, float(location.env_mod_spawn_num));
}

// --- the page ---------------------------------------------------------------------------

c_ui_mission_editor_playlist_view::c_ui_mission_editor_playlist_view()
{
    // Centred and shifted down by 0.07, a page 1.66 high reaches from 0.76 above the middle to
    // 0.90 below it.
    y = -0.07f;
    width = 2.4f;
    height = 1.66f;
    anchor = centred;
}

void c_ui_mission_editor_playlist_view::init(mm_ui_context& ctx)
{
    hidden_offset = {0.0f, -0.14f};
    has_background = false;
    c_ui_element_view_container::init(ctx);
    // Wider than the page by the scrollbar, which so lies beside the sections.
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, 0.0f, width + 0.04f, height, top_left, 0.2f));
    // Taking the scrollbar's 0.04 off again gives the sections exactly the page's width: 2.44 -
    // 0.04 = 2.4.
    const float section_width = scroll->width - 0.04f;
    properties = scroll->add_item(ctx, new section_properties(section_width));
    env_mod_locations = scroll->add_item(ctx, new section_env_mod_locations(section_width));
    locations = scroll->add_item(ctx, new section_locations(section_width));
    // The contents start fully transparent; apply_alpha brings them in when the page is shown.
    scroll->set_alpha(ctx, 0);
}

void c_ui_mission_editor_playlist_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    scroll->set_alpha(ctx, value);
}

void c_ui_mission_editor_playlist_view::layout(mm_ui_context& ctx)
{
    // Each section settles its own height first, as the scroll container places them by those
    // heights. Laying out the scroll container earlier would use stale ones.
    properties->layout();
    locations->layout(ctx);
    env_mod_locations->layout(ctx);
    scroll->layout(ctx);
}
