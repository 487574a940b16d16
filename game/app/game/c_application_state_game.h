#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_thread_object.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/c_network_message.h"
#include "engine/net/transport/network_messages.h"
#include "engine/platform/mm_steam_auth.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/application/mm_application_state.h"
#include "engine/ui/mm_ui.h"
#include "game/app/game/game_state_set.h"
#include "game/app/game/game_tick_observer.h"
#include "game/app/game/server_data_schedule.h"
#include "game/app/menu/menu_frame_pacing.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
// The session's renderer.
#include "game/render/resources/c_render_pipeline.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/host/c_host_request_checks.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class c_game_state_logic;
class c_game_state_mission_editor;
class c_game_state_simulation;
class c_game_state_vehicle_editor;
class c_network_peer;
class c_scene;
class mm_ui_element;
class c_save_copy_task;
class c_ui_network_debug;
class c_ui_pause_menu_interface;
class c_input_action;

// The application state of a running game: single player, host or joined client. It owns
// the world, the five game states with the one shown, the logic thread that ticks the
// world while the simulation shows, the two event queues between that thread and the main
// thread, the GPU work queued for the main thread and the host's multiplayer bookkeeping.
// Load and unload run on the transition worker, everything else on the main thread; the
// world belongs to whichever thread runs `game_logic_tick` (see `update_thread`).
class c_application_state_game : public mm_application_state<c_application_data>
{
public:
    // The logic thread: each iteration ticks the game once under `logic_lock` and then
    // waits until 16 ms have passed since it began, asleep for all but its last 2 ms.
    class update_thread : public mm_thread_object
    {
    public:
        c_application_state_game* state = nullptr;
        mm_platform* platform = nullptr;
        c_application_data* data = nullptr;
        // The whole session while a tick runs on this thread; the main thread takes it to
        // reach the world while the thread runs.
        mm_ticket_lock logic_lock;
        // Ticks run on this thread, counted under `logic_lock`.
        std::atomic<uint32_t> iterations{0};

    protected:
        // The thread's own random sequence: seeded from load's time and the count of starts,
        // so a restart does not repeat the draws of the last run.
        void on_start() override;
        void tick() override;

    private:
        uint32_t starts = 0;
    };

    // A server tick's arrival, for the measured tick rate.
    struct update_time_record
    {
        uint32_t time_ms = 0;
        uint32_t network_tick = 0;
        uint32_t zero = 0;
    };
    // A chat line typed by the local player, sent by the next network update.
    struct pending_chat_line
    {
        mm_string text;
        mm_string sender_name;
    };
    // Captured voice, turned into voice requests by the local request builder.
    struct voice_packet
    {
        mm_byte_buffer compressed;
        mm_string name;
        uint32_t sample_rate = 0;
    };

    static constexpr const char* door_open_sound_a_file = "audio/fx2/tidehollow_door_open_03.ogg";
    static constexpr const char* door_open_sound_b_file = "audio/fx2/tidehollow_door_open_02.ogg";
    // The logic thread's minimum iteration.
    static constexpr uint32_t logic_iteration_ms = 16;
    // How long before the iteration ends the logic thread wakes from its sleep.
    static constexpr uint32_t logic_wake_margin_ms = 2;

