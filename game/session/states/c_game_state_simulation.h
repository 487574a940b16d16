#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/net/records/c_input_state.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/templates/mm_vertex_formats.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"
#include "engine/ui/mm_ui.h"
#include "engine/foundation/system/mm_clock.h"
#include "game/logic/lua/c_screen_renderer.h"
#include "game/session/view/c_camera_controller.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_weather_ui.h"
#include "game/session/states/c_game_state.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/e_simulation_ui_command.h"
#include "game/session/view/c_world_render_record.h"
#include "game/session/states/game_state_services.h"
#include "game/session/interaction/interactable_tooltip_data.h"
#include "game/session/states/performance_report_record.h"

#include <atomic>
#include <cstdint>

class c_event_logic_to_game;
class c_map_render_data;
class c_render_frame;
class c_mission_map_base;
class c_resource_manager_deferred;
class c_ui_audio_environment_manager_profiler;
class c_ui_button_keypad_input;
class c_ui_creative_menu;
class c_ui_debug_graphics_profiler;
class c_ui_element_capsule_tooltip;
class c_ui_element_chat_box;
class c_ui_element_circle;
class c_ui_element_composite_ext;
class c_ui_element_list_container;
class c_ui_element_rectangle;
class c_ui_element_text;
class c_ui_emote_wheel;
class c_ui_network_hud;
class c_ui_network_player_list;
class c_ui_pause_menu_multiplayer_waiting;
class c_ui_positional_channel_profiler;
class c_ui_tutorial_popup_interface;
class c_ui_vehicle_component_data_table;
class mm_dev_ui_item_button_press;
class mm_dev_ui_item_button_toggle;
class mm_dev_ui_item_editbox;
class mm_dev_ui_item_selector;
class mm_dev_ui_item_text;
class mm_dev_ui_layout_column;
class mm_resource_texture;
class mm_ui_element;
class mm_ui_element_composite;
class mm_ui_element_graphic;
class mm_ui_element_text;

// The world as played: the game state shown while the player walks, drives, sails and
// flies, with the HUD, the map and the in-game menus on screen. It owns the session logic,
// through which alone it reaches the world. Built and created on the loading worker (no GL:
// textures and atlases are requested through the deferred manager), then used on the main
// thread only.
class c_game_state_simulation : public c_game_state
{
public:
    // The developer tabs, in the order of the tab commands.
    enum e_dev_tab : int32_t
    {
        dev_tab_general = 0,
        dev_tab_render = 1,
        dev_tab_ocean = 2,
        dev_tab_spawn = 3,
    };
    static constexpr uint32_t component_type_count = 60;
    // The photo-mode panel's ten controls.
    static constexpr int32_t photo_mode_codes[10] = {
        int32_t(e_simulation_ui_command::exit_photo_mode),
        int32_t(e_simulation_ui_command::photo_mode_select_page),
        int32_t(e_simulation_ui_command::photo_mode_roll_with_player),
        int32_t(e_simulation_ui_command::photo_mode_hide_player),
        int32_t(e_simulation_ui_command::photo_mode_logo_position),
        int32_t(e_simulation_ui_command::photo_mode_logo_colour),
        int32_t(e_simulation_ui_command::photo_mode_apply_border),
        int32_t(e_simulation_ui_command::photo_mode_colour_mode),
        int32_t(e_simulation_ui_command::photo_mode_vignette),
        int32_t(e_simulation_ui_command::photo_mode_film_grain),
    };
    // The creative menu's fourteen commands, in the menu's order.
    static constexpr int32_t creative_menu_codes[14] = {
        int32_t(e_simulation_ui_command::spawn_rogue_wave),
        int32_t(e_simulation_ui_command::spawn_whirlpool),
        int32_t(e_simulation_ui_command::cancel_rogue_wave),
        int32_t(e_simulation_ui_command::spawn_tornado),
        int32_t(e_simulation_ui_command::despawn_tornado),
        int32_t(e_simulation_ui_command::spawn_meteor),
        int32_t(e_simulation_ui_command::spawn_volcanic_eruption),
        int32_t(e_simulation_ui_command::spawn_megalodon),
        int32_t(e_simulation_ui_command::spawn_kraken),
        int32_t(e_simulation_ui_command::clear_all_vehicles),
        int32_t(e_simulation_ui_command::clear_radiation),
        int32_t(e_simulation_ui_command::reveal_map),
        int32_t(e_simulation_ui_command::unlock_islands),
        int32_t(e_simulation_ui_command::unlock_components),
    };

