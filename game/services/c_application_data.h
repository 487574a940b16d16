#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/http/mm_http_manager.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/ui/application/mm_application_data.h"
#include "game/services/env_mod_addon_choice.h"
#include "game/services/c_custom_game.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/services/settings/c_persistent_data_graphics.h"
#include "game/services/c_system_info.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// What the command line asked for at start-up; the menus consume it.
struct c_start_options
{
    bool resume = false;    // "-resume" or "-continue"
    bool new_game = false;  // "-new_game"
    bool connect = false;   // "+connect" with a host id (also a friend's join request)
    bool benchmark = false; // "-benchmark"
};

// An addon chosen on the new-game screen; a new career runs the chosen addons.
struct c_new_game_playlist
{
    mm_string name;
};

// The kinds of application state that can be requested; 0 is no request.
enum e_application_state_kind : uint32_t
{
    application_state_none = 0,
    application_state_menu = 1,
    application_state_game = 2,
    application_state_component_editor = 3,
    application_state_tile_editor = 4,
    // No state: the program leaves.
    application_state_quit = 5,
};

// The one object that every application state receives with each call: the settings, the
// start-up options, the state request, the loading-screen hints, the UI fonts, the
// description of the machine and the network layer.
class c_application_data : public mm_application_data, public mm_steam_rich_presence_join_callback
{
public:
    uint32_t requested_state_kind = application_state_none;
    c_persistent_data persistent;
    c_persistent_data_graphics graphics;
    c_start_options start_options;
    // The game the next session starts.
    c_custom_game custom_game;
    // The addons chosen for a new game, in the order they were chosen.
    mm_queue<c_new_game_playlist> new_game_playlists;

    // What the player chose for the addons' property controls, one entry per configured
    // addon; the scripts take the values as they ask for them.
    mm_queue<env_mod_addon_choice> addon_property_values;

    mm_network_api network;
    // The application-wide HTTP requests; the running states update it each frame.
    mm_http_manager http_manager;
    // The kind of the state being entered, 1 to 5, for the loading screen.
    uint32_t loading_screen_kind = 0;
    // Tells the loading screen to start its display again; the loading screen clears it.
    bool loading_screen_reset = true;
    // Holds the fonts' textures; null until the loading screen sets it.
    mm_resource_manager* font_resource_manager = nullptr;
    // Taken while the fonts' textures are queued in or released from that manager: the
    // main thread services it while a state loads on the worker. Null: no other thread.
    std::mutex* font_resource_lock = nullptr;
    mm_shared_data<mm_font> main_font;
    mm_resource_texture* main_font_texture = nullptr;
    mm_shared_data<mm_font> fixed_width_font;
    mm_resource_texture* fixed_width_font_texture = nullptr;
    c_system_info system_info;

    // Registers for friends' join requests.
    c_application_data();
    ~c_application_data() override;

    // Fills the system information; the GL strings only while a GL context is current.
    void build_system_info_text();

    // The start-up options from the command line: pieces separated by blanks, compared
    // exactly. "+connect" takes the next piece as the host's id in decimal.
    void parse_command_line(const char* text);

    // Asks for a switch to a state at the end of this frame.
    void request_state(uint32_t kind);

    // A friend's join request: a text "+connect " followed by a host id connects there.
    void on_rich_presence_join_requested(uint64_t friend_id, const char* connect_text) override;

    // Builds the text font from the current character set (again on every call, so a new
    // language shows) and, once, the fixed-width font, with their textures queued in
    // font_resource_manager. Does nothing while there is no font resource manager.
    void build_fonts(mm_platform& platform);
    // The running game's own flags: set at its load and read by its frame and screens.
    bool in_game = false;
    // The game settings' `infinite_money` as the game started.
    bool infinite_money = false;
    bool in_vehicle_editor = false;
    // Whether the session is open to other players, as the game started.
    bool session_open = false;
    bool quit_requested = false;
    // Set by a client's logic tick when its connection ended; the main thread then returns
    // to the menu.
    std::atomic<bool> leave_game{false};
    uint32_t frame_counter = 0;
    // The two values of the screen transition between states.
    float transition_value_a = 0.0f;
    float transition_value_b = 0.0f;
    bool show_joining_view = false;

    // Text input: set while a text field takes the keyboard, so bound keys stay out of it.
    bool text_input_active = false;
};

// The id of a "+connect" argument: the leading decimal digits; none, or a number that does
// not fit in 64 bits, gives 0.
uint64_t application_parse_connect_id(const char* text);

// The support sign-in page, with the player's issue id, name and id and the machine's
// description as query values (percent-encoded).
mm_string build_support_link(const c_application_data& data);
// The same page, opened on the feature-request form.
mm_string build_feature_request_link(const c_application_data& data);
// Opens a link in the desktop's browser, with no shell between, and returns at once
// without waiting for the opener to end; false when the opener cannot be started.
bool support_link_open(const mm_string& link);