    bool use_logic_thread = true;
    bool logic_thread_running = false;
    // Set by the application when the state is made; null in the game itself.
    game_tick_observer tick_observer = nullptr;
    // `states` in kind order, the shown state and what the states share (the switch, the
    // renderer's shared resources, the editor hand-over).
    game_state_set game_states;
    std::unique_ptr<c_scene> scene;
    mm_ui ui;
    // Screens made at load, owned by `ui`; null until their classes exist.
    c_ui_pause_menu_interface* pause_menu = nullptr;
    mm_ui_element* version_label = nullptr;
    mm_ui_element* rogue_end_screen = nullptr;
    // Direct pointers into `game_states.states`; the editors' are null until they exist.
    c_game_state_vehicle_editor* vehicle_editor = nullptr;
    c_game_state* character_editor = nullptr;
    c_game_state_mission_editor* mission_editor = nullptr;
    c_game_state_simulation* simulation = nullptr;
    c_game_state* spawning = nullptr;
    update_thread thread;
    // A client's received world updates in tick order.
    mm_queue_owned<c_network_message_server_to_client_update> pending_updates;
    mm_queue_owned<c_network_message> request_messages;
    mm_queue_owned<c_network_message> deferred_messages;
    mm_queue_owned<c_network_message> spawn_vehicle_messages;
    mm_queue<pending_chat_line> pending_chat;
    mm_queue<voice_packet> voice_packets;
    // A save was chosen on the pause menu's load screen: unload starts a local server again.
    bool load_requested = false;
    uint8_t session_flags[12] = {};
    mm_queue<update_time_record> update_times;
    float update_interval_ms = 16.0f;
    mm_queue<uint32_t> client_tick_times;
    uint32_t net_stats_counter = 0;
    uint32_t net_counter_b = 0;
    uint32_t net_counter_c = 0;
    uint32_t tick_rate_setting = 60; // under tick_rate_lock
    mm_ticket_lock tick_rate_lock;
    uint32_t last_server_tick_ms = 0;
    uint32_t last_server_update_ms = 0;
    uint32_t last_client_update_ms = 0;
    // Peers whose authentication failed; the server update drops them. Under the logic
    // thread's `logic_lock`, as the rest of the session.
    mm_queue<uint64_t> peers_to_remove;
    mm_ticket_lock measured_rate_lock;
    uint32_t client_tick_rate = 60;
    uint32_t measured_tick_rate = 60; // under measured_rate_lock
    mm_string persona_name{"Player"};
    uint32_t transform_send_counter = 0;
    uint32_t transform_send_interval = 10;
    uint8_t set_loaded_sent = 0;
    uint8_t fog_cleared = 0;
    mm_vec3_f64 spawn_position{0.0, 0.0, 0.0};
    bool voice_recording = false;
    bool render_ui = false;
    // The world's renderer: its materials made at load, its targets sized to the window every
    // frame; the renderer service draws through it from load to unload.
    c_render_pipeline renderer;
    // GPU work of the game states, run once a frame on the main thread.
    c_resource_manager_deferred resource_events_b;
    // GPU work of loading and ticking the world, run when the logic thread stops or starts
    // and at the end of load.
    c_resource_manager_deferred resource_events_a;
    c_event_logic_to_game_queue logic_to_game;
    c_event_game_to_logic_queue game_to_logic;
    c_audio_sound door_open_sound_a;
    c_audio_sound door_open_sound_b;
    // The service's answer to a check of a joining player's ticket, registered for the
    // state's whole life; the join handshake acts on it.
    class auth_ticket_callback_t : public mm_steam_validate_auth_ticket_callback
    {
    public:
        c_application_state_game* owner = nullptr;
        void on_callback_validate_auth_ticket_response(uint64_t steam_id, int32_t response,
                                                       uint64_t owner_steam_id) override;
    };
    auth_ticket_callback_t auth_ticket_callback;

    // Applying the host's events.
    // The research ids the host has unlocked, as its last event listed them.
    mm_queue<uint32_t> unlocked_research_ids;
    // While set, a chat line from the host does not reveal the chat overlay.
    bool chat_popup_suppressed = false;
    // The window's aspect ratio for the logic's render frames (1 while the window has no
    // area): the main thread copies it each frame, since the window is the main thread's.
    std::atomic<float> window_aspect{1.0f};
    // The music's mood the host asked for (at most 4), and the ticks since it was set.
    uint32_t audio_mood = 0;
    uint32_t audio_mood_timer = 0;

