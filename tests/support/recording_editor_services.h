/*
 * Lets a test follow what the editor asks of its services without drawing anything. Thumbnail
 * requests go into a list, and set_view and open_design leave their argument in a member that can
 * be looked at afterwards. Control also runs the other way: the test sets the design that
 * edited_design hands out. The remaining overrides have empty bodies or a fixed answer.
 */
#pragma once

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"

#include <string>
#include <vector>

// The vehicle editor's services without a renderer or a sub-editor: each thumbnail asked
// for is noted and written as a small file naming the call, so a test sees it on disk.
class test_recording_editor_services : public c_microcontroller_editor_services
{
public:
    struct thumbnail_call
    {
        std::string path;
        bool to_game_data;
        mm_color8 background;
    };
    std::vector<thumbnail_call> thumbnails;

    void render(mm_platform&, c_game_state_vehicle_editor&, c_game_state_renderer*) override {}
    void render_thumbnail_image(mm_platform&, c_game_state_vehicle_editor&, c_scene_vehicle_group&, mm_image&,
                                mm_color8) override
    {
    }
    void write_thumbnail(mm_platform& platform, c_game_state_vehicle_editor&, c_scene_vehicle_group&,
                         const mm_string& path, bool to_game_data, mm_color8 background) override
    {
        // The request is recorded before the file is written, so the number in the file is the
        // count including this call: the first gives "picture 1". Requests for game data count
        // too, so a user file that follows one of them holds "picture 2".
        thumbnails.push_back({path.c_str(), to_game_data, background});
        // A request for game data leaves only its record and no file.
        if (!to_game_data)
            user_file_write(platform.file_system, path, mm_string(("picture " + std::to_string(thumbnails.size())).c_str()));
    }
    void render_pending_icons(mm_platform&, c_game_state_vehicle_editor&, bool) override {}
    void create(mm_platform&, c_application_data&, mm_ui_context&) override {}
    void release(mm_platform&) override {}
    void leave() override {}
    void clear_history() override {}
    void clear_design() override {}
    void set_view(uint32_t view) override { shown_view = view; }
    uint32_t last_view() const override { return shown_view; }
    void update(mm_platform&, c_application_data&) override {}
    void on_key(mm_platform&, e_key_code, uint32_t) override {}
    void on_mouse_move(mm_platform&, const mm_platform_cursor&, float, float, int32_t) override {}
    void on_mouse_button(mm_platform&, const mm_platform_cursor&, uint32_t, uint32_t) override {}
    bool handle_ui_command(mm_platform&, uint32_t) override { return false; }
    void reload_design_view() override {}
    void refresh_node_chooser() override {}
    void open_design(c_scene_vehicle_component_microprocessor& block) override { opened_block = &block; }
    microprocessor_definition* edited_design() override { return design; }
    // Points at the block last given to open_design, or null before that. It is not owned, so the
    // block must still exist when a test looks at it.
    c_scene_vehicle_component_microprocessor* opened_block = nullptr;
    // What applying reads; null: the sub-editor holds no design.
    microprocessor_definition* design = nullptr;

private:
    uint32_t shown_view = 0;
};
