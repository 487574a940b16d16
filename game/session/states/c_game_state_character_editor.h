#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/mm_ui.h"
#include "game/data/character_appearance.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/game_state_services.h"

#include <cstdint>

class c_resource_manager_deferred;
class c_scene_object_character;
class mm_ui_element;

// The wardrobe: the player's own character alone in a grey studio, turned by dragging and
// zoomed from the whole body to the head, beside the character creator panel. Every choice
// shows on the character at once; "Complete" keeps the look, "Exit" puts back the look of
// the moment the wardrobe opened. Either way the look becomes the player's default and goes
// to the host, which ends the visit.
class c_game_state_character_editor : public c_game_state
{
public:
    // The codes the creator panel queues, in its member order.
    static constexpr int32_t creator_codes[27] = {8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 17, 29, 30,
                                                  31, 32, 33, 35, 36, 37, 34, 5,  1,  2,  3,  4,  6};
    enum e_command : uint32_t
    {
        command_exit = 1,
        command_complete = 2,
        command_reset = 3,
        command_randomise = 4,
        command_picker_cancel = 5,
        command_tab = 6,
        command_emote = 7,
        command_gender = 8,
        command_hair = 9,
        command_eyebrows = 10,
        command_moustache = 11,
        command_beard = 12,
        command_shirt = 13,
        command_trousers = 14,
        command_shoes = 15,
        command_hat = 16,
        command_clothes = 17,
        command_glasses = 18,
        command_mask = 19,
        // The picker's answers, one per colour slot: skin, hair, shirt, trousers, shoes, hat,
        // clothing, glasses, mask.
        command_colour_first = 20,
        command_colour_last = 28,
        // Open the picker for skin, hair, shirt, trousers, shoes, clothing, hat, glasses, mask.
        command_picker_first = 29,
        command_picker_last = 37,
    };
    static constexpr float field_of_view = 0.7f;
    static constexpr float near_distance = 0.1f;
    static constexpr float far_distance = 20100.0f;
    static constexpr float view_distance = 8000.0f;
    // Grey of the studio's background, per channel.
    static constexpr uint8_t studio_grey = 100;

    c_game_state_character_editor(c_resource_manager_deferred& deferred_resources_in, mm_resource_manager& resources_in,
                                  c_scene& scene_in);
    ~c_game_state_character_editor() override;

    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;
    void destroy_ui(mm_platform& platform, c_application_data& data) override;
    // Binds the player's character, remembers its look and silences the ambient bed.
    void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // The character is given back to the world.
    void leave(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    // Poses the character and places the camera; the picker's colour shows live.
    void update_after_logic(mm_platform& platform, c_application_data& data,
                            c_game_state_switch& game_state_switch) override;
    // The zoom, the character's own step in single player, then the panel and its commands.
    void update(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue& logic_to_game) override;
    // The grey studio, the world's submission round the character, then the panel.
    void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic) override;
    bool on_text_input(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, uint32_t code_point) override;
    // Accounts of `preset_accounts` dress the character in a preset look with the keys 0, 8
    // and 9; the key is never reported taken.
    bool on_key(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action) override;
    // Dragging turns the character; the wheel zooms.
    void on_mouse_move(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel_steps) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                         c_event_game_to_logic_queue& game_to_logic, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t pressed) override;
    void on_gamepad(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                    c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad) override;
    void on_key_binding(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad, uint32_t button,
                        uint32_t pressed) override;
    void handle_ui_command(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                           c_event_game_to_logic_queue& game_to_logic, uint32_t command) override;

    // A new zoom target (0 whole body, 1 head): none when it is the target already.
    void set_zoom_target(float target);
    // The emote a click on the character asks for: any of 0 to 7 but 3.
    static uint32_t random_emote_index();

    c_resource_manager_deferred* deferred_resources;
    mm_resource_manager* resources;
    c_scene* scene;
    mm_camera_perspective camera;
    c_math_blend_value<float> zoom;
    // Relative to the head point: the camera near the head and far from the whole body.
    mm_vec3 near_offset{-0.2f, -0.1f, -0.8f};
    mm_vec3 far_offset{-0.8f, -0.6f, -3.0f};
    float yaw = 0.0f;
    uint8_t dragging = 0;
    mm_ui ui;
    float rotation_speed = 0.0f;
    // Made by the menus service; null without one.
    mm_ui_element* creator = nullptr;
    c_scene_object_character* character = nullptr;
    // One look per body type, swapped by the gender choice: [0] female, [1] male.
    character_appearance remembered[2];
    // The look as the wardrobe opened; "Exit" puts it back.
    character_appearance entry_appearance;

    // The application state fills it before create.
    game_state_services services;
    // Steam accounts that may dress in the preset looks; empty turns the keys off.
    mm_queue<uint64_t> preset_accounts;
    // The picker's answer code while it is open (0 closed) and the colour it opened with.
    uint32_t picker_code = 0;
    mm_color8 picker_start_colour{};

private:
    // The local player's character taken when none is bound; false without one.
    bool bind_character(mm_platform& platform, c_application_data& data);
    // A colour slot (answer code) written into the look and shown on the character.
    void apply_colour(mm_platform& platform, uint32_t answer_code, mm_color8 colour);
    // The rig loaded again, the look applied and the panel refreshed.
    void rebuild_character(mm_platform& platform);
    void refresh_panel();
    // The look's choice from the panel's row for `code`; false when the panel has none.
    bool row_value(uint32_t code, int32_t& value) const;
    void randomise(mm_platform& platform);
    // Whether the local account may use the preset looks.
    bool preset_allowed() const;
    uint8_t ui_created = 0;
};
