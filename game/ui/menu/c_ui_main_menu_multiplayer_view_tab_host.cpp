/*
 * Collects the settings for hosting: whether a password is required, the password itself and the
 * player limit. init stacks the fields from top to bottom, and the getters read their values
 * straight from the widgets, so no copy has to be kept in step. update ties the fields together by
 * enabling the password box only while the switch is on. mark_password_missing turns the
 * password's caption red, and update turns it back once something has been typed.
 */
#include "game/ui/menu/c_ui_main_menu_multiplayer_view_tab_host.h"

#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr uint32_t text_description = 588;
constexpr uint32_t text_requires_password = 589;
constexpr uint32_t text_password = 590;
constexpr uint32_t text_max_players = 591;
constexpr uint32_t fewest_players = 2;
constexpr uint32_t most_players = 32;
constexpr uint32_t first_max_players = 6;
constexpr uint32_t password_setting_max = 128;
constexpr mm_color8 caption_white{230, 230, 230, 255};
constexpr mm_color8 caption_red{220, 0, 0, 255};

} // namespace

mm_string multiplayer_host_password_setting()
{
    const char* value = std::getenv("TIDEHOLLOW_HOST_PASSWORD");
    if (value == nullptr)
        return mm_string();
    // strnlen stops at 128 bytes, so a longer value is cut to its first 128. The sized copy adds
    // the terminating null that c_str needs after such a cut.
    return mm_string(std::string(value, strnlen(value, password_setting_max)).c_str());
}

c_ui_main_menu_multiplayer_view::tab_host::tab_host(float x_offset, float y_offset, float box_width, float box_height)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = 0;
}

void c_ui_main_menu_multiplayer_view::tab_host::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    const float w = width;
    description = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, 0.14f, 0, localisation_get_text(text_description),
                                                       0, mm_color8{255, 255, 255, 128}, 0.0005f, 0.8f, true));
    // Each field is placed from the one above, using its height after add_child. With heights of
    // 0.14, 0.075 and 0.15 the switch lands at -0.24, the password box at -0.365 and the list at
    // -0.565.
    password_switch = add_child(ctx, new c_ui_element_named_checkbox(0.0f, -(description->height + 0.1f), 0.84f, 0.075f,
                                                                     0, localisation_get_text(text_requires_password)));
    password_box = add_child(ctx, new c_ui_element_named_editbox(0.0f, password_switch->y - password_switch->height - 0.05f,
                                                                 w, 0.15f, localisation_get_text(text_password),
                                                                 multiplayer_host_password_setting()));
    max_players_list = add_child(ctx, new c_ui_element_named_dropdown_list<unsigned int>(
                                          0.0f, password_box->y - password_box->height - 0.05f, 0.42f, 0.15f, 0,
                                          localisation_get_text(text_max_players), 0));
    for (uint32_t players = fewest_players; players <= most_players; ++players)
        max_players_list->picker->add_option(ctx, players, mm_string(std::to_string(players).c_str()));
    // Comes after the loop, so that 6 is already among the options 2 to 32 when it is chosen.
    max_players_list->picker->set_value(ctx, first_max_players);
}

void c_ui_main_menu_multiplayer_view::tab_host::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    if (password_box == nullptr)
        return;
    c_ui_element_editbox& box = *password_box->editbox;
    const bool on = requires_password();
    // Acts only when the switch and the box disagree, so typing is not disturbed on other updates.
    // The typed text is kept while the box is off.
    if (box.enabled != on)
    {
        if (!on)
        {
            // Ends editing while the field still takes the loss of the capture.
            box.release_focus(ctx);
            box.content->editing = 0;
            box.content->caret = 0;
            box.content->selection_length = 0;
        }
        box.enabled = on;
        box.content->enabled = on ? 1 : 0;
        // Passes the unchanged alpha again, now that the enabled state is different.
        box.set_alpha(ctx, box.alpha);
    }
    // The flag is tested first, so the text is fetched only while a warning is up.
    if (password_missing && !password().empty())
        password_missing = false;
    password_box->caption_color = password_missing ? caption_red : caption_white;
}

void c_ui_main_menu_multiplayer_view::tab_host::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (description == nullptr)
        return;
    description->set_alpha(ctx, value);
    password_switch->set_alpha(ctx, value);
    password_box->set_alpha(ctx, value);
    max_players_list->set_alpha(ctx, value);
}

bool c_ui_main_menu_multiplayer_view::tab_host::requires_password() const
{
    // Reads as off before init has made the switch, which also makes hosted_password empty.
    return password_switch != nullptr && password_switch->checkbox->checked != 0;
}

mm_string c_ui_main_menu_multiplayer_view::tab_host::password() const
{
    // Returns the box's text even while the switch is off; hosted_password is the one that takes
    // the switch into account.
    return password_box != nullptr ? password_box->editbox->get_text() : mm_string();
}

uint32_t c_ui_main_menu_multiplayer_view::tab_host::max_players() const
{
    // Before init this gives 6, the same value the list starts with.
    return max_players_list != nullptr ? max_players_list->picker->get_value() : first_max_players;
}

mm_string c_ui_main_menu_multiplayer_view::tab_host::hosted_password() const
{
    return requires_password() ? password() : mm_string();
}

void c_ui_main_menu_multiplayer_view::tab_host::mark_password_missing(mm_ui_context& ctx)
{
    // Set before the test, so the warning is kept even when the box does not exist yet, and the
    // next update does not paint the caption white again.
    password_missing = true;
    if (password_box == nullptr)
        return;
    password_box->caption_color = caption_red;
    c_ui_element_text& caption = *password_box->label_text;
    // The label is coloured directly as well, so the red shows without waiting for an update.
    caption.color = caption_red;
    caption.update_color(ctx);
}
