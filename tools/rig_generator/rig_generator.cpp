// Builds the survivor rigs (".anim") from the text tables in tools/rigs/: the skeleton, the
// lofted body, the ragdoll capsules and one keyframe file per clip. Files go out through the
// same records the game reads them with.
//
//   rig_generator <rigs folder> <rom folder>
//
// Tables name right-side parts only where both sides match: every row whose bones start
// with "right_" is repeated for "left_", mirrored across the body's middle (x negated, the
// turns about y and z reversed), so a pose reads the same on both sides.

#include "tools/rig_generator/rig_tools.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: rig_generator <rigs folder> <rom folder>\n");
        return 2;
    }
    const std::filesystem::path rigs = argv[1];
    const std::filesystem::path meshes = std::filesystem::path(argv[2]) / "meshes";
    rig_write_survivors(rigs, meshes);
    rig_write_outfits(rigs, meshes);
    rig_write_creatures(rigs, meshes);
    rig_write_birds(rigs, meshes);
    rig_write_sea_animals(rigs, meshes, std::filesystem::path(argv[2]).parent_path() / "generated" / "animal_kraken.anim");
    return 0;
}
