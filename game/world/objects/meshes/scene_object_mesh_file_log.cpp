/*
 * Writes one line at the file log level, quoting the name so that an empty one still shows.
 */
#include "game/world/objects/meshes/scene_object_mesh_file_log.h"

#include "engine/foundation/system/mm_log_output.h"

#include <string>

void scene_object_log_unreadable_mesh(const mm_string& file_name)
{
    std::string line = "collision mesh could not be read: \"";
    line.append(file_name.c_str());
    line.append("\"");
    log_output_write(log_level_file, line.c_str());
}
