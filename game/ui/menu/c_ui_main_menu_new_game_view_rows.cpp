/*
 * Builds the form's two clickable rows: one shows the start location with an image and name, the
 * other opens the addon selector. Both put a button over the whole row and take their command when
 * init runs, so a changed command must be set before that. The location row can be given its entry
 * before or after init, and its image is redrawn at the following update.
 */
#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_image.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t centred = 4;
constexpr uint32_t middle_left = 3;
constexpr mm_color8 button_face{0x2a, 0x29, 0x27, 0xff};
constexpr mm_color8 button_hover{0x40, 0x91, 0xb4, 0xff};
constexpr mm_color8 button_pressed{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 light_text{0xe6, 0xe6, 0xe6, 0xff};
constexpr uint32_t text_no_location = 903;
constexpr uint32_t text_enabled_addons = 621;
// The label starts here and takes the rest of the row: 0.9976 in a row 1.1 wide.
constexpr float addons_label_x = 0.1024f;

c_ui_element_rectangle_button* make_row_button(float w, float h, uint32_t command)
{
    return new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, top_left, command, button_face, button_hover,
                                             button_pressed, false);
}

c_ui_element_text* make_row_text(float x, float w, float h, const mm_string& value)
{
    return new c_ui_element_text(x, 0.0f, w, h, top_left, value, middle_left, light_text, 0.0005f, 0.8f, false);
}

} // namespace

c_ui_main_menu_new_game_view::settings_location::settings_location(float box_width, float box_height)
    : c_ui_element_clip_container(0.0f, 0.0f, box_width, box_height, top_left, {})
{
}

void c_ui_main_menu_new_game_view::settings_location::init(mm_ui_context& ctx)
{
    c_ui_element_clip_container::init(ctx);
    button = add_child(ctx, make_row_button(width, height, command));
    // A square as high as the row holds the image, which is 0.1 smaller each way. In a row 1.1 by
    // 0.3 the image is 0.2 wide, and the name starts at 0.3 with a width of 0.8.
    auto* square = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, height, height, top_left, {}));
    image = square->add_child(
        ctx, new c_ui_mission_editor_location_image(0.0f, 0.0f, height - 0.1f, height - 0.1f, centred));
    // Picks up a location that was set before init; it is null when there is none, and the name
    // then shows the placeholder text.
    image->location_option = location;
    name_text = add_child(ctx, make_row_text(height, width - height, height,
                                             location != nullptr ? location->display_name
                                                                 : localisation_get_text(text_no_location)));
}

void c_ui_main_menu_new_game_view::settings_location::update(mm_platform& platform, mm_ui_context& ctx)
{
    // The rebuild needs the platform, which set_location is not given, so it only raises this
    // flag. Several changes before one update cost one rebuild. The image must exist by then, so
    // init has to come before the first update with a location set.
    if (redraw)
    {
        redraw = false;
        image->rebuild_geometry(platform, ctx);
    }
    c_ui_element_clip_container::update(platform, ctx);
}

void c_ui_main_menu_new_game_view::settings_location::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there is nothing to fade; the button is made first and stands for all three.
    if (button == nullptr)
        return;
    button->set_alpha(ctx, value);
    image->set_alpha(ctx, value);
    name_text->set_alpha(ctx, value);
}

void c_ui_main_menu_new_game_view::settings_location::set_location(mm_ui_context& ctx, const location_entry& entry)
{
    // Only the address is kept, so the caller must keep the entry alive while the row uses it.
    location = &entry;
    redraw = true;
    // Before init the stored location and the flag are enough, as init reads the location and the
    // next update redraws.
    if (image == nullptr)
        return;
    image->location_option = &entry;
    // Tested after the image has its new entry, so two locations with the same name still change
    // the picture and only the text refresh is skipped.
    if (name_text->text == entry.display_name)
        return;
    name_text->text = entry.display_name;
    name_text->refresh_text(ctx);
}

c_ui_main_menu_new_game_view::settings_env_mods::settings_env_mods(float box_width, float box_height)
    : c_ui_element_clip_container(0.0f, 0.0f, box_width, box_height, top_left, {})
{
}

// The button spans the row, label included, so its whole area carries the command.
void c_ui_main_menu_new_game_view::settings_env_mods::init(mm_ui_context& ctx)
{
    c_ui_element_clip_container::init(ctx);
    button = add_child(ctx, make_row_button(width, height, command));
    label = add_child(ctx, make_row_text(addons_label_x, width - addons_label_x, height,
                                         localisation_get_text(text_enabled_addons)));
}
