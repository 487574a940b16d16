#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/addons/c_script_component_action.h"

#include <cstdint>

class c_script_operators_base;
class mm_network_api;

// A running addon or mission script as saved: its id, the store its files come from and
// its path.
class c_playlist_script_instance
{
public:
    // script_id 4, store 4, an empty path 2.
    static constexpr uint32_t min_binary_size = 10;
    static constexpr const char* default_path = "data/missions/autosave";

    uint32_t script_id = 0;
    int32_t store = 0;
    mm_string path{default_path};
    // The addon's name; not saved.
    mm_string name;
    // The text of the addon's "script.lua"; not saved.
    mm_string script_text;

    // "script_id" (default 0), "store" (enumeration, default 0), "path" (default
    // "data/missions/autosave").
    void serialise(mm_document& document, mm_xml_node* node);
};

// A script callback the world queued for the running scripts: kind 1 onVehicleLoad and 2
// onVehicleUnload with a vehicle id, 5 onObjectLoad and 6 onObjectUnload with an object id.
struct script_callback_record
{
    static constexpr uint32_t vehicle_load = 1;
    static constexpr uint32_t vehicle_unload = 2;
    static constexpr uint32_t object_load = 5;
    static constexpr uint32_t object_unload = 6;

    uint32_t kind = 0;
    uint32_t id = 0;
};

// The world's running scripts and the next id handed to script-made UI elements.
class c_playlist_script_manager
{
public:
    mm_queue_owned<c_playlist_script_instance> scripts;
    uint32_t script_ui_id_counter = 0;
    // Served by the scripts' tick in order; not saved.
    mm_queue<script_callback_record> callbacks;

    void queue_callback(uint32_t kind, uint32_t id) { callbacks.push_back({kind, id}); }

    // The list "scripts"/"s" (the counter is saved by the world record on its own).
    void serialise(mm_document& document, mm_xml_node* node);

    // The scripts' component writes, in call order; not saved. The queue is bounded: each
    // action becomes one event per connected player.
    static constexpr uint32_t component_action_limit = 8192;
    mm_queue<c_script_component_action> component_actions;
    // Appends the action at age 0; false, keeping nothing, when the queue is full.
    bool queue_component_action(const c_script_component_action& action);
    // Once per manager tick: a new action is applied through the operators, every action
    // ages by one, and one six ticks old leaves the queue, a button press being released
    // first. Actions whose vehicle or component is gone age and leave the same way.
    void process_component_actions(mm_network_api* session, c_script_operators_base& operators);
};
