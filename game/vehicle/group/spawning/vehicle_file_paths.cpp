/*
 * Builds the paths of a vehicle's files from its id: 42 gives working/vehicles/42.xml and
 * working/vehicles/42_state.xml.
 */
#include "game/vehicle/group/spawning/vehicle_file_paths.h"

#include "engine/foundation/text/mm_c_locale.h"

namespace
{

mm_string vehicle_file_path(uint32_t vehicle_id, const char* ending)
{
    // Room for the ten digits of the largest 32-bit id, 4294967295, and the terminator.
    char id[16];
    mm_c_snprintf(id, sizeof id, "%u", vehicle_id);
    mm_string path("working");
    path.append(mm_string("/vehicles/"));
    path.append(mm_string(id));
    path.append(mm_string(ending));
    return path;
}

} // namespace

mm_string vehicle_save_file_path(uint32_t vehicle_id)
{
    return vehicle_file_path(vehicle_id, ".xml");
}

mm_string vehicle_state_file_path(uint32_t vehicle_id)
{
    return vehicle_file_path(vehicle_id, "_state.xml");
}