    // The millisecond clock of the logic tick; a test sets its own.
    uint32_t (*clock)() = get_time_ms;
    // The calendar time in seconds that load seeds its thread's and the simulation's random
    // sequences with, so sessions differ between runs; tests fix it.
    uint32_t (*calendar_seconds)() = get_calendar_seconds;
    // Load's calendar time, the seed of the logic thread's random sequence.
    uint32_t load_seed = 0;

    c_application_state_game();
    // Stops the thread if it still runs and lets the world go; then the members go in
    // reverse order, deleting the events left in both queues.
    ~c_application_state_game() override;

    // Lays out the session profiler: the frame sections and the logic, physics and ocean rows.
    void activate(mm_platform& platform, c_application_data& data) override;
    void load(mm_platform& platform, c_application_data& data) override;
    void unload(mm_platform& platform, c_application_data& data) override;
    // Stops the thread if it was started again, then runs the GPU work still queued.
    void after_unload() override;

    // Once a frame, after the UI: shows the requested game state.
    void switch_game_state(mm_platform& platform, c_application_data& data);
    void start_logic_thread();
    void stop_logic_thread();
    // While the session is open to other players, "connect" lets friends join the host's
    // game and, on the host, "server_data" describes the server; otherwise friends are told
    // nothing.
    void publish_rich_presence(c_application_data& data);
    // On the host, "server_data" (counted players, maximum players, password flag and the
    // game record's first word) and the server-list entry from the same figures; a client
    // describes no server and withdraws the text.
    void publish_server_data(c_application_data& data);
    // Once a frame: the host's server data again when its schedule says so (`now_ns` on the
    // monotonic clock), while the session is open to other players.
    void update_server_data(c_application_data& data, uint64_t now_ns);
    server_data_schedule server_data_timing;
    // The host's counted players as its last server update left them, for the main thread,
    // which must not walk the session's peer list while a tick changes it.
    std::atomic<uint32_t> counted_players{0};

    // The authority's server update and a client's update, each one call of the logic tick.
    void server_network_update(mm_platform& platform, c_application_data& data, mm_network_api& session);
    void client_network_update(mm_platform& platform, c_application_data& data, mm_network_api& session,
                               uint32_t& client_tick_rate_out);

    // Applies one list of server-to-client events to the local copy of the world; the host
    // applies its own loopback updates through it as a client applies the host's.
    void apply_server_events(mm_platform& platform, mm_network_api& session,
                             c_resource_manager_deferred& resource_events, c_server_to_client_event_list& events,
                             c_application_data& data);
    // The host's handling of one message of client requests: the sender is looked up, its
    // requests are checked and then relayed, applied or handed to the request handlers.
    void server_process_client_requests(mm_platform& platform, mm_network_api& session,
                                        c_network_message_client_to_server_request& message,
                                        c_application_data& data);

    // Whether the current game state is the simulation.
    bool is_simulation_current() const;

    // --- The host's request dispatch.
    // The place in `session_flags` of "every player is in bed".
    static constexpr uint32_t session_flag_all_asleep = 0;
    // Queues a save of the world under the default name for the logic to write.
    void request_save();
    // What the host admits of each client's requests, with the answers it holds back.
    // Spawn messages pass it too, before their handler.
    c_host_request_checks request_checks;
    // The answers held back because a vehicle was asked about too soon, given once due. The
    // dispatch runs it before each message; a server update may also run it once a tick.
    void server_answer_held_requests(mm_platform& platform, mm_network_api& session, c_application_data& data);
    // The session logic and world the dispatch acts on; null before load set them up.
    c_game_state_logic* dispatch_logic();

    // --- The network updates' own part: the join handshake and welcome, the transport
    // messages, the local player's requests and a client's pacing.

    // The main thread writes chat and voice; the logic tick takes them.
    mm_ticket_lock pending_chat_lock;
    mm_ticket_lock voice_packets_lock;
    uint32_t voice_state_counter = 0;
    uint32_t local_net_stats_counter = 0;

