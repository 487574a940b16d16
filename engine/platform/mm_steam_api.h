#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// Our own online-service layer: the calls the game makes on it at start-up, every frame
// and at exit, the local user's identity, and the callbacks it delivers.
//
// The local user comes from the environment: TIDEHOLLOW_STEAM_ID (a 64-bit id in decimal)
// and TIDEHOLLOW_STEAM_NAME; without them the id is made from the user id of the process
// and the name is $USER. TIDEHOLLOW_STEAM_FAIL set to anything but "" or "0" makes the
// initialisation fail, as it does when the service is not running.

// True when the layer is ready. Calling it again while initialised does nothing.
bool steam_api_init();
bool steam_api_is_initialised();
// Delivers the callbacks queued since the last call, on the calling thread, with those of
// the gamepad keyboard (mm_steam_gamepad_text_input.h), the local user's peer-to-peer
// networking (mm_steam_networking.h) and the results of asynchronous calls
// (mm_steam_call_result.h) and the server lists' answers (mm_steam_matchmaking_servers.h;
// the friends calls are in mm_steam_friends.h). Nothing is delivered while the layer is not initialised.
void steam_api_run_callbacks();
// Drops queued callbacks, call results and the gamepad keyboard's entered text and releases
// open Workshop queries and updates and server-list requests; the layer can be initialised again afterwards.
void steam_api_shutdown();
// The game's exit call: the controller interface goes first, then the layer.
void steam_shutdown();

uint64_t steam_get_local_id();
// The game's application id on the service, a setting of the build.
uint32_t steam_get_app_id();
// At most 64 bytes.
mm_string steam_get_persona_name();

// The longest connect text that a join request carries; longer texts are cut.
constexpr uint32_t steam_connect_text_max = 256;

// Told when a friend asks to join through rich presence.
class mm_steam_rich_presence_join_callback
{
public:
    virtual ~mm_steam_rich_presence_join_callback() = default;
    virtual void on_rich_presence_join_requested(uint64_t friend_id, const char* connect_text) = 0;
};

// A registered callback must be unregistered before it goes. Registering twice adds once.
void steam_register_rich_presence_join(mm_steam_rich_presence_join_callback* callback);
void steam_unregister_rich_presence_join(mm_steam_rich_presence_join_callback* callback);
// Queues a join request for the next steam_api_run_callbacks. Any thread.
void steam_post_rich_presence_join(uint64_t friend_id, const char* connect_text);

// The hook through which the layer reports its warnings.
using mm_steam_api_warning_hook = void (*)(int32_t severity, const char* text);

// Installs the hook (null removes it).
void mm_steam_api_set_warning_message_hook(mm_steam_api_warning_hook hook);

// Hands a warning of the layer to the installed hook; without a hook it is dropped.
void mm_steam_api_warning(int32_t severity, const char* text);
