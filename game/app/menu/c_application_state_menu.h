#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_process_memory.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/application/mm_application_state.h"
#include "engine/ui/mm_ui.h"
#include "game/app/menu/menu_frame_pacing.h"
#include "game/app/menu/workshop_upload_job.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/services/c_application_data.h"
#include "game/world/scene/c_menu_scene.h"

#include <cstdint>
#include <memory>
#include <string>

class c_ui_element_image;
class c_ui_element_text_icon_button;
class c_ui_main_menu_interface;
class c_ui_main_menu_settings_view;
class mm_ui_element_graphic;

namespace mm_api_steam
{
class workshop_create_item_request;
class workshop_upload_item_request;
}

// The main menu: its screens over a living island seen through a slowly swinging camera,
// the fade over both, and the commands of its buttons, which start, load or host games,
// open the editors, quit, and make and upload translations. The menu never switches states
// itself: it writes the kind it wants into the application data, and before a game session
// it fills in what the session starts with and fades to black first. Load and unload run on
// the transition worker, everything else on the main thread.
class c_application_state_menu : public mm_application_state<c_application_data>
{
public:
    // What the fade does: 0 fading in, 1 shown, 2 fading out towards a game session.
    static constexpr uint32_t fade_in = 0;
    static constexpr uint32_t fade_shown = 1;
    static constexpr uint32_t fade_out = 2;
    static constexpr uint32_t fade_steps = 100;
    // The camera's points while the island has no vista markers.
    static constexpr float default_camera_position[3] = {-91.0f, 48.3f, 20.0f};
    static constexpr float default_camera_target[3] = {-39.9f, 49.5f, 32.6f};

    // GPU work asked for by load, unload and the island, run on the main thread. Declared
    // before the island, whose parts queue their last releases here when they are destroyed.
    c_resource_manager_deferred resource_events;
    c_render_shared_resources shared_resources;
    mm_camera_perspective camera;
    // The background island's renderer.
    c_render_pipeline renderer;
    c_menu_scene scene;
    mm_ui ui;
    // Owned by ui; null until load.
    c_ui_main_menu_interface* interface = nullptr;
    c_ui_main_menu_settings_view* settings_view = nullptr;
    mm_ui_element_graphic* fade_overlay = nullptr;
    c_ui_element_image* logo = nullptr;
    // Only for privileged accounts; owned by ui.
    c_ui_element_text_icon_button* tile_editor_button = nullptr;
    c_ui_element_text_icon_button* component_editor_button = nullptr;
    // The translation upload under way.
    workshop_upload_job upload;
    std::unique_ptr<mm_api_steam::workshop_create_item_request> create_item_call;
    std::unique_ptr<mm_api_steam::workshop_upload_item_request> submit_item_call;
    // Where an upload's files are put together, and its preview picture.
    mm_string staging_folder;
    mm_string preview_path;
    // The swing's look-from and look-at points.
    mm_vec3_f64 camera_position{0.0, 0.0, 0.0};
    mm_vec3_f64 camera_target{0.0, 0.0, 0.0};
    uint32_t orbit_step = 0;
    uint32_t fade_length = 0;
    uint32_t fade_step = 0;
    uint32_t fade_phase = fade_in;
    // When the island and the interface are drawn, and the island's last picture, which a
    // frame of the interface alone draws over; made at the window's size by update.
    menu_frame_pacing pacing;
    mm_resource_target* island_picture = nullptr;
    // Set by wants_frame for the frame it allowed: false draws the interface over the kept
    // picture. A render not asked for that way draws the island.
    bool draw_island = true;
    // Hands the allocator's free pages back; tests put their own in its place.
    void (*release_free_heap)() = process_memory_release_free;

    // The calendar time in seconds that load seeds its thread's random sequence with, so
    // the new-game screen's first seed and the island differ between runs; tests fix it.
    uint32_t (*calendar_seconds)() = get_calendar_seconds;

    c_application_state_menu();
    ~c_application_state_menu() override;

    void activate(mm_platform& platform, c_application_data& data) override;
    // Builds the menu: settings and session flags reset, texts, screens, the island and the
    // camera, the fade-in; last, what the command line asked for.
    void load(mm_platform& platform, c_application_data& data) override;
    // Gives back the island's sounds and objects and the GPU resources.
    void unload(mm_platform& platform, c_application_data& data) override;
    // Runs the GPU work that load and unload asked for and deletes the timer queries.
    void after_unload() override;
    // Once per 16 ms: network, volumes, fade, island, camera, screens and their commands.
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    // Runs the GPU work queued so far, and keeps the island's picture at the window's size.
    void update(mm_platform& platform, c_application_data& data) override;
    // Whether the island or the interface is due (menu_frame_pacing).
    bool wants_frame(mm_platform& platform, c_application_data& data) override;
    // Draws the island (and keeps its picture), or its kept picture, and the screens over it.
    void render(mm_platform& platform, c_application_data& data) override;

