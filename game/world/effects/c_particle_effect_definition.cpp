#include "game/world/effects/c_particle_effect_definition.h"

void c_particle_effect_definition::load(mm_file_system& files)
{
    (void)files;
}

void c_particle_effect_definition::serialise(mm_xml_archive& archive)
{
    (void)archive;
}
