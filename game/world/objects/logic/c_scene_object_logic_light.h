#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

// Switches a light of its tile on and off, with a random flicker after switching on and an
// optional flashing rhythm.
class c_scene_object_logic_light : public c_scene_object
{
public:
    c_scene_object_logic_light* as_logic_light() override { return this; }
    mm_string target;
    // Not owned; found when the tile enters simulation.
    c_scene_object* target_light = nullptr;
    bool is_on = true;
    bool is_flashing = false;
    uint32_t flicker_duration = 0;
    uint32_t flash_on_duration = 30;
    uint32_t flash_off_duration = 30;
    uint32_t flash_counter = 0;
    uint32_t flicker_counter = 0;

    // Flips the switched state (a switch-on starts the flicker) and shows it at once.
    void trigger() override;
    // Acts as a trigger only when the value differs from the switched state.
    void set_active(bool active) override;
    void update(mm_physics_scene* physics) override;
    // "target", "is_on", "is_flashing", "flicker_duration", "flash_on_duration",
    // "flash_off_duration".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    void populate_properties(c_properties_element_container& container) override;
    // is_on, is_flashing, flash counter, flicker counter.
    void serialise_state(mm_physics_scene* physics, mm_stream& stream) override;

    // Finds the light and shows the switched state on it.
    void bind_targets(c_scene_object_container& tile);
    // Omni, spot or tube light; any other target is left alone.
    void set_target_on(bool on);
};

c_scene_object_logic_light* scene_object_create_logic_light(mm_queue_owned<c_scene_object_logic_light>& list,
                                                             uint32_t numeric_id, const mm_string& id,
                                                             const mm_mat4_f64& transform);
