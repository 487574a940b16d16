#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_scene_object_character;
class mm_network_api;

// What the tooltip's rules share while one label is built: its inputs, the flags they
// write and the key prompts from the player's bindings.
struct interactable_label_context
{
    c_game_state_logic& logic;
    c_event_logic_to_game_queue& queue;
    const c_scene_object_character& viewer;
    mm_network_api* network_session = nullptr;
    uint8_t& interactable;
    uint8_t& hide_text;
    // Key prompts are written only with the pinned keybind hints.
    bool hints = false;
    int32_t label_level = 0;
    // "[" + binding + "]" of the left and right interaction, the seat, the workbench and
    // the equipment use; `both` is the right key, the left key and a blank.
    mm_string key_left;
    mm_string key_right;
    mm_string key_seat;
    mm_string key_workbench;
    mm_string key_use;
    mm_string both;
};

// The localised text of the id.
mm_string label_text(uint32_t id);
void label_add(mm_string& out, const char* text);
void label_add(mm_string& out, uint32_t text_id);

// Whether the local peer may use workbenches: an admin or an authorised player.
bool label_workbench_rights(const interactable_label_context& context);

// The texts of a scene object and of a vehicle block under the cross-hair.
void interactable_label_scene_object(interactable_label_context& context, mm_string& out);
void interactable_label_block(interactable_label_context& context, mm_string& out);
