/*
 * Lists the translations a player can choose, in three sections: built-in, installed workshop
 * items and the player's own files. refresh_list empties and refills the sections and starts a
 * workshop query, whose callback only queues folders; update later turns those into rows, since it
 * has the context and file system the callback lacks. A click on a row records it as the tab's
 * selection before its command goes on, so selected_option() tells a handler which row is meant.
 * Outside the main menu the tab shows only a note, and the list widgets are never created. Warning
 * widgets and the dialog for naming a new translation are here too.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_language_tab.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_language_info.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_language_files.h"

#include <cmath>

namespace
{

using tab_t = c_ui_main_menu_settings_view::language_tab;

// Colour words read as alpha, blue, green, red from the top byte down: error_red is 0xff0000dc,
// full alpha with its red, 0xdc, in the lowest byte.
constexpr uint32_t light_text = 0xffe6e6e6;
constexpr uint32_t accent = 0xff5678c0;
constexpr uint32_t highlight = 0xffb49140;
constexpr uint32_t grey = 0xff4f5152;
constexpr uint32_t button_face = 0xff27292a;
constexpr uint32_t workshop_face = 0xff20160f;
constexpr uint32_t warning_yellow = 0xff3ce2f4;
constexpr uint32_t error_red = 0xff0000dc;

mm_color8 colour(uint32_t word)
{
    return math_color8_from_u32(word);
}

// Height of a row's content; init adds 0.05 of margin, so a row takes 0.125 in its list.
constexpr float row_height = 0.075f;
constexpr float icon_button_diameter = 0.14f;

} // namespace

// ---- warning icon

tab_t::warning_icon::warning_icon(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, bool pulse)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}), pulsing(pulse)
{
}

// The icon is a square with the shorter side of the box as its size, so a box that is not square
// leaves it undistorted.
void tab_t::warning_icon::init(mm_ui_context& ctx)
{
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, std::fmin(width, height), 4,
                                                          mm_string("warning"), colour(warning_yellow)));
    // All three colours are clear, so the button draws nothing over the icon; it is there to
    // report hovering and to carry the tooltip.
    const mm_color8 clear{};
    hit_button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, width, height, 4, 0, clear, clear,
                                                                  clear, false));
}

void tab_t::warning_icon::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The shade is rebuilt from yellow on each update, so neither the pulse nor the hover colour
    // has to be undone afterwards.
    mm_color8 shade = colour(warning_yellow);
    // The sine is mapped from -1..1 to an alpha of 0..255: a sine of 0 gives 0.5 * 255, cut to
    // 127. One pulse lasts 2 * pi / 0.005, about 1257 ms.
    if (pulsing)
        shade.a = uint8_t((0.5f * std::sin(float(get_time_ms()) * 0.005f) + 0.5f) * 255.0f);
    // Hovering replaces the pulsing shade by a steady one, but only when there is a tooltip to
    // read.
    if (tooltip != nullptr && hit_button->is_hovered)
        shade = colour(accent);
    icon->color = shade;
    c_ui_element_composite_ext::update(platform, ctx);
}

void tab_t::warning_icon::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    icon->set_alpha(ctx, value);
    hit_button->set_alpha(ctx, value);
}

void tab_t::warning_icon::set_tooltip(mm_ui_context& ctx, const mm_string& text)
{
    // An unchanged text keeps the tooltip that is already attached, so a repeated call with the
    // same message builds nothing.
    if (text == tooltip_text)
        return;
    tooltip_text = text;
    if (tooltip != nullptr)
    {
        // The old tooltip is detached and the pointer cleared before the empty-text return below;
        // otherwise update would still colour the icon on hover with nothing to show.
        hit_button->set_tooltip(ctx, nullptr);
        tooltip = nullptr;
    }
    // An empty text means no tooltip at all, which is what rows without a message pass.
    if (text.empty())
        return;
    // Placed at half the button's width, so it is centred on the icon horizontally.
    tooltip = new c_ui_element_capsule_tooltip(hit_button->width * 0.5f, 0.0f, 0.0f, 0.0f, colour(accent), 0);
    hit_button->set_tooltip(ctx, tooltip);
    auto* label = new c_ui_element_text(0.0f, 0.0f, 0.56f, 0.0f, 0, text, 4, colour(light_text), 0.0005f, 0.8f, true);
    // The importer's message marks names "<1>" grey and the rest "<0>".
    label->layout.styles[1].colour = colour(grey);
    tooltip->set_content(ctx, label);
}

// ---- warning text

tab_t::warning_text::warning_text(float x_offset, float y_offset, float box_width, float box_height,
                                  uint32_t anchor_kind, const mm_string& text_value)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}), message(text_value)
{
}

void tab_t::warning_text::init(mm_ui_context& ctx)
{
    // The icon takes a square as wide as the box is high, and the text gets the rest after a gap
    // of 0.025. With a height of 0.075 the text starts at 0.1 and is 0.1 narrower than the box.
    icon = add_child(ctx, new warning_icon(0.0f, 0.0f, height, height, 3, false));
    text = add_child(ctx, new c_ui_element_text(height + 0.025f, 0.0f, width - height - 0.025f, height, 3, message, 3,
                                                colour(warning_yellow), 0.0005f, 0.8f, false));
}

void tab_t::warning_text::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    icon->set_alpha(ctx, value);
    text->set_alpha(ctx, value);
}

// ---- row

tab_t::language_option::language_option(float row_width, uint32_t select, uint32_t upload)
    : c_ui_element_composite_ext(0.0f, 0.0f, row_width, row_height, 0, {}), select_command(select),
      upload_command(upload)
{
}

// Creates every part of the row with placeholder content; set_language fills them in and so may
// only run after this. The button and ring are made 0.05 higher than the current height because
// the row itself grows by that much at the end.
void tab_t::language_option::init(mm_ui_context& ctx)
{
    const float w = width;
    row_button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, height + 0.05f, 0, select_command,
                                                                  colour(button_face), colour(highlight),
                                                                  colour(accent), false));
    // The ring starts clear and is coloured by set_language only on the row of the language in
    // use.
    selection_ring = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, w, height + 0.05f, 0, mm_color8{},
                                                                       mm_string("main_ui_circle_outline")));
    kind_icon = add_child(ctx, new c_ui_element_icon_rectangle(0.025f, -0.025f, 0.075f, 0, mm_string("save"),
                                                               colour(0x64ffffff)));
    // The text starts after the icon (0.025 + 0.075) and another 0.025, which is the 0.125 here;
    // 0.05 less than the remaining width is used.
    name_text = add_child(ctx, new c_ui_element_text(0.125f, -0.025f, w - 0.05f - 0.125f, height, 0, mm_string(), 3,
                                                     colour(light_text), 0.0005f, 0.8f, false));
    upload_button = add_child(ctx, new c_ui_element_point_button(-0.025f, -0.025f, 2, 0.075f, upload_command,
                                                                 mm_string("steam")));
    upload_tooltip = ui_make_tooltip(ctx, 0, upload_button->width * 0.5f, 0.0f, 0.42f, localisation_get_text(545));
    upload_tooltip->set_color(ctx, colour(accent));
    upload_button->set_tooltip(ctx, upload_tooltip);
    // The offset -0.1 is the margin of 0.025 plus the upload button's 0.075, so the warning stands
    // to the left of that button. set_language moves it for rows that show no upload button.
    warning = add_child(ctx, new warning_icon(-0.1f, -0.025f, 0.075f, 0.075f, 2, true));
    // Grown last, since the name text above still needs the content height. The list stacks rows
    // by this final value, and running init twice would add the margin twice.
    height += 0.05f;
}

// Which parts show depends on kind and incomplete, so the alpha must be applied again after
// set_language changes them. The upload button gets a non-zero alpha only on the player's own
// translations, the warning only on incomplete ones.
void tab_t::language_option::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    row_button->set_alpha(ctx, value);
    selection_ring->set_alpha(ctx, value);
    kind_icon->set_alpha(ctx, value);
    name_text->set_alpha(ctx, value);
    upload_button->set_alpha(ctx, kind == kind_saved ? value : 0);
    warning->set_alpha(ctx, incomplete ? value : 0);
}

void tab_t::language_option::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg)
{
    // The row is selected before the base class handles the click, so whatever that sets off
    // already finds this row in selected_option(). This holds for the upload button as well as for
    // the row button, as both are children.
    if (owner != nullptr)
        owner->select(this);
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

// Fills the row for one translation. The kind decides the icon, the face colour, the store the
// path belongs to and where the warning stands. The path comes without an extension, and the
// children must exist already.
void tab_t::language_option::set_language(mm_ui_context& ctx, const mm_string& name, const mm_string& warning_message,
                                          uint32_t row_kind, bool is_incomplete, const mm_string& path, uint64_t id,
                                          const mm_string& current_name, uint32_t current)
{
    display_name = name;
    kind = row_kind;
    incomplete = is_incomplete;
    file_path = path;
    workshop_id = id;
    // The icon is hidden here as well as faded in set_alpha, so a complete translation has no
    // hover area for a warning either.
    warning->set_visible(is_incomplete);
    warning->set_tooltip(ctx, warning_message);
    mm_color8 face = colour(button_face);
    if (kind == kind_saved)
    {
        kind_icon->set_sprite(ctx, mm_string("save"));
        store = store_user;
        // Moved left by the upload button's width, as a saved row shows both; the other kinds put
        // the warning at the edge itself.
        warning->x = -0.025f - upload_button->width;
        // The tooltip text depends on whether the translation already has a workshop id: 546 with
        // one, 545 without. It replaces the one init attached.
        upload_tooltip = ui_make_tooltip(ctx, 0, upload_button->width * 0.5f, 0.0f, 0.42f,
                                         localisation_get_text(workshop_id != 0 ? 546 : 545));
        upload_tooltip->set_color(ctx, colour(accent));
        upload_button->set_tooltip(ctx, upload_tooltip);
    }
    else if (kind == kind_workshop)
    {
        kind_icon->set_sprite(ctx, mm_string("steam"));
        face = colour(workshop_face);
        store = store_absolute;
        warning->x = -0.025f;
    }
    else
    {
        kind_icon->set_sprite(ctx, mm_string("messages"));
        store = store_builtin;
        warning->x = -0.025f;
    }
    row_button->colors[0] = face;
    // The button takes its face from colors[0], so the state colours are worked out again after
    // the write.
    row_button->update_state_colors(ctx);
    name_text->text = name;
    name_text->refresh_text(ctx);
    // Path and store must both match, because the same relative path can name different files in
    // different stores.
    const bool current_row = file_path == current_name && store == current;
    selection_ring->color = current_row ? colour(accent) : mm_color8{};
}

// ---- new translation dialog

tab_t::new_language_dialog::new_language_dialog()
{
    // init lays the parts out against this width, so it must be set before; the height is
    // provisional and replaced at the end of init.
    width = 0.8f;
    height = 0.8f;
}

// Turns a typed name into a file name by dropping spaces and lowering A to Z; other characters
// pass unchanged. "My English 2" becomes "myenglish2", and so does "myenglish 2", so different
// typed names can give the same file name. A name of spaces alone gives an empty string.
mm_string tab_t::new_language_dialog::file_name_of(const mm_string& typed)
{
    mm_string out;
    for (uint32_t i = 0; i < typed.length; ++i)
    {
        char c = typed.c_str()[i];
        if (c == ' ')
            continue;
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        // The character is given a terminator so that it can be appended as a string of its own.
        const char piece[2] = {c, 0};
        out.append(mm_string(piece));
    }
    return out;
}

void tab_t::new_language_dialog::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    const float w = width;
    title_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, 0.14f, 1, localisation_get_text(537), 4,
                                                      colour(accent), 0.0006f, 0.9f, false));
    separator_top = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.165f, w, 0.0025f, 1, colour(button_face)));
    const mm_font* font = ctx.font.get();
    // The height of one text line at this scale; without a usable font 128 is assumed, which gives
    // 128 * 0.0006 = 0.0768.
    const float line = (font != nullptr && font->line_height > 0 ? float(font->line_height) : 128.0f) * 0.0006f;
    label_text = add_child(ctx, new c_ui_element_text(0.0f, -0.215f, w, line, 1, localisation_get_text(538), 4,
                                                      colour(light_text), 0.0006f, 0.9f, false));
    float y = -0.215f - line - 0.025f;
    name_box = add_child(ctx, new c_ui_element_editbox(0.0f, y, w, 0.075f, 1, mm_string("english"), 0));
    // With only these characters typed, file_name_of can yield nothing but lower-case letters,
    // digits and underscores.
    if (name_box->content != nullptr)
        name_box->content->allowed_chars =
            mm_string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _");
    y -= 0.125f;
    separator_bottom = add_child(ctx, new c_ui_element_rectangle(0.0f, y, w, 0.0025f, 1, colour(button_face)));
    y -= 0.025f;
    // The two buttons lie evenly around the middle: at a width of 0.8 this one spans 0.19 to 0.33
    // and the confirm button 0.47 to 0.61.
    cancel_button = ui_make_icon_button_with_tooltip(ctx, 0, w * 0.5f - 0.21f, y, mm_string("action_cross"),
                                                     localisation_get_text(433), 1, 0, 0.42f, icon_button_diameter);
    add_child(ctx, cancel_button);
    confirm_button = ui_make_icon_button_with_tooltip(ctx, 0, w * 0.5f + 0.07f, y, mm_string("action_tick"),
                                                      localisation_get_text(434), 1, 0, 0.42f, icon_button_diameter);
    add_child(ctx, confirm_button);
    // y is negative downwards, so the sign is turned: the height reaches the lower edge of the
    // buttons plus 0.14. With the assumed line of 0.0768, y ends at -0.4668 and the height is
    // 0.7468.
    height = -(y - icon_button_diameter) + 0.14f;
    set_shown(false, true);
}

void tab_t::new_language_dialog::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The converted name is tested, not the typed one, so a box holding only spaces keeps the
    // confirm button disabled. The button is touched only when its state really changes.
    const bool usable = !file_name_of(name_box->get_text()).empty();
    if ((confirm_button->enabled != 0) != usable)
        confirm_button->set_enabled(ctx, usable);
}

void tab_t::new_language_dialog::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The casts give the initializer list one common element type, which it needs as the parts are
    // of different classes. Null parts are skipped.
    for (c_ui_element_composite_ext* part : {static_cast<c_ui_element_composite_ext*>(title_text),
                                             static_cast<c_ui_element_composite_ext*>(separator_top),
                                             static_cast<c_ui_element_composite_ext*>(label_text),
                                             static_cast<c_ui_element_composite_ext*>(name_box),
                                             static_cast<c_ui_element_composite_ext*>(separator_bottom),
                                             static_cast<c_ui_element_composite_ext*>(cancel_button),
                                             static_cast<c_ui_element_composite_ext*>(confirm_button)})
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

// ---- the tab

tab_t::language_tab(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                    bool main_menu, uint32_t select, uint32_t upload)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}), is_main_menu(main_menu),
      select_command(select), upload_command(upload)
{
    fade.base_y = y_offset;
}

// Builds the fixed widgets from the top down, carrying the y offset along; rows come later from
// refresh_list.
void tab_t::init(mm_ui_context& ctx)
{
    const float w = width;
    heading = add_child(ctx, new c_ui_element_heading(w, localisation_get_text(534), 0.0006f, 0.1f));
    heading->y = -0.05f;
    loading_icon = add_child(ctx, new c_ui_element_loading_icon(0.0f, -0.05f, 0.075f, 2));
    const float y1 = -0.05f - heading->height;
    // Only the heading, the spinner and this note exist in this case, so every method that touches
    // the lists or buttons has to check is_main_menu first.
    if (!is_main_menu)
    {
        menu_only_note = add_child(ctx, new c_ui_element_text(0.0f, y1, w, 0.075f, 0, localisation_get_text(535), 3,
                                                              colour(error_red), 0.0005f, 0.8f, false));
        return;
    }
    // The heading gives up 0.28 of the width, room for the two round buttons of 0.14 each to its
    // right.
    available_heading = add_child(ctx, new c_ui_element_heading(w - 0.28f, localisation_get_text(533), 0.0005f, 0.05f));
    available_heading->y = y1;
    refresh_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, -icon_button_diameter, y1,
                                                                      mm_string("redo"), localisation_get_text(587), 1,
                                                                      0, 0.42f, icon_button_diameter));
    new_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, 0.0f, y1, mm_string("new"),
                                                                  localisation_get_text(536), 1, 0, 0.42f,
                                                                  icon_button_diameter));
    // The list starts below whichever is taller, the heading or the buttons with a gap (0.14 +
    // 0.025 = 0.165).
    const float y2 = y1 - std::fmax(available_heading->height, 0.165f);
    // The 0.14 kept free under the list holds the note about incomplete translations, which needs
    // a gap of 0.05 and a height of 0.075.
    language_list = add_child(ctx, new c_ui_element_scroll_container(0.0f, y2, w, height - std::fabs(y2) - 0.14f, 0,
                                                                     0.05f));
    const float list_width = w - 0.04f;
    // The order of adding is the order on screen: built-in, workshop, own. The three lists stay
    // for the tab's life and only their contents change.
    official_list = language_list->add_item(ctx, new c_ui_element_list_container(0.0f, 0.0f, list_width, 0, 0.01f));
    workshop_list = language_list->add_item(ctx, new c_ui_element_list_container(0.0f, 0.0f, list_width, 0, 0.01f));
    saved_list = language_list->add_item(ctx, new c_ui_element_list_container(0.0f, 0.0f, list_width, 0, 0.01f));
    // An empty element as a spacer, so the last row can be scrolled clear of the lower edge.
    language_list->add_item(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.05f, 0.05f, 0, {}));
    incomplete_note = add_child(ctx, new warning_text(0.0f, y2 - language_list->height - 0.05f, w, 0.075f, 1,
                                                      localisation_get_text(539)));
    incomplete_note->set_visible(false);
    language_list->layout(ctx);
}

void tab_t::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The fade moves on first and its alpha is then passed to the parts, each frame. That also
    // lets the spinner follow workshop_busy without a call of its own.
    fade.step(*this);
    set_alpha(ctx, fade.last_alpha);
    // files is set by refresh_list, so nothing is added before the first refresh. This runs ahead
    // of the base update, so new rows are updated in the same frame.
    if (is_main_menu && files != nullptr)
        add_workshop_languages(*files, ctx);
    c_ui_element_composite_ext::update(platform, ctx);
}

void tab_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The given alpha is combined with the fade's own state, and the parts below receive the
    // result, not the value passed in.
    const uint8_t alpha = fade.combine(value);
    heading->set_alpha(ctx, alpha);
    // The spinner has no alpha of its own: it shows or not.
    const bool spinning = workshop_busy && alpha != 0;
    // The visibility is compared first so that set_visible is called only on a change, though this
    // runs every frame.
    if ((loading_icon->visible != 0) != spinning)
        loading_icon->set_visible(spinning);
    if (!is_main_menu)
    {
        menu_only_note->set_alpha(ctx, alpha);
        return;
    }
    available_heading->set_alpha(ctx, alpha);
    language_list->set_alpha(ctx, alpha);
    // The section lists pass no alpha on: their headings and rows take it here.
    for (c_ui_element_list_container* list : {official_list, workshop_list, saved_list})
        for (c_ui_element_composite_ext* item : list->items)
        {
            item->set_alpha(ctx, alpha);
            // Faded out, not gone: the lists keep their places for them.
            item->set_visible(true);
        }
    new_button->set_alpha(ctx, alpha);
    refresh_button->set_alpha(ctx, alpha);
    incomplete_note->set_alpha(ctx, alpha);
}

void tab_t::remove_rows(mm_ui_context& ctx, c_ui_element_list_container& list)
{
    list.clear(ctx);
}

c_ui_element_heading* tab_t::add_section_heading(mm_ui_context& ctx, c_ui_element_list_container& list, uint32_t text)
{
    auto* section = new c_ui_element_heading(list.width, localisation_get_text(text), 0.0005f, 0.05f);
    list.add_element(ctx, section);
    // The text is looked for only after the heading has been added to the list, and is coloured
    // only if present.
    if (section->text_element != nullptr)
    {
        section->text_element->color = colour(grey);
        section->text_element->update_color(ctx);
    }
    return section;
}

// Adds one row and registers it in options, whose indices therefore run across all three sections
// in the order of creation. The row must be in its list before set_language, which writes to the
// row's children.
tab_t::language_option* tab_t::add_row(mm_ui_context& ctx, c_ui_element_list_container& list, const mm_string& name,
                                      const mm_string& warning, uint32_t kind, bool incomplete, const mm_string& path,
                                      uint64_t workshop_id)
{
    auto* row = list.add_element(ctx, new language_option(list.width, select_command, upload_command));
    row->owner = this;
    // The current language comes from the copy refresh_list took, so workshop rows added frames
    // later are compared with the same choice as the others.
    row->set_language(ctx, name, warning, kind, incomplete, path, workshop_id, current_file_name, current_store);
    options.push_back(row);
    return row;
}

// Rebuilds the whole list from the settings, the workshop and the user folder. Built-in and own
// rows are there on return; workshop rows follow when the query answers.
void tab_t::refresh_list(mm_file_system& file_system, mm_ui_context& ctx, c_application_data& data)
{
    if (!is_main_menu)
        return;
    // Only the pointer is kept for update, so the file system must live as long as the tab is
    // updated.
    files = &file_system;
    // What the settings choose now; the sections emptied.
    current_file_name = data.persistent.language_file_name;
    current_store = uint32_t(data.persistent.language_file_store);
    // options holds plain pointers to rows in the lists, so it is emptied and the selection
    // dropped before the rows are removed.
    options.clear();
    selected = no_selection;
    remove_rows(ctx, *official_list);
    remove_rows(ctx, *workshop_list);
    remove_rows(ctx, *saved_list);
    // Folders queued by an earlier query must not turn up as rows in the new list.
    pending_workshop_items.clear();
    incomplete_note->set_visible(false);
    // Shows the spinner until on_workshop_query_result finds no query left.
    workshop_busy = true;

    // The built-in English.
    add_section_heading(ctx, *official_list, 540);
    add_row(ctx, *official_list, mm_string("English"), mm_string(), kind_official, false, mm_string(), 0);

    // The subscribed translations; the query running before is released.
    workshop_query.release_query();
    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    parameters.required_tags.push_back(mm_string("Language"));
    // The tab passes itself as the user pointer, so it must still exist when the result is
    // delivered.
    workshop_query.send_query(parameters, &on_workshop_query_result, this, 1);

    // The player's own.
    mm_queue<c_file_directory_entry> listing;
    user_directory_list(file_system, listing, mm_string("xml"), false, false, mm_string(own_folder).to_wstring());
    bool any = false;
    for (const c_file_directory_entry& entry : listing)
    {
        // Cuts the folder and the last extension off: "own/french.xml" gives "french", and
        // "a.b.xml" gives "a.b".
        const std::size_t slash = entry.path.rfind(u'/');
        std::u16string leaf = slash == std::u16string::npos ? entry.path : entry.path.substr(slash + 1);
        const std::size_t dot = leaf.rfind(u'.');
        if (dot != std::u16string::npos)
            leaf = leaf.substr(0, dot);
        mm_string base;
        base.assign_wstring(leaf);
        c_language_info info;
        // The table brought up to date with the current texts unless its import stopped
        // early, which would lose what lies after the stop.
        if (!localisation_refresh_translation(file_system, base, info))
            continue;
        // The refresh above leaves this translation's import result in the shared table. The flags
        // and the message are taken out now, because the reload below fills that table again.
        const c_localisation_table& table = localisation_get_table();
        const bool incomplete = table.import_failed || table.import_incomplete;
        const mm_string message = incomplete ? table.import_message : mm_string();
        // Puts the chosen language back before any widget is made: the section heading and the
        // row's tooltip fetch their texts from localisation, and would otherwise appear in the
        // translation just read.
        data.persistent.load_language_file(file_system);
        // The heading is added with the first usable file, so a folder with none shows no empty
        // section.
        if (!any)
            add_section_heading(ctx, *saved_list, 608);
        any = true;
        if (incomplete)
            incomplete_note->set_visible(true);
        // The path is stored without its extension, in the form set_language compares with the
        // settings' file name.
        add_row(ctx, *saved_list, info.name, message, kind_saved, incomplete,
                mm_string(own_folder).concat_c_string("/").concat(base), info.workshop_upload_id);
    }

    lay_out(ctx);
    // A file that failed to refresh skips the reload inside the loop, so this last one restores
    // the chosen language whichever file came last.
    data.persistent.load_language_file(file_system);
}

void tab_t::lay_out(mm_ui_context& ctx)
{
    // The alpha first: it makes the new headings and rows visible, and the lists stack
    // only visible items.
    set_alpha(ctx, fade.last_alpha);
    // The section lists go first, because the scroll container stacks them by the heights they get
    // here.
    official_list->layout(ctx);
    workshop_list->layout(ctx);
    saved_list->layout(ctx);
    language_list->layout(ctx);
}

// Runs when the query delivers and creates no widgets; it only queues folders and titles for
// add_workshop_languages.
void tab_t::on_workshop_query_result(const mm_queue<workshop_item_details>& results, void* user)
{
    auto* tab = static_cast<language_tab*>(user);
    if (tab == nullptr)
        return;
    for (const workshop_item_details& item : results)
    {
        // A subscribed item that is not installed on this machine has no files to read, so it gets
        // no row until a later refresh finds it installed.
        if (!workshop_item_is_installed(item.published_file_id))
            continue;
        uint64_t size_on_disk = 0;
        uint32_t time_stamp = 0;
        const mm_string folder = workshop_item_get_install_folder(item.published_file_id, size_on_disk, time_stamp);
        if (folder.empty())
            continue;
        tab->pending_workshop_items.push_back(workshop_item{folder.to_wstring(), item.get_title()});
    }
    // While the handler still holds a query the spinner goes on; an empty result also gets here
    // and ends it.
    if (tab->workshop_query.query_handle == c_steam_ugc_query_handler::no_query)
        tab->workshop_busy = false;
}

void tab_t::add_workshop_languages(mm_file_system& file_system, mm_ui_context& ctx)
{
    // Called every frame, so without new items it returns before the costly layout.
    if (pending_workshop_items.empty())
        return;
    for (const workshop_item& item : pending_workshop_items)
    {
        mm_string folder;
        folder.assign_wstring(item.folder);
        const mm_string base = folder.concat_c_string("/language");
        c_language_info info;
        // An item counts only with both files, language.tsv and a readable language.xml, in its
        // folder; otherwise it is passed over and not tried again until the next refresh.
        if (file_system.is_missing(mm_file_path(store_absolute, base.concat_c_string(".tsv"))) ||
            !localisation_load_language_info(info, file_system, base.concat_c_string(".xml"), store_absolute))
            continue;
        // The list's own size is tested, not a local flag, since results may arrive over several
        // calls and the heading must appear once.
        if (workshop_list->items.size() == 0)
            add_section_heading(ctx, *workshop_list, 541);
        add_row(ctx, *workshop_list, info.name, mm_string(), kind_workshop, false, base, 0);
    }
    pending_workshop_items.clear();
    lay_out(ctx);
}

tab_t::language_option* tab_t::selected_option() const
{
    // The range check makes this null while nothing is selected, as after a refresh; callers have
    // to allow for that.
    return selected < options.size() ? options.get(selected) : nullptr;
}

// Stores the row's index in options. A pointer that is not in there leaves the previous selection
// as it was.
void tab_t::select(const language_option* row)
{
    for (uint32_t i = 0; i < options.size(); ++i)
        if (options.get(i) == row)
            selected = i;
}
