#pragma once

// Tile logic objects: they act on other objects of their tile, named by id. Saved
// defaults are 0, false and empty texts, whatever a new object starts with.
#include "game/world/objects/logic/c_scene_object_logic_audio.h"
#include "game/world/objects/logic/c_scene_object_logic_light.h"
#include "game/world/objects/logic/c_scene_object_logic_multi_switch.h"
#include "game/world/objects/logic/c_scene_object_logic_rotation.h"
#include "game/world/objects/logic/c_scene_object_logic_two_pos.h"