    // A line typed by the local player, or captured voice, for the next network update
    // (main thread).
    void queue_chat_line(const mm_string& text);
    void queue_voice_packet(const mm_byte_buffer& compressed, uint32_t sample_rate);
    // Host: answers join requests, welcomes peers that loaded, sets requests and spawn
    // messages aside for the dispatch and queues peers that leave.
    void process_handshakes(mm_platform& platform, c_application_data& data, mm_network_api& session);
    // Host: the whole world sent to a peer that loaded, and everybody told it joined.
    void welcome_new_peer(mm_platform& platform, c_application_data& data, mm_network_api& session,
                          c_network_peer& peer);
    // The host's messages received by the local peer (by loopback on the host).
    void process_network_messages(mm_platform& platform, mm_network_api& session);
    // Vehicle data and workbench hand-overs set aside by `process_network_messages`.
    void process_deferred_messages(mm_platform& platform, mm_network_api& session);
    // The local player's requests of this tick, appended to `queue`.
    void queue_local_requests(mm_network_api& session, c_client_to_server_request_queue& queue);

    // --- The main-thread frame: update and render, input to the UI and the game states, the
    // local player's held actions, the pause menu's commands with saving, the UI step.

    // The network debug panel, owned by `ui`; null until made.
    c_ui_network_debug* network_debug = nullptr;
    // Captured voice is read into this buffer, kept across frames.
    mm_byte_buffer voice_capture_buffer;
    // The last "save a copy" folder copy on the loading worker; waited for before the next.
    std::unique_ptr<c_save_copy_task> save_copy;
    // The game settings as the last published render frame carried them: the frame and the
    // screens read these, never the logic's own.
    game_settings shown_settings;
    // Copies the settings of the frame the logic published last, if one waits.
    void refresh_shown_settings();

    // The vehicle editor's frames, as the idle menu's are: at once for input, at every step
    // for about a second after it and while something moves by itself, else at a capped rate
    // and within one core, so that an idle editor leaves the other cores alone. Its workbench,
    // camera and animations step with the logic's ticks, not with the frames.
    menu_frame_pacing editor_pacing;
    // The window's size when the editor's last frame was drawn: a new size draws at once.
    int32_t paced_frame_size[2] = {};
    // The vehicle editor shows, with no switch away pending.
    bool editor_frames_paced() const;
    // Something of the editor changes without input: a key held (the free camera flies), a
    // pad (its sticks steer), a text caret, the chooser's pictures still to draw, the
    // timelapse's rotation.
    bool editor_moving(const mm_platform& platform) const;

