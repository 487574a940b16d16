/*
 * Builds the wait shown during a join and the prompt for a server's password. The joining view
 * makes its widgets in init, and later calls from the menu push text, colour, alpha and the Cancel
 * state into them. The password view only holds strings and a colour as data, so its setter
 * touches no widget.
 */
#include "game/ui/menu/c_ui_main_menu_views.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

// Every view fills the interface.
constexpr float view_size = -1.0f;
constexpr uint32_t view_anchor = 4;

constexpr float joining_width = 2.4f;
constexpr float joining_height = 1.8f;
constexpr uint32_t text_waiting_for_server = 1;
constexpr uint32_t text_cancel = 433;
constexpr mm_color8 status_accent{192, 120, 86, 255};
constexpr uint32_t bottom_left = 6;
constexpr uint32_t tooltip_above = 0;
constexpr float tooltip_width = 0.42f;

// Compares alpha too, so {192, 120, 86, 255} and {192, 120, 86, 128} count as different and lead
// to a recolour.
bool same_colour(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// Fits only classes derived directly from c_ui_element_composite_ext, since the size goes to that
// base's constructor; the joining view sets its own size in its body.
#define MAIN_MENU_VIEW_CONSTRUCTOR(name)                                                                        \
    name::name() : c_ui_element_composite_ext(0.0f, 0.0f, view_size, view_size, view_anchor, {}) {}

MAIN_MENU_VIEW_CONSTRUCTOR(c_ui_main_menu_multiplayer_password_view)

#undef MAIN_MENU_VIEW_CONSTRUCTOR

c_ui_main_menu_multiplayer_joining_view::c_ui_main_menu_multiplayer_joining_view()
{
    width = joining_width;
    height = joining_height;
}

void c_ui_main_menu_multiplayer_joining_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    status = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, joining_width, 0.075f, view_anchor,
                                                  localisation_get_text(text_waiting_for_server), view_anchor,
                                                  status_accent, 0.0006f, 0.9f, false));
    cancel_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                    localisation_get_text(text_cancel), tooltip_above,
                                                                    30, tooltip_width, ui_icon_button_diameter));
    cancel_button->set_enabled(ctx, false);
}

void c_ui_main_menu_multiplayer_joining_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (status != nullptr)
        status->set_alpha(ctx, value);
    if (cancel_button != nullptr)
        cancel_button->set_alpha(ctx, value);
}

void c_ui_main_menu_multiplayer_joining_view::set_status(mm_ui_context& ctx, const mm_string& text, mm_color8 colour)
{
    // Before init there is no line to write to, and the text is dropped rather than kept for
    // later.
    if (status == nullptr)
        return;
    if (!status->text.equals(text))
    {
        status->text = text;
        status->refresh_text(ctx);
    }
    // Checked apart from the text, so a new colour on the same words skips refresh_text.
    if (!same_colour(status->color, colour))
    {
        status->color = colour;
        status->update_color(ctx);
    }
}

void c_ui_main_menu_multiplayer_joining_view::set_cancel_enabled(mm_ui_context& ctx, bool enabled)
{
    if (cancel_button != nullptr)
        cancel_button->set_enabled(ctx, enabled);
}

void c_ui_main_menu_multiplayer_password_view::set_message(mm_ui_context&, const mm_string& text, mm_color8 colour)
{
    // Stored even when unchanged; the context is not needed because nothing is redrawn here.
    message = text;
    message_colour = colour;
}