    // The chat box is the pause menu's, which the application state owns; null while the
    // application state has none.
    c_game_state_simulation(c_resource_manager_deferred& deferred_resources, mm_resource_manager& resources,
                            c_scene& scene, c_ui_element_chat_box* chat_box_in = nullptr);
    ~c_game_state_simulation() override;

    // The HUD, the developer panels, the map and the banners, then the session logic set up
    // for the game the application data describes.
    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override;
    // The save staging folder goes, and the HUD's GPU resources.
    void destroy_ui(mm_platform& platform, c_application_data& data) override;
    void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;
    void leave(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch) override;

    // The developer panels under `dev_ui`, built by create (simulation_dev_panels.cpp).
    void build_dev_panels(mm_platform& platform, mm_resource_manager& resources);
    // The tab commands: the open tab, then each panel shown exactly when the tab bar is and
    // the tab is its own.
    void select_dev_tab(int32_t tab);

    // The map's notification list calls it with the kind of every card it shows; `user` is
    // the state. What a card wakes is the logic-event handling's.
    static void on_map_notification(void* user, int32_t kind);

    c_resource_manager_deferred* resource_manager_deferred = nullptr;
    // The queue the session's tick asks through, whose requests travel in its render
    // batches: the session logic is set up with it, so that what the logic asks for (the
    // physics read-back's rebuilt chunks, the scripts' objects) runs with the batch of its
    // tick, never before the picture still drawing those objects is replaced. Null: the
    // state's own queue.
    c_resource_manager_deferred* tick_resources = nullptr;
    mm_resource_manager* resource_manager = nullptr;
    // The latest rogue-wave values for the HUD, and one more value after them.
    int32_t wave_data_ui[5] = {};
    c_application_data* application_data = nullptr;
    c_game_state_logic logic;
    // Blend the view between the last two logic ticks.
    uint8_t interpolate_frames = 1;
    c_camera_controller camera_controller;
    // The local player's input, under `input_lock`.
    c_input_state input;
    mm_ticket_lock input_lock;

    // Key, view and presentation flags. The bound-key handlers keep the held actions.
    uint8_t sprint_held = 0;
    uint8_t trim_held = 0;
    uint8_t emote_wheel_held = 0;
    uint8_t quick_chat_held = 0;
    uint8_t labels_detailed_held = 0;
    uint8_t voice_chat_held = 0;
    uint8_t zoom_held = 0;
    uint8_t mouse_look_held = 0;
    uint8_t voice_chat_active = 0;
    uint8_t hud_enabled = 0;
    // Shows the network debug panel; the developer toggle "network ui" flips it.
    uint8_t show_network_ui = 0;
    // The seat-control overlay that a command of the running game toggles.
    uint8_t seat_overlay_active = 0;
    // One bit per "Debug Rendering" switch.
    uint32_t debug_render_flags = 0;
    uint8_t seat_controls_visible = 0;
    uint8_t photo_ui_hidden = 0;
    uint8_t input_from_gamepad = 0;
    uint8_t debug_banner_shown = 0;

    // The view distance, tree quality and monitor quality last sent to the logic.
    uint32_t last_synced_settings[3] = {};

    // Owns every HUD element of the state.
    mm_ui ui;

    // The tiny font's text drawing; the render step completes it on first use.
    struct tiny_text_renderer_record
    {
        // Glyph cell width and height, in texels.
        uint32_t cell_values[2] = {};
        mm_camera_orthographic camera;
        mm_material_basic_texture texture_material;
        mm_material_basic basic_material;
        mm_resource_texture* font_texture = nullptr;
        uint8_t initialised = 0;
    };
    tiny_text_renderer_record tiny_text_renderer;

