#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

// Fans one trigger out to up to eight objects of its tile after a delay, then ignores
// triggers for a cooldown.
class c_scene_object_logic_multi_switch : public c_scene_object
{
public:
    static constexpr int target_count = 8;

    c_scene_object_logic_multi_switch* as_logic_multi_switch() override { return this; }
    mm_string target_ids[target_count];
    // Not owned; null for an empty id or one not found.
    c_scene_object* targets[target_count] = {};
    // Counters run while above 0.
    int32_t delay_counter = 0;
    uint32_t trigger_on_delay = 0;
    int32_t cooldown_counter = 0;
    uint32_t cooldown_time = 0;
    bool pending = false;

    // Starts the delay when idle; ignored (not queued) otherwise.
    void trigger() override;
    // Passed on at once when idle.
    void release() override;
    // Passed on at once, whatever the counters.
    void set_active(bool active) override;
    // True when any target is active.
    bool is_active() override;
    void update(mm_physics_scene* physics) override;
    // "target_id_0" to "target_id_7", "trigger_on_delay", "cooldown_time".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // Delay counter, cooldown counter, pending.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    void bind_targets(c_scene_object_container& tile);

private:
    // Set while this switch forwards to its targets: tile files may make switches name each
    // other, and a call that comes back round returns at once instead of recursing for ever.
    bool forwarding = false;
};

c_scene_object_logic_multi_switch* scene_object_create_logic_multi_switch(
    mm_queue_owned<c_scene_object_logic_multi_switch>& list, uint32_t numeric_id, const mm_string& id,
    const mm_mat4_f64& transform);
