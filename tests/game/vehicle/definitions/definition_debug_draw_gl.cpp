#include "engine/audio/c_audio_sound_bank.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/definitions/component_definition.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{

using rgb = std::array<int, 3>;

// The editor's view of the generated steam piston: a physics voxel with pipes through its
// sides, an always-clickable voxel and a plain one stacked above it, and on its front and
// back faces the torque and fluid transmission surfaces.
class definition_debug_draw : public testing::Test, protected debug_view
{
protected:
    // Looking along +z at the middle of the column, from in front of its fluid face.
    definition_debug_draw() : debug_view({0.0, 0.25, -1.5}) {}

    void SetUp() override
    {
        ASSERT_TRUE(opened);
        piston.load_file(files, mm_string("data/definitions/steam_piston.xml"), resources, 0, sounds);
        // Its column of three and, grown behind it, the three cells its further fluid nodes take.
        ASSERT_EQ(piston.voxels.size(), 6u);
    }

    // How many pixels of the frame have each colour.
    static std::map<rgb, int> colours() { return colour_counts(); }

    mm_file_system files;
    c_resource_manager_deferred resources;
    c_audio_sound_bank sounds;
    component_definition piston;
};

const rgb physics_wire{127, 127, 64};
const rgb clickable_wire{64, 127, 127};
const rgb plain_wire{127, 64, 127};
const rgb pipe{0, 255, 255};
const rgb torque_marker{127, 64, 64};
const rgb fluid_marker{127, 64, 255};
const rgb plain_marker{64, 64, 127};

TEST_F(definition_debug_draw, voxels_pipes_and_then_surface_markers)
{
    piston.draw_voxels_debug(platform, camera, mm_mat4_f64{}, true);
    std::map<rgb, int> seen = colours();
    for (const rgb& c : {physics_wire, clickable_wire, plain_wire, pipe, torque_marker, fluid_marker, plain_marker})
        EXPECT_GT(seen[c], 0) << c[0] << " " << c[1] << " " << c[2];
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(definition_debug_draw, with_the_voxels_switched_off_only_the_markers_remain)
{
    piston.draw_voxels_debug(platform, camera, mm_mat4_f64{}, false);
    std::map<rgb, int> seen = colours();
    for (const rgb& c : {physics_wire, clickable_wire, plain_wire, pipe})
        EXPECT_EQ(seen[c], 0) << c[0] << " " << c[1] << " " << c[2];
    for (const rgb& c : {torque_marker, fluid_marker, plain_marker})
        EXPECT_GT(seen[c], 0) << c[0] << " " << c[1] << " " << c[2];
}

} // namespace