    c_ui_audio_environment_manager_profiler* audio_environment_profiler = nullptr;
    c_ui_positional_channel_profiler* positional_channel_profiler = nullptr;
    // Made by the render step on first use.
    c_ui_debug_graphics_profiler* graphics_profiler = nullptr;

    int32_t dev_ui_tab = dev_tab_general;
    mm_dev_ui dev_ui;

    // The developer controls the commands and the render step read.
    mm_dev_ui_item_editbox* spawn_vehicle_name_box = nullptr;
    mm_dev_ui_item_selector* spawn_vehicle_source_selector = nullptr;
    mm_dev_ui_item_editbox* phillips_height_box = nullptr;
    mm_dev_ui_item_editbox* choppiness_box = nullptr;
    mm_dev_ui_item_editbox* wind_x_box = nullptr;
    mm_dev_ui_item_editbox* wind_z_box = nullptr;
    mm_dev_ui_item_selector* spawn_character_clothing_selector = nullptr;
    mm_dev_ui_item_selector* spawn_character_outfit_selector = nullptr;
    mm_dev_ui_item_selector* spawn_character_sex_selector = nullptr;
    mm_dev_ui_item_selector* spawn_object_selector = nullptr;
    mm_dev_ui_item_selector* spawn_animal_selector = nullptr;
    mm_dev_ui_item_selector* spawn_creature_selector = nullptr;
    mm_dev_ui_item_selector* spawn_dog_selector = nullptr;
    mm_dev_ui_item_selector* spawn_predator_selector = nullptr;
    mm_dev_ui_item_selector* spawn_zombie_selector = nullptr;
    mm_dev_ui_item_selector* give_misc_selector = nullptr;
    mm_dev_ui_item_selector* give_mineral_selector = nullptr;
    mm_dev_ui_item_selector* give_weapon_selector = nullptr;
    mm_dev_ui_item_selector* give_equipment_selector = nullptr;
    mm_dev_ui_item_selector* give_outfit_selector = nullptr;
    mm_dev_ui_item_editbox* spawn_number_box = nullptr;
    mm_dev_ui_item_editbox* spawn_object_number_box = nullptr;
    mm_dev_ui_item_selector* buoyancy_debug_selector = nullptr;
    mm_dev_ui_item_selector* stencil_index_selector = nullptr;
    mm_dev_ui_item_selector* debug_component_selector = nullptr;
    // One flag per component type, indexed by the type number.
    mm_queue<uint8_t> component_debug_flags;
    mm_dev_ui_item_editbox* give_misc_float_box = nullptr;
    mm_dev_ui_item_editbox* give_misc_int_box = nullptr;
    mm_dev_ui_item_text* recorder_label = nullptr;
    mm_dev_ui_item_button_toggle* recorder_record_toggle = nullptr;
    mm_dev_ui_item_button_press* recorder_replay_button = nullptr;
    mm_dev_ui_item_button_press* recorder_clear_button = nullptr;
    mm_dev_ui_item_text* scene_step_label = nullptr;
    mm_dev_ui_item_button_press* scene_pause_button = nullptr;
    mm_dev_ui_item_button_press* scene_step_button = nullptr;

    c_resource_handle tiny_font_texture;

    // The HUD's elements, owned by `ui` and its children.
    mm_ui_element_composite* cursor_root = nullptr;
    c_ui_element_circle* cursor_ring = nullptr;
    c_ui_element_circle* cursor_highlight_ring = nullptr;
    c_ui_element_circle* cursor_highlight_dot = nullptr;
    c_ui_element_capsule_tooltip* component_tooltip = nullptr;
    c_ui_element_list_container* component_tooltip_list = nullptr;
    // Made by no service yet: stays null and its uses are skipped.
    c_ui_vehicle_component_data_table* component_data_table = nullptr;
    c_ui_element_composite_ext* component_tooltip_spacer = nullptr;
    c_ui_element_composite_ext* component_value_bar = nullptr;
    c_ui_element_composite_ext* component_cold_bar = nullptr;

