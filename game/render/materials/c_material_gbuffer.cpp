/*
 * Works out the velocity flag from the antialiasing mode and settings flags, and stores it before
 * creating the program so that later init steps can choose their variant.
 */
#include "game/render/materials/c_material_gbuffer.h"

#include "game/services/settings/c_persistent_data_graphics.h"

bool c_material_gbuffer::velocity_wanted(const c_persistent_data_graphics& settings)
{
    return mm_material::velocity_wanted(settings.antialiasing_mode, settings.flags);
}

void c_material_gbuffer::create_gbuffer_program(mm_resource_manager& manager, const char* name,
                                                const c_persistent_data_graphics& settings)
{
    velocity = velocity_wanted(settings);
    create_program(manager, name);
}
