/*
 * Draws one server as a row: a background, a name, small icons, a column of counts and a join
 * button. init builds the parts once with placeholder texts, and set_values then fills them in and
 * can be called again whenever the server's data changes. Texts are laid out again only when they
 * differ, so repeated calls with the same values stay cheap. The row keeps the server's id beside
 * what it shows, for whoever needs to know which server was clicked.
 */
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_server_list_entry.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <string>

namespace
{

constexpr uint32_t text_server_name = 581;
constexpr uint32_t text_join = 582;
constexpr float row_height = 0.14f;
constexpr mm_color8 row_colour{22, 22, 20, 235};
constexpr mm_color8 row_dark_red{143, 56, 56, 235};
constexpr mm_color8 icon_shown{255, 255, 255, 100};
constexpr mm_color8 icon_hidden{0, 0, 0, 0};
constexpr const char* out_of_date = " [SERVER OUT OF DATE]";

bool same_colour(mm_color8 a, mm_color8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void set_text(mm_ui_context& ctx, c_ui_element_text& label, const mm_string& text)
{
    // refresh_text has to follow a change of text, and is skipped when the label already shows it.
    if (label.text.equals(text))
        return;
    label.text = text;
    label.refresh_text(ctx);
}

} // namespace

c_ui_main_menu_multiplayer_view::tab_join::server_list_entry::server_list_entry(float row_width, bool internet_row)
    : c_ui_element_composite_ext(0.0f, 0.0f, row_width, 0.0f, 0, mm_color8{}), internet(internet_row)
{
}

void c_ui_main_menu_multiplayer_view::tab_join::server_list_entry::init(mm_ui_context& ctx)
{
    const float row_width = width;
    // The 0.632 is kept for the icons, counts and button. In a row 1.8 wide the name gets 1.168,
    // the icons start at 1.218, the counts at 1.478 and the button at 1.643.
    const float name_width = row_width - 0.632f;
    background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, 0.0f, 0.0f, 0, row_colour));
    name_text = add_child(ctx, new c_ui_element_text(0.025f, 0.0f, name_width, row_height, 0,
                                                     localisation_get_text(text_server_name), 3,
                                                     mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, false));
    c_ui_element_composite_ext* icons = add_child(
        ctx, new c_ui_element_composite_ext(name_width + 0.05f, 0.0f, row_height, row_height, 3, mm_color8{}));
    pistol_icon = icons->add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, 0.056f, 2, mm_string("item_pistol"),
                                                                        icon_shown));
    // Half of the 0.14 box further down, so the two 0.056 icons stack without touching.
    arid_icon = icons->add_child(ctx, new c_ui_element_icon_rectangle(0.0f, -0.07f, 0.056f, 2, mm_string("item_arid"),
                                                                      icon_shown));
    padlock_icon = icons->add_child(ctx, new c_ui_element_icon_rectangle(0.14f, 0.0f, 0.112f, 4, mm_string("padlock"),
                                                                         icon_shown));
    players_text = add_child(ctx, new c_ui_element_text(name_width + 0.31f, 0.0f, row_height, row_height, 0,
                                                        mm_string("1/6"), 4, mm_color8{192, 120, 86, 255}, 0.0005f,
                                                        0.8f, false));
    // The command tells the lists apart: 15 for an Internet row, 14 for a Friends row.
    join_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 3, name_width + 0.475f, 0.0f,
                                                                  mm_string("action_tick"),
                                                                  localisation_get_text(text_join), 0,
                                                                  internet ? 15 : 14, 0.42f, ui_icon_button_diameter));
    // The row's height comes from the button, so it is known only now. The background was made
    // with no size and gets the row's width and the fixed 0.14.
    height = join_button->height;
    background->set_size(ctx, row_width, row_height);
}

void c_ui_main_menu_multiplayer_view::tab_join::server_list_entry::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The background stands for all the parts; before init there is nothing to fade.
    if (background == nullptr)
        return;
    background->set_alpha(ctx, value);
    name_text->set_alpha(ctx, value);
    players_text->set_alpha(ctx, value);
    padlock_icon->set_alpha(ctx, value);
    pistol_icon->set_alpha(ctx, value);
    arid_icon->set_alpha(ctx, value);
    join_button->set_alpha(ctx, value);
}

void c_ui_main_menu_multiplayer_view::tab_join::server_list_entry::set_values(
    mm_ui_context& ctx, const mm_string& name, uint32_t players, uint32_t max_players, uint32_t ping,
    uint32_t tick_rate, bool password, uint32_t expansion_flags, int32_t status, uint64_t id)
{
    // Stored before the test, so a row that has no parts yet still knows its server.
    steam_id = id;
    if (background == nullptr)
        return;
    // 3 players of 6, a ping of 42 and a tick rate of 30 give "3/6", "42ms" and "30tps" on three
    // lines. A ping or tick rate of 0 counts as unknown and its line is left out.
    std::string counts = std::to_string(players) + "/" + std::to_string(max_players);
    if (ping != 0)
        counts += "\n" + std::to_string(ping) + "ms";
    if (tick_rate != 0)
        counts += "\n" + std::to_string(tick_rate) + "tps";
    set_text(ctx, *players_text, mm_string(counts.c_str()));
    padlock_icon->color = password ? icon_shown : icon_hidden;
    // Bit 1 shows the pistol and bit 2 the arid icon, so 3 shows both and 0 neither. Hidden icons
    // stay in place with a fully transparent colour.
    pistol_icon->color = (expansion_flags & 1) != 0 ? icon_shown : icon_hidden;
    arid_icon->color = (expansion_flags & 2) != 0 ? icon_shown : icon_hidden;
    // Any status but 0 turns the row red, while only 2 also adds the suffix to the name: a status
    // of 3 gives a red row with the plain name.
    const mm_color8 wanted = status != 0 ? row_dark_red : row_colour;
    if (!same_colour(background->color, wanted))
        background->color = wanted;
    set_text(ctx, *name_text, status == 2 ? name.concat_c_string(out_of_date) : name);
}