    // The keyboard goes to the element pressed last.
    void on_char(mm_platform& platform, c_application_data& data, uint32_t code_point) override;
    void on_key(mm_platform& platform, c_application_data& data, e_key_code key, uint32_t pressed) override;
    void on_key_repeat(mm_platform& platform, c_application_data& data, e_key_code key) override;
    void on_mouse_move(mm_platform& platform, c_application_data& data, const mm_platform_cursor& cursor, float dx,
                       float dy, int32_t wheel) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, const mm_platform_cursor& cursor,
                         uint32_t button, uint32_t pressed) override;
    // The UI navigation axes of an active pad move the hover.
    void on_gamepad_update(mm_platform& platform, c_application_data& data, const mm_platform_pad& pad) override;
    // An active pad's buttons with their UI actions; a back press the UI leaves becomes
    // command 30.
    void on_gamepad_button(mm_platform& platform, c_application_data& data, const mm_platform_pad& pad,
                           uint32_t button, uint32_t pressed) override;
    // One command of the menu's buttons; nothing while fading out.
    void handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t command) override;

    // Fills the application data for a game session and starts the fade-out that asks for
    // it. An empty save name starts a new world from the new-game screen.
    void start_game_session(c_application_data& data, bool open_to_others, bool benchmark, const mm_string& save_name,
                            const mm_string& password, uint32_t max_players);
    // What "-resume", "-benchmark" and "-new_game" ask for, in that order of precedence.
    void start_from_command_line(c_application_data& data);
    // The 31 start bases, in the chooser's order.
    void add_start_locations(mm_platform& platform);
    // Adds one start base to the new-game screen and its chooser.
    void add_start_location(mm_platform& platform, const mm_string& name, const mm_string& tile_name,
                            const mm_string& description);
    // The continue button, the editor buttons, the fade overlay and logo, the addon list,
    // and the start of the fade-in.
    void build_overlay(mm_platform& platform, c_application_data& data);
    // The five volumes of the settings view's audio sliders (master, sounds, environment,
    // music, voice); true while one of the sliders' handles is being dragged.
    bool read_volume_sliders(float volumes[5]) const;
    // Stores the volumes in the settings and gives them to the island's sound output and to
    // the UI (master x sounds).
    void apply_volumes(mm_platform& platform, c_application_data& data, const float volumes[5]);
    // After the audio tab's Apply or Reset: its sliders' volumes reach the sound output.
    void apply_audio_tab_volumes(mm_platform& platform, c_application_data& data);
    // Removes the backup folders older versions kept in the user data folder.
    static void delete_legacy_backups(mm_platform& platform);
    // The camera's points: the island's vista markers of kinds 6 and 7 nearest the origin,
    // else the defaults; the camera placed at the first.
    void set_camera_points(const c_scene_tile_definition& tile);
    // One step of the camera's swing about its look-at point.
    void swing_camera();
    // The fade's colour for the current step, from one colour to another.
    mm_color8 fade_colour(mm_color8 from, mm_color8 to) const;

    // The second step of an upload: submits the staged files as the item's content.
    void submit_workshop_update(mm_platform& platform);

    // Joining another player's server.
    // Shows the joining view and connects to `server_id` as a client; `allow_relay` lets
    // the transport carry the session through the service's relays.
    void join_server(c_application_data& data, uint64_t server_id, bool allow_relay);
    // Sends the password view's text in a new handshake; an empty one is refused here.
    void send_join_password(c_application_data& data);
    // Once per fixed step: the host's refusals and its welcome; every message the host sent
    // is dropped afterwards, read or not.
    void handle_join_replies(c_application_data& data);
    // The joining view's status line and its back button, from the connection state.
    void show_join_status(c_application_data& data);
    // "+connect" from the command line or a friend, and a game that ended on a lost
    // connection: both show the joining view.
    void handle_pending_join(c_application_data& data);

private:
    void step_fade(c_application_data& data);
    // Something in the interface changes by itself at this step.
    bool interface_moving(const mm_platform& platform) const;
    void poll_workshop(mm_platform& platform, c_application_data& data);
    void language_command(mm_platform& platform, c_application_data& data, uint32_t command);
    void upload_language(mm_platform& platform, c_application_data& data);
    // Shows the message view with a title and a message.
    void show_message(c_application_data& data, uint32_t title_text, mm_color8 title_colour, uint32_t message_text);
    // Joining: the client connection shared by the join commands and "+connect".
    void connect_as_client(c_application_data& data, uint64_t server_id);
    // True when the refusal ended the join (and left the session).
    bool handle_join_refusal(c_application_data& data, uint32_t reason, const mm_string& host_version);
};
