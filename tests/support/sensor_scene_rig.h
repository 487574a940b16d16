#pragma once

#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"

#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <memory>
#include <string>
#include <vector>

// Sensing blocks of the generated definitions on one real body over a calm sea, as vehicle
// `own_vehicle`, with physics objects the test places around them and a message sink whose
// peers the test adds.
class sensor_scene_test : public test_generated_definitions
{
protected:
    static constexpr uint32_t own_vehicle = 7;

    sensor_scene_test()
    {
        game_settings_get_game_mode_settings().infinite_batteries = true;
        rig.update_args.vehicle_id = own_vehicle;
        rig.update_args.message_sink = &sink;
        rig.post_args.vehicle_id = own_vehicle;
        rig.post_args.message_sink = &sink;
        rig.body.user_record.kind = physics_owner_vehicle;
        rig.body.user_record.id = own_vehicle;
    }

    // A copy of the generated definition that the test may change before placing blocks.
    component_definition& definition(const std::string& name)
    {
        definitions.push_back(load(name));
        return *definitions.back();
    }

    // A dynamic box of that mass with the owner record given (none by default).
    mm_physics_scene_object_box* box(const mm_vec3_f64& at, float mass, void* owner = nullptr,
                                     const mm_vec3& half = {1.0f, 1.0f, 1.0f})
    {
        mm_physics_scene_object_box* made = rig.scene.create_box(at, half, mass, 0, 0, false, false);
        made->user_data = owner;
        rig.scene.apply_queued_events();
        return made;
    }

    void* vehicle_owner(uint32_t id)
    {
        vehicle_owners.push_back(std::make_unique<physics_user_record>());
        vehicle_owners.back()->kind = physics_owner_vehicle;
        vehicle_owners.back()->id = id;
        return vehicle_owners.back().get();
    }

    // An owner record of another kind (a character, seated or not, or a scene object).
    void* other_owner(int32_t kind, bool seated = false)
    {
        other_owners.push_back(std::make_unique<physics_user_record>());
        other_owners.back()->kind = kind;
        other_owners.back()->reserved = seated ? 1u : 0u;
        return other_owners.back().get();
    }

    // Moves the body, unturned, so that the point of it at `from` (world) comes to `to`.
    void move_body(const mm_vec3_f64& from, const mm_vec3_f64& to)
    {
        mm_mat4_f64 m = rig.body.physics_object->transform;
        mm_vec3_f64& origin = math_mat4_f64_translation(m);
        origin = {origin.x + to.x - from.x, origin.y + to.y - from.y, origin.z + to.z - from.z};
        rig.scene.set_transform(rig.body.physics_object, m);
        rig.scene.apply_queued_events();
    }

    scoped_game_settings settings;
    std::vector<std::unique_ptr<component_definition>> definitions;
    vehicle_block_rig rig;
    c_network_message_sink sink;
    std::vector<std::unique_ptr<physics_user_record>> vehicle_owners;
    std::vector<std::unique_ptr<physics_user_record>> other_owners;
};
