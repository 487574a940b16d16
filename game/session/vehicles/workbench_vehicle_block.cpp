/*
 * Writes a vehicle to a binary document and reads one back, both under the same context, so that
 * both directions agree on what a block holds. The writer returns plain bytes while the reader
 * expects compressed ones, so the block has to be compressed in between.
 */
#include "game/session/vehicles/workbench_vehicle_block.h"

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/transport/buffer_compression.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

vehicle_serialise_context workbench_block_context(c_scene& world)
{
    vehicle_serialise_context context;
    // The context points at the world's own components and physics, so it must not outlive the
    // world.
    context.definition_library = &world.components;
    context.physics_scene = &world.physics;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    return context;
}

mm_byte_buffer workbench_vehicle_block(c_scene& world, c_scene_vehicle_group& vehicle)
{
    mm_document document(mm_document_binary, 1);
    vehicle.serialise(workbench_block_context(world), document, nullptr);
    mm_byte_buffer bytes;
    document.to_buffer(bytes);
    return bytes;
}

bool workbench_read_vehicle_block(c_scene& world, const mm_byte_buffer& compressed, c_scene_vehicle_group& into)
{
    mm_byte_buffer bytes;
    // Zero means success here; on a failure `into` has not been touched yet.
    if (buffer_decompress(compressed, bytes) != 0)
        return false;
    return into.read_document(workbench_block_context(world), mm_document_binary, bytes);
}
