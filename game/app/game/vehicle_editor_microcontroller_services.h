/*
 * Declares the services object through which a vehicle editor reaches its microcontroller
 * sub-editor and its drawing. The sub-editor is held by value and the vehicle editor by reference,
 * so the vehicle editor must outlive this object. Construction registers the object with the
 * editor and destruction withdraws it, and the overrides in between are calls made through the
 * base interface.
 */
#pragma once

#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"

class c_resource_manager_deferred;

// The running game's side of the vehicle editor: its microcontroller sub-editor, one per
// editor, with the editor's scene drawing, its thumbnails and icons.
class vehicle_editor_microcontroller_services : public c_microcontroller_editor_services
{
public:
    // Not owned. The destructor still reads and may write its services pointer, so it must be
    // alive at that point.
    c_game_state_vehicle_editor& editor;
    // Lives and dies with this object; pointers to its definition handed out by edited_design end
    // with it.
    c_microprocessor_editor sub_editor;

    // Constructs the sub-editor on the editor's UI and gives the editor these services.
    vehicle_editor_microcontroller_services(c_game_state_vehicle_editor& vehicle_editor,
                                            c_resource_manager_deferred& deferred, mm_resource_manager& gpu,
                                            c_application_data& data);
    // Withdraws the registration made by the constructor, unless the editor already has other
    // services.
    ~vehicle_editor_microcontroller_services() override;
    // Not copyable: the editor stores this object's address, and a copy would not be the one
    // registered.
    vehicle_editor_microcontroller_services(const vehicle_editor_microcontroller_services&) = delete;
    vehicle_editor_microcontroller_services& operator=(const vehicle_editor_microcontroller_services&) = delete;

    void render(mm_platform& platform, c_game_state_vehicle_editor& editor, c_game_state_renderer* renderer) override;
    void render_thumbnail_image(mm_platform& platform, c_game_state_vehicle_editor& editor,
                                c_scene_vehicle_group& vehicle, mm_image& image, mm_color8 background) override;
    void write_thumbnail(mm_platform& platform, c_game_state_vehicle_editor& editor, c_scene_vehicle_group& vehicle,
                         const mm_string& path, bool to_game_data, mm_color8 background) override;
    // Draws nothing unless the editor is current and is the same one this object was built for.
    void render_pending_icons(mm_platform& platform, c_game_state_vehicle_editor& editor,
                              bool editor_current) override;

    void create(mm_platform& platform, c_application_data& data, mm_ui_context& ui) override;
    void release(mm_platform& platform) override;
    void leave() override;
    void clear_history() override;
    void clear_design() override;
    void set_view(uint32_t view) override;
    // The main view, which entering the mode shows again.
    uint32_t last_view() const override;
    void update(mm_platform& platform, c_application_data& data) override;
    void on_key(mm_platform& platform, e_key_code key, uint32_t action) override;
    void on_mouse_move(mm_platform& platform, const mm_platform_cursor& mouse, float dx, float dy,
                       int32_t wheel_steps) override;
    void on_mouse_button(mm_platform& platform, const mm_platform_cursor& mouse, uint32_t button,
                         uint32_t pressed) override;
    // False when the sub-editor has no application data; otherwise the result of the
    // microcontroller command handler.
    bool handle_ui_command(mm_platform& platform, uint32_t command) override;
    void reload_design_view() override;
    void refresh_node_chooser() override;
    // Overwrites the sub-editor's working definition with the block's design, so edits not yet
    // stored elsewhere are lost.
    void open_design(c_scene_vehicle_component_microprocessor& block) override;
    // The working copy filled by open_design, not the design inside the block.
    microprocessor_definition* edited_design() override;
};
