#pragma once

#include "engine/net/records/c_character_attachments.h"

class c_scene_vehicle_component_base;

// The saved and replicated name of a vehicle block: its vehicle's id, its body's place in
// the vehicle's body list and its voxel, attached. A block without a body or vehicle gives
// the empty, unattached name.
c_vehicle_attachment vehicle_attachment_of(const c_scene_vehicle_component_base& component);
