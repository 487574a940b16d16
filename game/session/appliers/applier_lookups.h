#pragma once

#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

class c_scene_object_character;

// The live character of a record, or null (no record, parked, or not a character).
inline c_scene_object_character* applier_live_character(const dynamic_object_data* record)
{
    return record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
}
