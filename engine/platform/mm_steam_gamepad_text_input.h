#pragma once

#include <cstdint>

// The online-service layer's on-screen keyboard for players on a gamepad. This layer has no
// keyboard of its own: asking for one always answers that none opened. Tests play the
// player's part by posting a dismissal, which steam_api_run_callbacks delivers.

// The service's number of the dismissal callback.
constexpr int32_t steam_callback_gamepad_text_input_dismissed = 714;

enum e_steam_gamepad_text_input_mode : uint32_t
{
    steam_gamepad_text_input_mode_normal = 0,
    steam_gamepad_text_input_mode_password = 1,
};

enum e_steam_gamepad_text_input_line_mode : uint32_t
{
    steam_gamepad_text_input_line_mode_single_line = 0,
    steam_gamepad_text_input_line_mode_multiple_lines = 1,
};

// Told when the on-screen keyboard closed: `submitted` when the player confirmed a text of
// `submitted_length` bytes, which the entered-text calls below then give.
class mm_steam_gamepad_text_input_callback
{
public:
    virtual ~mm_steam_gamepad_text_input_callback() = default;
    virtual void on_gamepad_text_input_dismissed(bool submitted, uint32_t submitted_length) = 0;
};

// A registered callback must be unregistered before it goes. Registering twice adds once.
void steam_register_gamepad_text_input_dismissed(mm_steam_gamepad_text_input_callback* callback);
void steam_unregister_gamepad_text_input_dismissed(mm_steam_gamepad_text_input_callback* callback);

// Asks for the on-screen keyboard with a description, a longest text in characters and the
// text to start from. False: no keyboard opened.
bool steam_show_gamepad_text_input(e_steam_gamepad_text_input_mode mode,
                                   e_steam_gamepad_text_input_line_mode line_mode, const char* description,
                                   uint32_t max_characters, const char* existing_text);
// Bytes of the text submitted last, without a terminator; 0 before any.
uint32_t steam_get_entered_gamepad_text_length();
// Copies at most size - 1 bytes of the text submitted last, then a zero byte. False, writing
// nothing, when size is 0 or no text was submitted yet.
bool steam_get_entered_gamepad_text_input(char* out, uint32_t size);

// For tests: queues the keyboard's closing, with the text the player confirmed when
// `submitted` (null counts as ""). Any thread.
void steam_post_gamepad_text_input_dismissed(bool submitted, const char* text);

// Part of steam_api_run_callbacks: delivers the queued dismissals on the calling thread,
// outside any lock, so a callback may unregister.
void steam_gamepad_text_input_run_callbacks();
// Part of steam_api_shutdown: drops queued dismissals and the entered text.
void steam_gamepad_text_input_shutdown();