    // The last tooltip the logic sent.
    interactable_tooltip_data interactable_tooltip;
    // The weather as the creative menu shows it.
    weather_ui_data weather_ui;
    c_ui_element_chat_box* chat_box = nullptr;

    mm_ui_element_composite* use_prompt = nullptr;
    mm_ui_element_composite* alt_prompt = nullptr;
    mm_ui_element_text* use_prompt_text = nullptr;
    mm_ui_element_text* alt_prompt_text = nullptr;
    // Made by the menus service; null without one.
    mm_ui_element* driving_controls = nullptr;
    mm_ui_element* trim = nullptr;
    mm_ui_element* photo_mode_ui = nullptr;
    c_ui_emote_wheel* emote_wheel = nullptr;
    c_ui_element_text* banner_text = nullptr;
    c_ui_element_rectangle* banner_background = nullptr;
    c_ui_network_hud* network_hud = nullptr;
    c_ui_network_player_list* network_player_list = nullptr;
    // Made by the HUD service; null without one.
    mm_ui_element* saving_icon = nullptr;

    // Set by the application state after construction.
    c_ui_pause_menu_multiplayer_waiting* multiplayer_waiting = nullptr;
    // The version label of the application state's UI (the label and its text).
    mm_ui_element* version_label = nullptr;

    // The world map screen, made by the HUD service (null without one). Owned.
    c_mission_map_base* map = nullptr;
    // The scripts' popups on screen, owned by `ui`.
    mm_queue<c_ui_tutorial_popup_interface*> popups;

    uint8_t debug_vehicles_selected = 0;
    int32_t debug_vehicle_id = -1;
    uint32_t vehicle_debug_render_mode = 0;

    performance_report_record performance_report;

    mm_ui_element_text* title_text = nullptr;
    mm_ui_element_text* subtitle_text = nullptr;
    c_ui_element_rectangle* title_background = nullptr;
    // Made by the HUD service; null without one.
    mm_ui_element* incapacitated_menu = nullptr;
    mm_ui_element_graphic* fade_overlay = nullptr;
    mm_ui_element* sleep_menu = nullptr;

    c_resource_handle map_icon_atlas;

    // The state recorder's requests; stored, read by nothing yet.
    uint8_t recorder_recording = 0;
    uint8_t recorder_replay_requested = 0;
    uint8_t recorder_clear_requested = 0;

    c_ui_creative_menu* creative_menu = nullptr;
    uint8_t creative_menu_open = 0;

    c_ui_button_keypad_input* keypad_input = nullptr;

    // While set the world takes no input.
    uint8_t world_input_blocked = 0;
    uint8_t render_scene_pass = 1;
    uint8_t camera_option = 1;

    mm_dev_ui_layout_column* dev_tab_bar = nullptr;
    mm_dev_ui_layout_column* dev_general_panel = nullptr;
    mm_dev_ui_layout_column* dev_render_panel = nullptr;
    mm_dev_ui_layout_column* dev_ocean_panel = nullptr;
    mm_dev_ui_layout_column* dev_spawn_panel = nullptr;

    // Set by the logic's events.
    uint8_t photo_mode = 0;
    uint8_t photo_mode_key_held = 0;
    uint8_t rogue_mode_ended = 0;
    uint8_t death_screen = 0;
    uint8_t in_bed = 0;
    uint8_t face_mask_visible = 0;
    uint8_t saving_game = 0;
    uint8_t trim_visible = 0;
    uint8_t seat_key_held = 0;

    // The latest map picture from the logic. Owned; a newer one replaces and deletes it.
    c_map_render_data* map_render_data = nullptr;

    // The renderer, HUD and menus as this state reaches them; the application state fills
    // it before create. An absent service's widgets stay null.
    game_state_services services;
    // Where the creative menu posts its settings; the application state sets it before
    // create. Null: the menu posts nothing.
    c_event_game_to_logic_queue* game_to_logic = nullptr;

    // Kept by the application state's logic tick: the server's measured tick rate for the
    // HUD, and the player list's request for a refresh, cleared by the main thread when
    // the refresh arrives.
    std::atomic<uint32_t> measured_tick_rate{60};
    std::atomic<bool> player_list_refresh_requested{false};

