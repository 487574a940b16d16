#pragma once

// The block-by-block builder of the boat writer's vehicles: definitions read from the data
// folder (TIDEHOLLOW_DATA, as the game reads them), blocks made by the vehicle's own classes.

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/vehicle_link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

class boat_builder
{
public:
    bool load(std::initializer_list<const char*> names) { return load(std::vector<const char*>(names)); }

    bool load(const std::vector<const char*>& names)
    {
        for (const char* name : names)
        {
            component_definition* loaded = library.load_definition(files, resources, mm_string(name), sounds);
            if (loaded == nullptr || loaded->type < 0)
            {
                std::fprintf(stderr, "boat_writer: no definition \"%s\"\n", name);
                return false;
            }
            library.primary_definitions.push_back(loaded);
        }
        return true;
    }

    // A block of the named definition (its mirrored variant of those bits) at the voxel, set
    // up as the editor places it.
    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel, const int32_t* rotation = nullptr,
                                          uint8_t variant = 0)
    {
        const component_definition* definition =
            component_definition_library::find_variant(&library, mm_string(name), variant);
        if (definition == nullptr)
        {
            std::fprintf(stderr, "boat_writer: no definition \"%s\"\n", name);
            failed = true;
            return nullptr;
        }
        vehicle_voxel_address address;
        address.voxel_position = voxel;
        std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(*definition, address, body->unique_id);
        if (made == nullptr)
        {
            failed = true;
            return nullptr;
        }
        if (rotation != nullptr)
            std::copy(rotation, rotation + 9, made->rotation);
        return add(std::move(made));
    }

    c_scene_vehicle_component_base* add(std::unique_ptr<c_scene_vehicle_component_base> made)
    {
        if (!body->add_component(made.get()))
        {
            std::fprintf(stderr, "boat_writer: a block overlaps at %d,%d,%d\n", made->voxel_position.x,
                         made->voxel_position.y, made->voxel_position.z);
            failed = true;
            return nullptr;
        }
        return made.release();
    }

    // The body cell of the block's node with that label: its definition's cell, turned with
    // the block.
    mm_vec3_s32 node_cell(const c_scene_vehicle_component_base& block, const char* label)
    {
        if (block.definition != nullptr)
            for (const component_logic_node_definition& node : block.definition->logic_nodes)
                if (std::strcmp(node.label.c_str(), label) == 0)
                {
                    const int32_t* r = block.rotation;
                    const mm_vec3_s32& p = node.position;
                    return {block.voxel_position.x + r[0] * p.x + r[3] * p.y + r[6] * p.z,
                            block.voxel_position.y + r[1] * p.x + r[4] * p.y + r[7] * p.z,
                            block.voxel_position.z + r[2] * p.x + r[5] * p.y + r[8] * p.z};
                }
        std::fprintf(stderr, "boat_writer: no node \"%s\"\n", label);
        failed = true;
        return block.voxel_position;
    }

    // Output end first: the wire carries its value from `from` to `to`.
    void link(const mm_vec3_s32& from, const mm_vec3_s32& to, e_logic_node_type type)
    {
        vehicle.links.push_back(vehicle_link{from, to, nullptr, nullptr, type});
    }

    // The library gives its meshes back to the resource manager as it goes: it goes first.
    mm_file_system files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    component_definition_library library;
    c_scene_vehicle_group vehicle;
    c_scene_vehicle_body* body = vehicle.add_body(1);
    bool failed = false;

};
