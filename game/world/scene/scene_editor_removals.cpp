/*
 * Marks each listed object the store still finds for destruction, skips unknown ids, then empties
 * the list.
 */
#include "game/world/scene/scene_editor_removals.h"

#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_store.h"

void scene_editor_removals::apply(dynamic_object_store& objects)
{
    for (uint32_t id : object_ids)
        if (dynamic_object_data* record = objects.find(id))
            record->mark_destroy();
    object_ids.clear();
}
