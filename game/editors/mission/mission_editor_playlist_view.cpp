/*
 * Brings the playlist screen in line with the playlist data: cards for its locations, grouped into
 * ordinary and env mod sections, and the playlist name in the box and heading. A rebuild empties
 * both sections, refreshes the name, then adds a card for each location through
 * add_location_thumbnail, which also serves for adding a single one. Without a UI or a playlist
 * view both methods do nothing.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"

namespace
{

void empty_section(mm_ui_context& ctx, c_ui_mission_editor_playlist_view::location_section* section)
{
    if (section == nullptr || section->grid == nullptr)
        return;
    // Out of the list before the grid frees them: the list is walked every frame.
    while (!section->thumbnails.empty())
    {
        // The pointer is read before the entry is popped, since remove_item still needs it.
        c_ui_mission_editor_playlist_view::location_card* card = *section->thumbnails.back();
        section->thumbnails.pop_back();
        section->grid->remove_item(ctx, card);
    }
}

} // namespace

void c_game_state_mission_editor::rebuild_playlist_view(mm_platform& platform)
{
    if (ui_root == nullptr || ui_root->playlist_view == nullptr)
        return;
    c_ui_mission_editor_playlist_view& view = *ui_root->playlist_view;
    mm_ui_context& ctx = ui.ctx;

    // Both sections are emptied first; otherwise a second rebuild would show each location twice.
    empty_section(ctx, view.locations);
    empty_section(ctx, view.env_mod_locations);
    view.layout(ctx);

    if (c_ui_mission_editor_playlist_view::section_properties* properties = view.properties)
    {
        // Keeps the address of the editor's own playlist, not a copy, so the panel refers to live
        // data.
        properties->playlist = &playlist;
        if (properties->name_box != nullptr && properties->name_box->editbox != nullptr &&
            properties->name_box->editbox->content != nullptr)
            properties->name_box->editbox->content->set_text(ctx, playlist.name);
        if (c_ui_element_heading* heading = properties->heading)
        {
            // The heading keeps the name as typed in title but shows it in capitals. Comparing
            // against the capitals avoids refreshing the text when nothing visible has changed.
            const mm_string shown = ui_ascii_upper(playlist.name);
            heading->title = playlist.name;
            if (heading->text_element != nullptr && !shown.equals(heading->text_element->text))
            {
                heading->text_element->text = shown;
                heading->text_element->refresh_text(ctx);
            }
        }
        view.layout(ctx);
    }

    for (uint32_t i = 0; i < playlist.locations.size(); ++i)
        add_location_thumbnail(platform, *playlist.locations.get(i));
}

// The is_env_mod flag picks the section. The card is added and laid out before
// update_location_entry runs, so the entry it updates already exists.
void c_game_state_mission_editor::add_location_thumbnail(mm_platform& platform, const c_playlist_location& location)
{
    if (ui_root == nullptr || ui_root->playlist_view == nullptr)
        return;
    c_ui_mission_editor_playlist_view& view = *ui_root->playlist_view;
    c_ui_mission_editor_playlist_view::location_section* section =
        location.is_env_mod
            ? static_cast<c_ui_mission_editor_playlist_view::location_section*>(view.env_mod_locations)
            : view.locations;
    if (section == nullptr)
        return;
    section->add_location(ui.ctx, location);
    view.layout(ui.ctx);
    ui_root->update_location_entry(platform, ui.ctx, location, location_catalogue, location.is_env_mod);
}