    void update(mm_platform& platform, c_application_data& data) override;
    // Once per 16 ms: what moves in the vehicle editor by itself keeps its frames due.
    void update_fixed(mm_platform& platform, c_application_data& data) override;
    // The vehicle editor's frames are paced (editor_pacing); every other state draws each frame.
    bool wants_frame(mm_platform& platform, c_application_data& data) override;
    void render(mm_platform& platform, c_application_data& data) override;
    void on_char(mm_platform& platform, c_application_data& data, uint32_t code_point) override;
    void on_key(mm_platform& platform, c_application_data& data, e_key_code key, uint32_t action) override;
    void on_key_repeat(mm_platform& platform, c_application_data& data, e_key_code key) override;
    void on_mouse_move(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse, float dx,
                       float dy, int32_t wheel_steps) override;
    void on_mouse_button(mm_platform& platform, c_application_data& data, const mm_platform_cursor& mouse,
                         uint32_t button, uint32_t action) override;
    void on_gamepad_update(mm_platform& platform, c_application_data& data, const mm_platform_pad& pad) override;
    void on_gamepad_button(mm_platform& platform, c_application_data& data, const mm_platform_pad& pad,
                           uint32_t button, uint32_t action) override;
    // One code of the pause menu, its screens or the settings view; others are ignored.
    void handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t code) override;
    // Chat and debug panels, the pause menu's scale, the UI step with its commands, the
    // world-seed label, the rogue-mode prompt, volumes and settings, the buttons' enabling.
    void update_ui(mm_platform& platform, c_application_data& data);

    // Escape or the pad's pause: closes what is open on top, else opens or closes the menu.
    void on_back_pressed(c_application_data& data);
    // A bound input's game action (pause, photo mode, creative menu), else the held actions.
    void handle_key_action(c_application_data& data, uint32_t key, uint32_t action);
    void handle_mouse_button_action(c_application_data& data, uint32_t button, uint32_t action);
    void handle_gamepad_button_action(c_application_data& data, int32_t pad, uint32_t button, uint32_t action);
    // The local player's held-action bits from one key, mouse button or pad button.
    void update_held_actions_from_key(c_application_data& data, uint32_t key, uint32_t action);
    void update_held_actions_from_mouse_button(c_application_data& data, uint32_t button, uint32_t action);
    void update_held_actions_from_gamepad_button(c_application_data& data, int32_t pad, uint32_t button,
                                                 uint32_t action);
    bool photo_mode_available() const;
    bool creative_menu_available() const;
    // As creative_menu_available, for the authority when the local player is an admin or
    // authorised.
    bool creative_menu_available_to_user();

    // The pause menu's photo-mode and creative-menu buttons shown by the availability tests.
    void refresh_pause_menu_buttons();
    // The loaded save's name offered in the pause menu's save box; the autosave's own name
    // is not offered, so a save from the menu does not overwrite it unasked.
    void offer_loaded_save_name(const mm_string& loaded);
    // The pause menu's settings view shows one of its dialogs.
    bool settings_dialog_open() const;
    // The game actions of one event (kind: 0 key, 1 mouse button, 2 pad button); true when
    // the held actions follow it.
    bool handle_game_action(c_application_data& data, int kind, int32_t pad, uint32_t code, uint32_t action);
    // The stored volumes to the pause menu's sliders, the logic's sound output and the UI's
    // sound volume (master x sounds).
    void apply_stored_volumes(c_application_data& data);
    // The pause menu's screen; 0 without a menu.
    int32_t pause_screen() const;
    // Shows a screen of the pause menu; closing it ends the visit that pause_menu_save_clock
    // belongs to.
    void show_pause_screen(c_application_data& data, int32_t screen);
    // The clock of the save under a name the player made since the pause menu opened. In a
    // game open to other players the world runs on under the menu, and quitting right after
    // that save loses nothing the player would miss.
    std::optional<uint32_t> pause_menu_save_clock;
    // The simulation's map is open.
    bool map_open() const;
    // The rogue-mode run has ended, so its end screen is up.
    bool rogue_end_screen_shown() const;
    // The pointer is captured for the world's look (hidden, moving by relative motion) exactly
    // while the window has the focus and the player steers the view: no pause screen, chat,
    // waiting panel or end screen, and the game state takes world input.
    bool wants_pointer_captured(const mm_platform& platform) const;
    // Opens the chat entry, or closes it (and the pause menu's main panel) when open.
    void toggle_chat_entry(c_application_data& data);
    // The local player's input state cleared under the simulation's input lock.
    void reset_local_input();
    // Asks the application for another state with the two transition values.
    void request_application_state(c_application_data& data, uint32_t kind, float value_a, float value_b);

private:
    // Runs the GPU work of both resource-event queues, `resource_events_a`'s first; each
    // handle's requests in the order they were made.
    void execute_resource_events();
};

// One tick of the session: the authority's server update at its tick rate, or a client's
// update; then the reports to the main thread. On the logic thread under its lock, or on
// the main thread while the logic thread is stopped.
void game_logic_tick(c_application_state_game& state, mm_platform& platform, c_application_data& data,
                     mm_network_api& session);
