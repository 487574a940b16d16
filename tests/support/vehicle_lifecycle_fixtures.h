#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/world_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

// A component of the library's named definition at the voxel of the body, ports listed;
// `variant` picks the definition's mirrored variant (0 none), `rotation` (nine values, row by
// row) turns it.
inline c_scene_vehicle_component_base* test_place_block(component_definition_library& library,
                                                           c_scene_vehicle_body& body, const char* name,
                                                           const mm_vec3_s32& voxel, uint8_t variant = 0,
                                                           const int32_t* rotation = nullptr)
{
    const component_definition* found =
        component_definition_library::find_variant(&library, mm_string(name), variant);
    EXPECT_NE(found, nullptr) << name;
    if (found == nullptr)
        return nullptr;
    auto component = c_scene_vehicle_body::construct_component(found->type);
    component->set_definition(found);
    if (rotation != nullptr)
        std::copy(rotation, rotation + 9, component->rotation);
    component->voxel_position = voxel;
    component->body_id = body.unique_id;
    component->bind_logic_nodes();
    if (c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic())
        dynamic->register_slots();
    component->resize_surface_colors();
    EXPECT_TRUE(body.add_component(component.get()));
    return component.release();
}

// The vehicle file text of the group (structure and settings), its blocks named from the library.
inline mm_string test_vehicle_file_text(component_definition_library& library, c_scene_vehicle_group& group)
{
    vehicle_serialise_context context;
    context.definition_library = &library;
    return group.write_xml(context);
}

// Vehicles built from the generated definitions and written as the vehicle file holds
// them, for tests that load, spawn and edit whole vehicles.
class vehicle_lifecycle_test : public test_generated_definitions
{
protected:
    void load_definitions(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            library.primary_definitions.push_back(
                library.load_definition(file_system, resources, mm_string(name), sounds));
    }

    component_definition* definition(const char* name)
    {
        return const_cast<component_definition*>(
            component_definition_library::find_variant(&library, mm_string(name), 0));
    }

    // A component of the named definition at the voxel of the body, ports listed.
    c_scene_vehicle_component_base* place(c_scene_vehicle_body& body, const char* name, const mm_vec3_s32& voxel)
    {
        return test_place_block(library, body, name, voxel);
    }

    // The spawned block at the voxel of the vehicle's first body, as its class.
    template <class component_t>
    static component_t* block_at(c_scene_vehicle_group& vehicle, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_body& body = *vehicle.bodies.get(0);
        for (c_scene_vehicle_component_base* component : body.components)
            if (component->voxel_position.x == voxel.x && component->voxel_position.y == voxel.y &&
                component->voxel_position.z == voxel.z)
                return dynamic_cast<component_t*>(component);
        return nullptr;
    }

    // The vehicle file text of the group (structure and settings).
    mm_byte_buffer file_bytes(c_scene_vehicle_group& group)
    {
        return bytes_of_text(std::string(test_vehicle_file_text(library, group).c_str()));
    }

    static mm_byte_buffer bytes_of_text(const std::string& text)
    {
        mm_byte_buffer bytes;
        bytes.resize(uint32_t(text.size()));
        if (!text.empty())
            std::memcpy(bytes.data, text.data(), text.size());
        return bytes;
    }

    component_definition_library library;

    // The source's file loaded into `vehicle` as the load worker does and put into the
    // world of `scene`, its couplers into `couplers` and its blocks' sounds into `pool`
    // when given.
    void load_and_add(c_scene_vehicle_group& source, c_scene_vehicle_group& vehicle, mm_physics_scene& scene,
                      vehicle_coupling_lists* couplers, c_audio_positional_manager* pool = nullptr)
    {
        vehicle_load_args load;
        load.scene = &scene;
        load.library = &library;
        mm_queue_owned<vehicle_body_build> builds;
        vehicle.load_from_buffer(load, file_bytes(source), builds);
        EXPECT_FALSE(vehicle.load_failed);
        vehicle_add_to_world_args add;
        add.resources = &resources;
        add.scene = &scene;
        add.couplers = couplers;
        add.builds = &builds;
        add.positional_audio = pool;
        vehicle.add_to_world(add);
        scene.apply_queued_events();
    }

    void remove_from_world(c_scene_vehicle_group& vehicle, mm_physics_scene& scene, vehicle_coupling_lists* couplers)
    {
        vehicle_remove_from_world_args args;
        args.resources = &resources;
        args.scene = &scene;
        args.couplers = couplers;
        vehicle.remove_from_world(args);
        scene.apply_queued_events();
    }
};
