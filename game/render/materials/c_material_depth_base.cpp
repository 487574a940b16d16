/*
 * Chooses a depth material's program by name: "depth" stays "depth" when full, else becomes
 * "depth_cheap".
 */
#include "game/render/materials/c_material_depth_base.h"

#include "engine/foundation/text/mm_string.h"

void c_material_depth_base::create_depth_program(mm_resource_manager& manager, const char* name, bool full)
{
    mm_string file(name);
    if (!full)
        file = file.concat_c_string("_cheap");
    create_program(manager, file.c_str());
}
