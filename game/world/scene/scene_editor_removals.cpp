#include "game/world/scene/scene_editor_removals.h"

#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_store.h"

void scene_editor_removals::apply(dynamic_object_store& objects)
{
    for (uint32_t key : record_keys)
    {
        scene_command_record command;
        command.kind = scene_command_record::kind_remove;
        command.id = key;
        commands.push_back(command);
    }
    for (uint32_t id : object_ids)
        if (dynamic_object_data* record = objects.find(id))
            record->mark_destroy();
    record_keys.clear();
    object_ids.clear();
    table_indices.clear();
}
