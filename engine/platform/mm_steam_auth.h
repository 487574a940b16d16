#pragma once

#include <cstdint>

// The online-service layer's account ids and session tickets: a ticket proves the local
// user's identity to one remote party, and its issue is confirmed by callback 163 on the
// thread that runs the callbacks (steam_api_run_callbacks).

// No account: account 0 with invalid universe and account type.
constexpr uint64_t steam_id_invalid = 0;

constexpr int32_t steam_auth_session_ticket_callback_id = 163;

using steam_auth_ticket_t = uint32_t;
constexpr steam_auth_ticket_t steam_auth_ticket_invalid = 0;

// Told when a ticket has been issued.
class mm_steam_auth_ticket_callback
{
public:
    virtual ~mm_steam_auth_ticket_callback() = default;
    virtual void on_callback_auth_session_ticket(steam_auth_ticket_t ticket, bool ok) = 0;
};

// A registered callback must be unregistered before it goes. Any thread.
void steam_register_auth_ticket_callback(mm_steam_auth_ticket_callback* callback);
void steam_unregister_auth_ticket_callback(mm_steam_auth_ticket_callback* callback);

// Writes a ticket for the remote party `identity` into `buffer` (at most `capacity` bytes;
// `length` gets the bytes written) and queues its callback. Gives steam_auth_ticket_invalid
// and length 0 when the layer is not initialised or the buffer is too small.
steam_auth_ticket_t steam_get_auth_session_ticket(uint64_t identity, uint8_t* buffer, uint32_t capacity,
                                                  uint32_t* length);

// Delivers the queued ticket callbacks; part of steam_api_run_callbacks.
void steam_auth_run_callbacks();
// Drops the callbacks not yet delivered; part of steam_api_shutdown.
void steam_auth_clear_pending();
// True on the thread that ran the callbacks last: a wait for a callback there can never end.
bool steam_is_callback_thread();
// Marks the calling thread as the one that runs the callbacks; steam_api_run_callbacks does.
void steam_mark_callback_thread();

// The answer to a check of a remote party's ticket, callback 143: whose ticket it was, the
// service's response (0: valid) and the account that owns the game for it.
constexpr int32_t steam_validate_auth_ticket_response_callback_id = 143;

class mm_steam_validate_auth_ticket_callback
{
public:
    virtual ~mm_steam_validate_auth_ticket_callback() = default;
    virtual void on_callback_validate_auth_ticket_response(uint64_t steam_id, int32_t response,
                                                           uint64_t owner_steam_id) = 0;
};

// A registered callback must be unregistered before it goes. Any thread.
void steam_register_validate_auth_ticket_callback(mm_steam_validate_auth_ticket_callback* callback);
void steam_unregister_validate_auth_ticket_callback(mm_steam_validate_auth_ticket_callback* callback);
// Queues a validation response for the next steam_api_run_callbacks, as the service would
// send one; the stand-in's tests post them. Any thread.
void steam_post_validate_auth_ticket_response(uint64_t steam_id, int32_t response, uint64_t owner_steam_id);
