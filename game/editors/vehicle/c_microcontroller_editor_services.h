#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/platform/e_key_code.h"

#include <cstdint>

class c_application_data;
class c_game_state_renderer;
class c_game_state_vehicle_editor;
class c_scene_vehicle_component_microprocessor;
class c_scene_vehicle_group;
class microprocessor_definition;
class mm_image;
class mm_platform;
class mm_string;
class mm_ui_context;
struct mm_platform_cursor;

// What the vehicle editor needs of the code that draws it and of its embedded
// microcontroller editor, which live above the editor's library. The game gives the editor
// one implementation; with none, the editor's frame shows only its UI, no thumbnail is
// written and the microcontroller mode shows no view.
class c_microcontroller_editor_services
{
public:
    virtual ~c_microcontroller_editor_services() = default;

    // The editor's scene: the vehicle, the gizmos and the logic links. Null `renderer`:
    // nothing is drawn.
    virtual void render(mm_platform& platform, c_game_state_vehicle_editor& editor,
                        c_game_state_renderer* renderer) = 0;
    // The vehicle over the background into a 512 × 512 RGBA image.
    virtual void render_thumbnail_image(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                        c_scene_vehicle_group& vehicle, mm_image& image, mm_color8 background) = 0;
    // The thumbnail written as a PNG beside the vehicle file (under the game data with
    // `to_game_data`, else the user data folder); failures are not reported. Drawing needs the
    // platform's GL context and leaves its window's framebuffer bound.
    virtual void write_thumbnail(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                 c_scene_vehicle_group& vehicle, const mm_string& path, bool to_game_data,
                                 mm_color8 background) = 0;
    // The pictures still to draw: the components' whichever game state shows, the node types'
    // and the library designs' while the editor is the current state.
    virtual void render_pending_icons(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                      bool editor_current) = 0;

    // The sub-editor: once per session, and its resources given back when the game unloads.
    virtual void create(mm_platform& platform, c_application_data& data, mm_ui_context& ui) = 0;
    virtual void release(mm_platform& platform) = 0;
    // Leaving its mode: its pointer interaction, tooltip, pick and drag given up, view 0.
    virtual void leave() = 0;
    // Its edit history and clipboard forgotten (the vehicle editor's leave).
    virtual void clear_history() = 0;
    // A new, empty design.
    virtual void clear_design() = 0;
    // 0 none; the sub-editor remembers the view it shows last.
    virtual void set_view(uint32_t view) = 0;
    virtual uint32_t last_view() const = 0;
    virtual void update(mm_platform& platform, c_application_data& data) = 0;
    virtual void on_key(mm_platform& platform, e_key_code key, uint32_t action) = 0;
    virtual void on_mouse_move(mm_platform& platform, const mm_platform_cursor& mouse, float dx, float dy,
                               int32_t wheel_steps) = 0;
    virtual void on_mouse_button(mm_platform& platform, const mm_platform_cursor& mouse, uint32_t button,
                                 uint32_t pressed) = 0;
    // True when the code was the sub-editor's.
    virtual bool handle_ui_command(mm_platform& platform, uint32_t command) = 0;
    // The design view rebuilt from the design after the design changed.
    virtual void reload_design_view() = 0;
    // Its library-changed flag cleared and its node chooser filled anew (each enter).
    virtual void refresh_node_chooser() = 0;
    // Opening a block of the vehicle: its design copied into the sub-editor's, which then
    // edits that block.
    virtual void open_design(c_scene_vehicle_component_microprocessor& block) = 0;
    // The design the sub-editor holds, which applying writes back into the block.
    virtual microprocessor_definition* edited_design() = 0;
};
