#pragma once

#include "engine/foundation/mm_vec.h"
#include "game/world/c_scene_object.h"

#include <cstdint>

// A box the player can use; it triggers its target or sells what it guards.
class c_scene_object_interactable : public c_scene_object
{
public:
    c_scene_object_interactable* as_interactable() override { return this; }
    mm_vec3 size{};
    mm_string target_object_id;
    // Saved against an empty default, so a new interactable's "use" is written.
    mm_string label{"use"};
    uint32_t use_case = 0;
    uint32_t interact_type = 0;
    bool is_purchased = false;
    bool is_ignore_purchased = false;

    // "size", "target_object_id", "label", "use_case", "interact_type", "is_purchased",
    // "is_ignore_purchased".
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
};
