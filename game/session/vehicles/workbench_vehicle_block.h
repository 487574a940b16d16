#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

class c_scene;
class c_scene_vehicle_group;

// A vehicle as it travels between the host and a player's vehicle editor: a binary
// "vehicle" document with its structure and its running state, compressed.

// What a workbench block carries, read with the world's definitions.
vehicle_serialise_context workbench_block_context(c_scene& world);
// The vehicle written as a workbench block (uncompressed).
mm_byte_buffer workbench_vehicle_block(c_scene& world, c_scene_vehicle_group& vehicle);
// A compressed workbench block read into the empty vehicle; false when it does not
// decompress (a stated size beyond the limit or the stream is refused before anything is
// allocated) or does not read whole.
bool workbench_read_vehicle_block(c_scene& world, const mm_byte_buffer& compressed, c_scene_vehicle_group& into);
