#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

// Tile logic objects: they act on other objects of their tile, named by id. Saved
// defaults are 0, false and empty texts, whatever a new object starts with.

// Moves its target between two poses.
class c_scene_object_logic_two_pos : public c_scene_object
{
public:
    c_scene_object_logic_two_pos* as_logic_two_pos() override { return this; }
    mm_string target_a;
    mm_string target_b;
    mm_string target_movable;
    mm_string target_triggered;
    uint32_t pos_index = 0;
    float pos_factor = 0.0f;
    uint32_t anim_duration = 0;
    uint32_t anim_delay = 0;
    uint32_t anim_delay_back = 0;
    bool is_on = false;
    // 0 play once, 1 oscillate.
    int32_t behavior = 0;

    // "target_a", "target_b", "target_movable", "target_triggered", "pos_index",
    // "pos_factor", "anim_duration", "anim_delay", "anim_delay_back", "is_on", "behavior".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Switches and flashes a light.
class c_scene_object_logic_light : public c_scene_object
{
public:
    c_scene_object_logic_light* as_logic_light() override { return this; }
    mm_string target;
    bool is_on = false;
    bool is_flashing = false;
    uint32_t flicker_duration = 0;
    uint32_t flash_on_duration = 0;
    uint32_t flash_off_duration = 0;

    // "target", "is_on", "is_flashing", "flicker_duration", "flash_on_duration",
    // "flash_off_duration".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Turns its target steadily.
class c_scene_object_logic_rotation : public c_scene_object
{
public:
    c_scene_object_logic_rotation* as_logic_rotation() override { return this; }
    mm_string target;
    mm_vec3 delta_rotation{};
    bool is_on = false;
    bool is_use_wind_speed = false;

    // "target", "delta_rotation", "is_on", "is_use_wind_speed".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Triggers up to eight targets together.
class c_scene_object_logic_multi_switch : public c_scene_object
{
public:
    c_scene_object_logic_multi_switch* as_logic_multi_switch() override { return this; }
    static constexpr int target_count = 8;

    mm_string target_ids[target_count];
    uint32_t trigger_on_delay = 0;
    uint32_t cooldown_time = 0;

    // "target_id_0" to "target_id_7", "trigger_on_delay", "cooldown_time".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};

// Plays a start, loop and end sound.
class c_scene_object_logic_audio : public c_scene_object
{
public:
    c_scene_object_logic_audio* as_logic_audio() override { return this; }
    mm_string start_filename;
    mm_string loop_filename;
    mm_string end_filename;
    float range_inner = 0.0f;
    float range_outer = 0.0f;
    float audio_gain = 0.0f;
    bool audio_underwater_affected = true;
    uint32_t play_duration = 0;

    // "start_filename", "loop_filename", "end_filename", "range_inner", "range_outer",
    // "audio_gain", "audio_underwater_affected", "play_duration".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
