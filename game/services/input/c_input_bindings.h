#pragma once

#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/services/input/c_input_action.h"
#include "game/services/input/input_action_defaults.h"

#include <cstdint>

// The process's 135 input actions, action i at index i (input_action_defaults.h fixes their
// names and defaults). Changed only while no game session runs (settings load, the controls
// screen, the main menu's display-text refresh); read from any thread without a lock.
class c_input_bindings
{
public:
    c_input_action actions[input_action_count];

    // Every action at its defaults, with its display text in the current language.
    c_input_bindings();

    // The first action, in table order, whose current input is the given one, within the
    // category or any category for input_category_any; null when none is. The none values
    // are compared like any other value. The gamepad lookup never matches pad index -1 and
    // ignores axes.
    c_input_action* find_by_key(uint32_t key, uint32_t category);
    c_input_action* find_by_mouse_button(uint32_t button, uint32_t category);
    c_input_action* find_by_gamepad(int32_t pad_index, uint32_t button, uint32_t category);
    // The first action whose name has exactly these bytes; null when none has.
    const c_input_action* find_by_name(const mm_string& name) const;

    // Every binding back to its default; names, texts and flags stay.
    void reset_to_defaults();
    // Fetches every display text again, so that a language chosen since start-up shows.
    void refresh_display_texts();

    // Every field of every action taken from the other table (the controls screen edits a
    // copy and writes it back this way).
    void assign(const c_input_bindings& other);

    // One child element per action, named after it: writing appends all 135 to the node;
    // reading takes the first child of each name and leaves actions without one unchanged.
    void serialise(mm_xml_archive& archive, mm_xml_node* node);
};

// The one table, made on the first call (safe against concurrent first calls).
c_input_bindings& input_get_bindings();
