#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// What the UI needs of the game's shared services (the localised texts and the input
// bindings), which live in a layer above the engine. The game registers its implementation
// once at start-up, before any state runs; UI code reaches the services only through
// ui_services(). The texts and bindings change only while no game session runs, so the
// calls may come from any thread.
class mm_ui_services
{
public:
    virtual ~mm_ui_services() = default;

    // The localised text of a text id; empty for an id without one.
    virtual mm_string get_text(uint32_t id) const = 0;
    // The current binding text of the action with exactly this name. False, with `text`
    // left as it is, when no action has the name.
    virtual bool get_action_binding_text(const mm_string& action_name, mm_string& text) const = 0;
    // Whether button `button` of pad `pad_index` is the gamepad binding of the named action
    // (false for a name no action has).
    virtual bool is_action_pad_button(const mm_string& action_name, int32_t pad_index, uint32_t button) const = 0;
};

// Makes `services` the process's implementation (not owned; null unregisters).
void ui_services_register(mm_ui_services* services);
// The registered implementation, or one that answers the empty text and false.
const mm_ui_services& ui_services();
