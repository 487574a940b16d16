/*
 * Lets a test drive the mission editor's command handler directly: a press helper puts the clicked
 * item into the interface by hand, then run() passes a code to the handler, which works on the
 * same editor and interface. Effects are read back through view(), root(), the state request and
 * the event queue, all of which last for the whole test. The press comes before the code, since
 * the helpers only leave a click behind and run no command themselves. A helper's fatal assertion
 * ends the helper alone, and the test body goes on after it.
 */
#pragma once

#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/mission/commands/mission_editor_commands.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_view.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_save_view.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_switch.h"

#include "game/editors/mission/files/mission_addon_fixture.h"

#include <gtest/gtest.h>

#include <string>

// The editor answering its interface's codes as the frame update hands them over, inside a
// running game that shows it, with clicks on the interface's lists and cards made by hand.
class mission_editor_commands_test : public mission_addon_test
{
protected:
    void SetUp() override
    {
        mission_addon_test::SetUp();
        // Current and requested start out equal, so a test begins with no change of state under
        // way.
        game_state_request.current = game_state_index_mission_editor;
        game_state_request.requested = game_state_index_mission_editor;
    }
    void TearDown() override
    {
        // Null at first, so the delete after the loop has a defined pointer to work on even when
        // no event was queued.
        c_event_game_to_logic* event = nullptr;
        while (game_to_logic.try_pop(event))
        {
        }
        delete event;
        mission_addon_test::TearDown();
    }

    // Calls the handler at once, without a frame update, so a test that needs later work must call
    // the editor's update itself.
    void run(uint32_t code)
    {
        mission_editor_handle_ui_command(*editor, *platform, data, game_state_request, code, game_to_logic);
    }
    uint32_t view() const { return editor->current_view; }
    c_ui_mission_editor_interface& root() { return *editor->ui_root; }
    mm_ui_context& ctx() { return editor->ui.ctx; }

    void type_save_name(const char* name)
    {
        root().save_name_dialog->name_editbox->content->set_text(ctx(), mm_string(name));
    }

    // The card of the location in the overview's section, as its last press leaves it.
    void press_card(uint32_t location_id, bool env_mod)
    {
        c_ui_mission_editor_playlist_view& overview = *root().playlist_view;
        // Both arms of the conditional need one pointer type, so the environment mod section is
        // cast to location_section and the rest of the helper treats the two alike.
        auto* section = env_mod ? static_cast<c_ui_mission_editor_playlist_view::location_section*>(
                                      overview.env_mod_locations)
                                : overview.locations;
        for (auto* card : section->thumbnails)
            if (card->location_id == location_id)
                section->grid->clicked_item = card;
        // Asks the section itself for the clicked location, so an id without a card fails here and
        // not later in the command.
        ASSERT_EQ(section->clicked_location_id(), location_id);
    }

    // The first card of the tile chooser named so, as a press leaves it.
    void press_tile(c_ui_mission_editor_location_selector& selector, const char* display_name)
    {
        for (c_ui_element_composite_ext* item : selector.grid->items)
        {
            // The grid holds items of a general type; those that are not location tiles, or have
            // no option behind them, are passed over.
            auto* card = dynamic_cast<c_ui_mission_editor_location_selector::location*>(item);
            if (card != nullptr && card->location_option != nullptr &&
                card->location_option->display_name.equals_c_string(display_name))
            {
                selector.grid->clicked_item = card;
                return;
            }
        }
        // Reached only when no tile matched, because a match returns from inside the loop.
        FAIL() << display_name << " is not offered";
    }

    // The row of a file list with this path, as a click leaves it.
    static void press_row(c_ui_mission_editor_file_view::tab& tab, const std::string& path)
    {
        // Paths are compared whole, so a bare file name does not match a row in a folder.
        for (c_ui_element_file_list_entry* row : tab.list->entries)
            if (row->path.equals_c_string(path.c_str()))
                tab.list->clicked_entry = row;
        ASSERT_NE(tab.list->clicked_entry, nullptr) << path << " is not listed";
    }

    // The tile of the vehicle list's saved tab with this path, as a click leaves it.
    void press_vehicle(const std::string& path)
    {
        c_ui_mission_editor_load_vehicle_view& list = *root().load_vehicle_view;
        list.current_tab = c_ui_vehicle_editor_load_vehicle_view::tab_saved_index;
        c_ui_element_file_grid& grid = *list.tab_saved->grid;
        // Cleared first, so the check at the end accepts a tile found by this call and not one
        // left from an earlier press.
        grid.clicked = nullptr;
        for (c_ui_element_file_thumbnail* tile : grid.entries)
            if (tile->path.equals_c_string(path.c_str()))
                grid.clicked = tile;
        ASSERT_NE(grid.clicked, nullptr) << path << " is not listed";
    }

    c_game_state_switch game_state_request;
    c_event_game_to_logic_queue game_to_logic;
};
