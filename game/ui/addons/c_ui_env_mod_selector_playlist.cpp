/*
 * Draws and loads one addon row of a tab. init creates the buttons, knob and name text, load fills
 * the fields from a folder's playlist, and refresh carries the fields over to those parts. Code
 * that changes enabled, name or is_workshop directly has to call refresh before the change shows.
 * The row's height follows its name text, so it can change with every refresh.
 */
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist.h"

namespace
{

// The colours of a button: normal, hovered, pressed.
void set_button_colors(mm_ui_context& ctx, c_ui_element_rectangle_button& button, uint32_t normal, uint32_t hovered,
                       uint32_t pressed)
{
    button.colors[0] = math_color8_from_u32(normal);
    button.colors[1] = math_color8_from_u32(hovered);
    button.colors[2] = math_color8_from_u32(pressed);
    // The colours were written straight into the button's array, so the button is told to apply
    // them to its current state.
    button.update_state_colors(ctx);
}

} // namespace

// The row starts at the origin, since the selector's sort stacks the entries.
c_ui_env_mod_selector::playlist_list::playlist::playlist(float box_width, float box_height, uint32_t select,
                                                         uint32_t toggle)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, box_height, 0, {}), select_command(select),
      toggle_command(toggle)
{
}

void c_ui_env_mod_selector::playlist_list::playlist::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    const float w = width;
    const float h = height;
    const mm_color8 normal = math_color8_from_u32(0xff27292a);
    const mm_color8 hovered = math_color8_from_u32(0xffb49140);
    const mm_color8 pressed = math_color8_from_u32(0xff5678c0);
    select_button = add_child(
        ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, w, h, 0, select_command, normal, hovered, pressed, false));
    // The switch lies over the right 15% of the select button, which spans the whole row. In a row
    // 1.0 wide it runs from 0.85 to 1.0.
    switch_button = add_child(ctx, new c_ui_element_rectangle_button(0.85f * w, 0.0f, 0.15f * w, h, 0, toggle_command,
                                                                     normal, hovered, pressed, false));
    knob = add_child(ctx, new c_ui_element_circle(0.85f * w, 0.005f, h + 0.03f, 0, math_color8_from_u32(0xff828282),
                                                  c_ui_element_circle::style_disc, c_ui_element_circle::portion_whole));
    name_text = add_child(ctx, new c_ui_element_text(0.025f, -0.025f, w - 0.05f, 0.075f, 0, mm_string("Playlist"), 3,
                                                     math_color8_from_u32(0xff5678c0), 0.0005f, 0.8f, true));
    // The height passed in serves only for the first layout. From here the name text decides it,
    // and both buttons are resized to match.
    height = name_text->height + 0.025f;
    select_button->set_size(ctx, w, height);
    switch_button->set_size(ctx, 0.15f * w, height);
}

void c_ui_env_mod_selector::playlist_list::playlist::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    alpha = value;
    // The icon stays null for an addon without properties, and the other parts are null until
    // init.
    c_ui_element_composite_ext* parts[] = {select_button, switch_button, name_text, knob, properties_icon};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    set_visible(value != 0);
}

void c_ui_env_mod_selector::playlist_list::playlist::refresh(mm_ui_context& ctx)
{
    // Before init there are no parts to update. The fields keep their values, and a later refresh
    // shows them.
    if (select_button == nullptr)
        return;
    const float w = width;
    // A Workshop entry differs from the others only in its resting colour.
    set_button_colors(ctx, *select_button, is_workshop ? 0xff20160f : 0xff27292a, 0xffb49140, 0xff5678c0);
    if (enabled)
    {
        // The knob rests right when on and at the switch's left edge when off. With a row of 1.0
        // and a knob of 0.1, on gives 1.0 - 0.04 - 0.05 = 0.91 and off gives 0.85.
        knob->x = w - 0.04f - knob->width / 2.0f;
        set_button_colors(ctx, *switch_button, 0xff37a537, 0xff37c337, 0xff55559b);
    }
    else
    {
        knob->x = 0.85f * w;
        set_button_colors(ctx, *switch_button, 0xff3c3c50, 0xff55559b, 0xff559b55);
    }
    // The text is laid out again only when the name really changed, so toggling the switch costs
    // no new layout.
    if (!name_text->text.equals(name))
    {
        name_text->text = name;
        name_text->refresh_text(ctx);
    }
    name_text->x = 0.025f;
    name_text->y = -0.025f;
    // Read after refresh_text, because a new name may need a different height. Neighbouring rows
    // are not moved here; sort_current_tab stacks them.
    height = name_text->height + 0.05f;
    switch_button->set_size(ctx, 0.15f * w, height);
    select_button->set_size(ctx, w, height);
}

void c_ui_env_mod_selector::playlist_list::playlist::load(mm_ui_context& ctx, mm_file_system& files,
                                                          const mm_string& folder, uint32_t kind)
{
    c_playlist addon;
    // The selector reads the script itself, under its own limit.
    const bool loaded = addon.load(files, folder, int32_t(kind), 0);
    // Folder and store are kept even when reading failed, so the entry can still be matched to its
    // folder.
    path = folder;
    location_kind = kind;
    // Set first and replaced only on success. This name is also the mark is_known tests, so a
    // failed load keeps the entry out of the collected addons.
    name.assign_c_string(unknown_name);
    if (loaded)
        name = addon.name;
    refresh(ctx);
}

mm_string c_ui_env_mod_selector::playlist_list::playlist::resolved_path() const
{
    // Worked out on each call from path and location_kind, so both must be set first, as load
    // does.
    return addon_folder_resolved(path, int32_t(location_kind));
}
