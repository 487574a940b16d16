/*
 * Lays out the title screen and fades it as one piece. init places the logo, the two lines and the
 * button row by fixed offsets from the top centre, then sets the box height by which the view is
 * centred. Each update moves alpha a step toward the shown flag and writes it to the parts before
 * they update themselves. The two fade functions are also used by the community links, so both
 * fade at the same pace.
 */
#include "game/ui/menu/c_ui_main_menu_default_view.h"

#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cmath>

namespace
{

constexpr float view_width = 0.9f;
constexpr float line_height = 0.0025f;
constexpr mm_color8 line_colour{0xff, 0xff, 0xff, 0x32};
// The vertical offsets are negative because y grows upward. The row runs from -1.05 down to -1.19,
// which leaves 0.05 between it and either line.
constexpr float top_line_y = -1.0f;
constexpr float bottom_line_y = -1.24f;
constexpr float button_row_y = -1.05f;
// The last button's x plus its diameter: 0.95 + 0.14.
constexpr float button_row_width = 1.09f;
constexpr float button_diameter = 0.14f;
constexpr float tooltip_width = 0.42f;
constexpr float editor_button_width = 0.6f;
constexpr float editor_button_height = 0.14f;
constexpr float editor_buttons_y = bottom_line_y - 0.06f;
// The first editor button sits at -1.30 and the second at -1.45; with a height of 0.14, a step of
// 0.15 leaves 0.01 between them.
constexpr float editor_button_step = 0.15f;
constexpr uint32_t tooltip_below = 1;
constexpr uint32_t top_centre = 1;
constexpr uint32_t top_left = 0;

struct button_row_entry
{
    float x;
    const char* sprite;
    uint32_t tooltip_text;
    uint32_t command;
};

constexpr button_row_entry buttons[6] = {
    {0.0f, "redo", 574, 3},          {0.19f, "new", 0, 1},         {0.38f, "load", 575, 4},
    {0.57f, "multiplayer", 576, 13}, {0.76f, "mechanics", 578, 8}, {0.95f, "action_cross", 579, 9},
};

} // namespace

// The step is a share of the remaining distance, so a fade starts fast and slows down: hiding from
// 1 gives 0.8, 0.64, 0.512. It counts calls and not time, so the speed follows the update rate.
float main_menu_fade_step(float alpha, bool shown)
{
    return alpha + ((shown ? 1.0f : 0.0f) - alpha) * 0.2f;
}

// Truncation is what ends a fade-out: alpha only nears 0, but after 25 steps from 1 it is about
// 0.0038, which gives byte 0. An alpha of 0.5 gives 127.
uint8_t main_menu_fade_byte(float alpha)
{
    const float value = alpha * 255.0f;
    // Written as a negation so that NaN also returns 0 and never reaches the cast.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : uint8_t(value);
}

// Anchor 4 centres the view; its width and height are set by init.
c_ui_main_menu_default_view::c_ui_main_menu_default_view()
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 4, {})
{
}

void c_ui_main_menu_default_view::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    width = view_width;

    // Without the sprite the texture stays null and the logo element is made all the same, so
    // later code can rely on it.
    mm_resource_texture* logo_texture = nullptr;
    if (const mm_ui_sprite* sprite = ctx.find_sprite(mm_string("main_ui_logo")))
        logo_texture = ctx.sprite_texture(*sprite);
    logo = c_ui_element_image::make_with_texture(0.0f, 0.3f, 1.6f, 1.6f, logo_texture, mm_color8{255, 255, 255, 255});
    logo->anchor = top_centre;
    add_child(ctx, logo);

    line_top = add_child(ctx, new c_ui_element_rectangle(0.0f, top_line_y, view_width, line_height, top_centre,
                                                         line_colour));
    button_row = add_child(ctx, new c_ui_element_composite_ext(0.0f, button_row_y, 0.0f, button_diameter,
                                                               top_centre, {}));
    // Addresses of the members, so that the loop can fill each one from the table row of the same
    // index.
    c_ui_element_point_button** slots[6] = {&continue_button,    &new_game_button, &load_game_button,
                                            &multiplayer_button, &settings_button, &quit_button};
    for (uint32_t i = 0; i < 6; ++i)
        *slots[i] = button_row->add_child(
            ctx, ui_make_icon_button_with_tooltip(ctx, top_left, buttons[i].x, 0.0f, mm_string(buttons[i].sprite),
                                                  localisation_get_text(buttons[i].tooltip_text), tooltip_below,
                                                  buttons[i].command, tooltip_width, button_diameter));
    // The row was made with width 0; it needs the span of its buttons for the top-centre anchor to
    // centre them.
    button_row->width = button_row_width;
    line_bottom = add_child(ctx, new c_ui_element_rectangle(0.0f, bottom_line_y, view_width, line_height, top_centre,
                                                            line_colour));
    // 1.29 + 0.1 = 1.39, a little more than the depth of the bottom line.
    height = std::fabs(bottom_line_y - 0.05f) + 0.1f;
}

void c_ui_main_menu_default_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    alpha = main_menu_fade_step(alpha, shown);
    set_alpha(ctx, main_menu_fade_byte(alpha));
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_default_view::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // A null logo stands for a view that init has not built yet. Past this test the lines and the
    // six round buttons are used unchecked, so a part added here must be made by init as well.
    if (logo == nullptr)
        return;
    logo->set_alpha(ctx, value);
    line_top->set_alpha(ctx, value);
    line_bottom->set_alpha(ctx, value);
    for (c_ui_element_point_button* button :
         {continue_button, new_game_button, load_game_button, multiplayer_button, settings_button, quit_button})
        button->set_alpha(ctx, value);
    // These two exist only after add_editor_buttons, so each is tested.
    for (c_ui_element_text_icon_button* button : {tile_editor_button, component_editor_button})
        if (button != nullptr)
            button->set_alpha(ctx, value);
}

mm_ui_element* c_ui_main_menu_default_view::hit_test(float x, float y)
{
    // Goes by the flag and not by alpha, so the screen stops taking clicks as soon as it begins to
    // fade.
    return shown ? c_ui_element_composite_ext::hit_test(x, y) : nullptr;
}

void c_ui_main_menu_default_view::set_continue_enabled(mm_ui_context& ctx, bool enabled)
{
    // Before init the call does nothing and the choice is not remembered, so it has to be made
    // after init.
    if (continue_button != nullptr)
        continue_button->set_enabled(ctx, enabled);
}

void c_ui_main_menu_default_view::add_editor_buttons(mm_ui_context& ctx)
{
    // A second call would otherwise add another pair of buttons on top of the first.
    if (tile_editor_button != nullptr)
        return;
    // The title screen's community links have no icon of their own yet.
    const mm_string icon("main_ui_circle");
    tile_editor_button = add_child(ctx, new c_ui_element_text_icon_button(0.0f, editor_buttons_y, editor_button_width,
                                                                          editor_button_height, top_centre,
                                                                          mm_string("Tile Editor"), icon, 11));
    component_editor_button = add_child(
        ctx, new c_ui_element_text_icon_button(0.0f, editor_buttons_y - editor_button_step, editor_button_width,
                                               editor_button_height, top_centre, mm_string("Component Editor"), icon,
                                               10));
    // They hang below the view's box, which keeps its height: the view is centred by it, and
    // a taller box would lift the logo past the window's top edge.
    set_alpha(ctx, main_menu_fade_byte(alpha));
}
