/*
 * Readies the base fixture's editor, then lets tests build on its vehicle and read it back by
 * voxel. Parts pass through the definition lookup, the factory and the vehicle's own add, so an
 * unknown name or a refusal gives a failed expectation and null. Links skip such steps and go
 * straight into the vehicle's list.
 */
#pragma once

#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/vehicle_link.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The editor entered on a 5 m area (20 voxels a side, its new one-block vehicle at the
// origin in body 1) with every component unlocked, and parts placed on the vehicle as the
// factory makes them.
class vehicle_editor_parts_test : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        // Runs first because it saves the settings that the base tear-down puts back, which undoes
        // the unlocking below.
        vehicle_editor_test::SetUp();
        game_settings_get_game_mode_settings().unlock_all_components = true;
        enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    }

    const component_definition* definition(const char* name, uint32_t mirror_flags = 0)
    {
        const component_definition* found =
            component_definition_library::find_variant(&scene().components, mm_string(name), mirror_flags);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Null (with a failure) when the vehicle refuses it.
    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel,
                                          const int32_t* rotation = nullptr, c_scene_vehicle_body* body = nullptr)
    {
        const component_definition* found = definition(name);
        if (found == nullptr)
            return nullptr;
        if (body == nullptr)
            body = vehicle().bodies.get(0);
        // The rotation overwrites the factory's whole array, so it must supply as many values, and
        // it is set before the vehicle takes the part.
        auto component = create_vehicle_component(*found, {voxel, body}, body->unique_id);
        if (rotation != nullptr)
            std::memcpy(component->rotation, rotation, sizeof(component->rotation));
        c_scene_vehicle_component_base* child = nullptr;
        const bool added = vehicle().add_component(scene().components, component.get(), nullptr, child);
        EXPECT_TRUE(added) << name;
        // Ownership is let go only on success; a refused component is deleted on return.
        return added ? component.release() : nullptr;
    }

    c_scene_vehicle_component_base* at(const mm_vec3_s32& v) { return vehicle().find_component_at_voxel(v.x, v.y, v.z); }
    // An empty string means no component was found at the voxel.
    std::string name_at(const mm_vec3_s32& v)
    {
        c_scene_vehicle_component_base* found = at(v);
        return found != nullptr ? std::string(found->definition->file_name.c_str()) : std::string();
    }

    void link(const mm_vec3_s32& from, const mm_vec3_s32& to, e_logic_node_type type)
    {
        vehicle_link made;
        made.voxel_pos_0 = from;
        made.voxel_pos_1 = to;
        made.type = type;
        vehicle().links.push_back(made);
    }
    // Counts duplicates and respects direction: a link made from A to B is not counted when asked
    // from B to A.
    uint32_t links_between(const mm_vec3_s32& from, const mm_vec3_s32& to, e_logic_node_type type)
    {
        uint32_t n = 0;
        for (const vehicle_link& l : vehicle().links)
            if (std::memcmp(&l.voxel_pos_0, &from, sizeof(from)) == 0 &&
                std::memcmp(&l.voxel_pos_1, &to, sizeof(to)) == 0 && l.type == type)
                ++n;
        return n;
    }
};
