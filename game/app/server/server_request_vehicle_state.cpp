#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/buffer_compression.h"
#include "engine/net/transport/buffer_delta.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/platform/mm_platform.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/session/motion/vehicle_motion_forget_peer.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <bit>

namespace
{
// What the damage ray hits: the world's solid things, not its triggers.
constexpr uint32_t damage_ray_group = 0xff;
constexpr uint32_t damage_ray_mask = 0x7f;
// Damage per metre of radius.
constexpr float damage_per_radius = 2000.0f;

mm_byte_buffer write_state(c_scene& world, c_scene_vehicle_group& vehicle, uint32_t flags)
{
    vehicle_serialise_context context;
    context.definition_library = &world.components;
    context.physics_scene = &world.physics;
    context.flags = flags;
    mm_document document(mm_document_binary, 1);
    vehicle.serialise_state(context, document, nullptr);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return bytes;
}

uint32_t vehicle_of(const c_scene_vehicle_component_base& part)
{
    return part.body != nullptr && part.body->group != nullptr ? part.body->group->vehicle_id : 0;
}

// The couplings and rail joints the state leaves out: each joined coupling and each bogie on
// a rail, as the host made them. A pair already joined on the peer stays as it is.
void send_vehicle_joints(server_request_context& context, c_scene_vehicle_group& vehicle)
{
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        if (body == nullptr)
            continue;
        for (c_scene_vehicle_component_base* part : body->components)
        {
            if (part == nullptr)
                continue;
            const c_scene_vehicle_component_base* partner = nullptr;
            if (const c_scene_vehicle_component_connector* connector = part->as_connector())
                partner = connector->partner;
            else if (const c_scene_vehicle_component_door_dock* dock = part->as_door_dock())
                partner = dock->partner;
            if (partner != nullptr)
                send_to_sender(context, [&](c_server_to_client_event_list& events) {
                    events.push_create_connection(vehicle_of(*part), part->voxel_position, vehicle_of(*partner),
                                                  partner->voxel_position);
                });
        }
    }
    for (c_scene_vehicle_component_base* part : vehicle.rail_bogies)
    {
        const auto* bogie = dynamic_cast<const c_scene_vehicle_component_train*>(part);
        if (bogie == nullptr || bogie->slider == nullptr)
            continue;
        const mm_vec3& direction = bogie->rail_direction;
        send_to_sender(context, [&](c_server_to_client_event_list& events) {
            events.push_set_train_connector_state(
                vehicle.vehicle_id, uint32_t(bogie->voxel_position.x), uint32_t(bogie->voxel_position.y),
                uint32_t(bogie->voxel_position.z), bogie->rail_point, std::bit_cast<uint32_t>(direction.x),
                std::bit_cast<uint32_t>(direction.y), std::bit_cast<uint32_t>(direction.z), true);
        });
    }
}

// A vehicle's state to the sender: as a delta against what it was last sent, when the host
// keeps that, and its bodies' motion always.
void send_vehicle_state(server_request_context& context, uint32_t vehicle_id)
{
    c_scene& world = context.world;
    c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (world.vehicle_spawns.find(vehicle_id) == nullptr || entry == nullptr || !entry->is_spawned())
        return;
    c_scene_vehicle_group& vehicle = *entry->group;
    if (network_sent_vehicle_state* sent = context.sender.find_sent_vehicle_state(vehicle_id))
    {
        const mm_byte_buffer state = write_state(world, vehicle, vehicle_serialise_context::flag_runtime_state);
        mm_byte_buffer delta;
        if (buffer_delta_encode(sent->state, state, delta))
        {
            sent->state.assign(state);
            // From now on the replication sends this peer the vehicle's deltas.
            sent->word = 1;
            send_to_sender(context, [&](c_server_to_client_event_list& events) {
                events.push_set_initial_vehicle_state(vehicle_id, delta);
            });
        }
    }
    mm_byte_buffer physics;
    buffer_compress(write_state(world, vehicle, vehicle_serialise_context::flag_physics_state), physics);
    send_to_sender(context, [&](c_server_to_client_event_list& events) {
        events.push_sync_vehicle_physics(vehicle_id, physics);
    });
    send_vehicle_joints(context, vehicle);
    // The motion states sent while the sender was still building its copy were dropped
    // there: the bodies and wheels forget them, so the next replication pass gives the
    // sender the whole vehicle at once instead of waiting out an interval or leaving parts
    // that have not moved since where the copy was built.
    vehicle_motion_forget_peer(vehicle, context.sender.peer_id);
}

// Damage where a ray first meets a vehicle, queued for the world's next damage pass.
void damage_ray(server_request_context& context, const c_client_to_server_request_damage_raycast& request)
{
    c_scene& world = context.world;
    // Requests are handled while the last tick's physics step may still run on its worker,
    // and bodies made since wait in the physics queue: the ray may only read the world once
    // the step is joined. The session tick then finds nothing left to join.
    context.logic.join_physics_step(&context.platform);
    mm_vec3_f64 hit;
    mm_physics_scene_object* object = nullptr;
    if (!world.physics.ray_cast_closest({request.ray_start, request.ray_end}, hit, object, damage_ray_group,
                                        damage_ray_mask) ||
        object == nullptr)
        return;
    const physics_owner_head owner = physics_owner_of(object->user_data);
    if (owner.kind != physics_owner_vehicle)
        return;
    const auto* user = static_cast<const physics_user_record*>(object->user_data);
    c_vehicle_local_container_entry* entry = world.vehicles.find_entry(user->id);
    if (entry == nullptr || !entry->is_spawned() || user->index >= entry->group->bodies.size())
        return;
    c_scene_vehicle_body* body = entry->group->bodies.get(user->index);
    if (body->physics_object == nullptr)
        return;
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(body->physics_object->get_transform(), hit);
    vehicle_contact_record contact;
    contact.vehicle_id = user->id;
    contact.body_index = user->index;
    contact.damage = std::min(request.damage / damage_per_radius, vehicle_contact_record::max_damage);
    contact.raw_value = request.damage;
    contact.position = {float(local.x), float(local.y), float(local.z)};
    world.contact_damage_records.push_back(contact);
}
} // namespace

bool server_request_vehicle_state(server_request_context& context, const c_client_to_server_request& request)
{
    switch (request.kind)
    {
    case c_client_to_server_request_get_vehicle_state::request_kind:
        send_vehicle_state(context, host_request_as<c_client_to_server_request_get_vehicle_state>(request).vehicle_id);
        return true;
    case c_client_to_server_request_damage_raycast::request_kind:
        damage_ray(context, host_request_as<c_client_to_server_request_damage_raycast>(request));
        return true;
    default:
        return false;
    }
}