    // --- Read by the running game's main-thread frame (set by this state's input handlers and
    // the logic's events).
    // The chat-entry key was pressed: the frame opens or closes the chat entry and clears it.
    uint8_t toggle_chat_entry_requested = 0;
    // The host locked the menus: "Save", "Load" and "Quit To Menu" are disabled.
    uint8_t menu_locked = 0;
    // The local player steers a character or a seat (not dead, not spectating).
    uint8_t player_has_control = 1;
    // Both set while a stick looks around in first person: that stick drives no vehicle axis.
    // The logic reads them when the host's settings change: looking in first person ends a
    // third-person view.
    std::atomic<uint8_t> first_person_view{0};
    std::atomic<uint8_t> first_person_look{0};
    // The player list is on screen (main thread writes, the logic's chat rule reads).
    std::atomic<bool> player_list_shown{false};
    // The version label shows (the vehicle editor asks for it too).
    uint8_t show_version_label = 0;

    // Whether the state has seeded the main thread's generator: once, at the first enter.
    uint8_t main_thread_seeded = 0;
    // The time create seeded the worker's generator with, in seconds, from the calendar
    // clock (the application's; tests fix it).
    uint32_t random_seed = 0;
    uint32_t (*calendar_seconds)() = get_calendar_seconds;

    // UI commands, logic-to-game events, the scripts' popups and the interaction tooltip
    // (simulation_ui_commands.cpp, simulation_logic_events*.cpp, simulation_interaction_tooltip.cpp).
    void handle_ui_command(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                           c_event_game_to_logic_queue& game_to_logic, uint32_t code_number) override;
    // One event the logic posted, on the main thread in queue order. `logic_lock` guards the
    // player records the player list reads (null: nothing else touches them).
    void handle_logic_event(mm_platform& platform, c_application_data& data, mm_ticket_lock* logic_lock,
                            c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game& event);
    // The HUD notification list reports the style of every card it adds; a sleeper wakes on
    // styles 0 and 11 (its request goes through `application_data`).
    void on_notification_style(int32_t style);
    // The shake rule: additive adds what the current shake lacks, otherwise the stronger wins.
    void add_camera_shake(float amount, bool additive);
    // The cursor rings, the tooltip bubble and its bars from `interactable_tooltip`.
    void update_interaction_tooltip();
    // A world point as a screen position kept inside the border band, for key hints.
    mm_vec2 project_to_screen_clamped(mm_platform& platform, double x, double y, double z) const;
    // Sleeping panel shown or the bed panel shown, and the host told (codes 1 and 2).
    void set_sleeping(c_application_data& data, bool sleeping);
    // Empties and hides the keypad popup and tells the logic to forget its target.
    void close_keypad(c_event_game_to_logic_queue& game_to_logic);
    // The bubble slides out; it, the highlight ring and the dot are hidden.
    void dismiss_component_tooltip();
    // Handed to the renderer every frame.
    uint8_t render_debug = 0;
    // The map camera's last nine rotation values from the logic.
    float map_camera_values[9] = {};
    // The tooltip bars as last set: a new fill restarts a bar's animation (-1: never set).
    float tooltip_value_fill = -1.0f;
    float tooltip_cold_fill = -1.0f;
    // The render pass and input: the frame drawn from the logic's render batch, the look,
    // the widget layers' order and the bound inputs.
    void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic) override;
    bool on_text_input(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                       c_event_game_to_logic_queue& game_to_logic, uint32_t code_point) override;
    bool on_key(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action) override;
    void on_key_ui(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                   c_event_game_to_logic_queue& game_to_logic, e_key_code key) override;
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
    bool is_world_input_enabled() override;
    // The device in use changed (0 keyboard and mouse, 1 pad): the move stick is let go and
    // the logic told.
    void set_input_device(uint8_t device, c_event_game_to_logic_queue& game_to_logic);
    // Takes the logic's newest render batch, if one came: its GPU requests run in order, its
    // camera goes to the controller and the batch before it is deleted.
    void adopt_render_batch();
    // One frame of the world and its overlays from the current batch.
    void render_simulation_frame(mm_platform& platform, c_game_state_renderer* renderer, c_render_frame& batch,
                                 c_event_game_to_logic_queue& game_to_logic);
    // The map view's draw: a clear to the packed colour (r in the low byte), then the map.
    void render_map_view(mm_platform& platform, uint32_t colour, c_mission_map_base& view);
    // Each monitor screen of the batch replayed into its target, a map batch through the HUD
    // over the world's map record; the window is bound again afterwards.
    void render_monitor_screens(mm_platform& platform, c_render_frame& batch);
    // The lock the logic thread ticks under, handed by the application state; the pass
    // holds it around its reads of the world. Null while no logic thread runs.
    void set_logic_lock(mm_ticket_lock* lock) { logic_lock = lock; }
    // Whether the map screen is open (the HUD's map; none: closed).
    bool is_map_open();

    mm_ticket_lock* logic_lock = nullptr;
    // The batch being drawn, owned; the logic's `published_frame` is the pending one.
    c_render_frame* render_batch = nullptr;
    c_world_render_record world_render;
    // The monitors' replay: its buffers and programs are requested on the first frame.
    c_screen_renderer screen_renderer;
    // Scratch geometry for the pass's immediate drawing, made on the first frame and
    // rewritten in place every frame after, so no frame allocates: textured and plain.
    static constexpr uint32_t dynamic_vertex_count = 4096;
    mm_resource_buffer_vertex_type<mm_vf_pos_uv_clr>* textured_vertices = nullptr;
    mm_resource_buffer_vertex_type<mm_vf_pos_clr>* plain_vertices = nullptr;
    mm_material_basic_texture textured_material;
    mm_material_basic plain_material;
    uint8_t screen_renderer_made = 0;
    // The device byte changed since the per-frame update last looked.
    uint8_t input_device_changed = 0;
    // The 10 ms rest of a frame without work; tests put their own in its place.
    void (*sleep_ms)(uint32_t milliseconds) = nullptr;
    // The window size the photo-mode panel was last fitted to.
    int32_t photo_mode_window[2] = {0, 0};
    // What the developer panels choose to see: the physics view (the "physics" bit of
    // `debug_render_flags` draws the physics world), shadow and frustum debugging, and the
    // render-mode picks, taken from the render panel's selectors each frame.
    uint8_t debug_physics_view = 0;
    uint8_t debug_shadows = 0;
    uint8_t debug_frustum = 0;
    int32_t debug_render_mode = 0;
    int32_t debug_stencil_mode = 0;
    // The simulation camera's six culling planes, (nx, ny, nz, d) each.
    float culling_planes[6][4] = {};
    // --- Frame sync (simulation_frame_sync.cpp) ---
    // Once per frame on the main thread after the logic's events are applied: settings and
    // view state to the logic, the HUD's pieces for the situation, the camera's settings, the
    // benchmark's sampling and, at most every 16 ms, the UI step with its commands. `frame`
    // is the render frame the main thread holds (null: the creative menu is not synced).
    void sync_game_to_logic_settings(mm_platform& platform, c_application_data& data,
                                     c_game_state_switch& game_state_switch,
                                     c_event_game_to_logic_queue& game_to_logic, const c_render_frame* frame);
    // The millisecond clock of the UI step and its last tick; tests put their own clock.
    uint32_t (*frame_sync_clock)() = nullptr;
    uint32_t last_ui_tick_ms = 0;
    // Tree and monitor quality not yet posted: the first frame posts both.
    uint8_t quality_posted = 0;
    // The local player may use the creative menu's host controls.
    uint8_t is_admin = 0;

    // Create step 6: the HUD under `ui`.
    void build_hud(mm_ui_context& ctx, c_scene& scene);
    // Create step 10: the benchmark's banner under `ui`, hidden: the status line above the
    // report's path, each in a band of its own.
    void build_title_banner(mm_ui_context& ctx);

private:
    // Create step 7: the weather the creative menu starts from, then the menu.
    void build_creative_menu(mm_ui_context& ctx, c_scene& scene);
};
