#include "engine/foundation/math/mm_mat4.h"
#include "game/render/materials/c_material_opaque.h"
#include "game/render/materials/c_material_opaque_anim.h"
#include "game/render/materials/c_material_opaque_clip.h"
#include "game/render/materials/c_material_opaque_damaged.h"
#include "game/render/materials/c_material_opaque_dither.h"
#include "tools/mesh_builder.h"

#include "support/gl/gbuffer_material_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Paint key colour 1 (255, 125, 0), as component meshes are modelled.
constexpr uint32_t key_color_1 = 0xff007dffu;
constexpr uint32_t red = 0xff0000ffu, green = 0xff00ff00u, blue = 0xffff0000u;
constexpr uint32_t view_size = 64;

// A cube of the definition tools from lo to hi in key colour 1.
mesh_tool::builder key_cube(mesh_tool::vec3 lo, mesh_tool::vec3 hi)
{
    mesh_tool::builder b;
    b.color = key_color_1;
    b.box(lo, hi);
    return b;
}

// The front view turned 40 degrees about y and tilted 30 degrees down, so the top, the front
// and the right faces show.
mm_mat4 oblique_view(const mm_mat4& front)
{
    const float a = 0.7f, b = 0.52f;
    mm_mat4 turn, tilt;
    turn.m[0] = std::cos(a);
    turn.m[2] = -std::sin(a);
    turn.m[8] = std::sin(a);
    turn.m[10] = std::cos(a);
    tilt.m[5] = std::cos(b);
    tilt.m[6] = std::sin(b);
    tilt.m[9] = -std::sin(b);
    tilt.m[10] = std::cos(b);
    return math_mat4_mul(front, math_mat4_mul(tilt, turn));
}

} // namespace

class opaque_materials : public gbuffer_material_fixture
{
protected:
    mm_resource_geometry* upload_cube(mesh_tool::vec3 lo, mesh_tool::vec3 hi)
    {
        mesh_tool::builder b = key_cube(lo, hi);
        return upload(b.vertices, b.indices);
    }
};

// Key colour 1 takes override colour 1 and the normals are the cube's faces; with colour
// replacement off the key colour stays.
TEST_F(opaque_materials, key_colours_take_the_override_and_normals_are_the_faces)
{
    make_gbuffer(view_size, view_size);
    mm_resource_geometry* cube = upload_cube({-1, -1, -1}, {1, 1, 1});
    c_material_opaque material;
    material.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    const mm_mat4 view = oblique_view(front_view(-2, 2, -2, 2));
    const mm_mat4 world;
    for (uint8_t disable_replace : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "disable colour replace " << int(disable_replace));
        clear_gbuffer();
        material.bind(camera_with(view), view, view);
        material.draw(*cube, 0, 0, world, world, world, 1.0f, red, green, blue, 0, 0, disable_replace, 0);
        material.unbind();

        const std::vector<rgba> colors = read_attachment(1);
        const std::vector<rgba> normals = read_attachment(0);
        const rgba expected = disable_replace != 0 ? rgba{1.0f, 125.0f / 255, 0.0f, 1.0f} : rgba{1, 0, 0, 1};
        uint32_t faces[3] = {}, odd = 0;
        for (size_t i = 0; i < colors.size(); ++i)
        {
            if (colors[i].a == 0.0f)
                continue;
            if (std::fabs(colors[i].r - expected.r) > 0.01f || std::fabs(colors[i].g - expected.g) > 0.01f ||
                std::fabs(colors[i].b - expected.b) > 0.01f)
                ++odd;
            const rgba& n = normals[i];
            EXPECT_NEAR(n.a, 1.0f, 1e-3f);
            // A face normal: one axis +-1, the others 0.
            int axis = -1;
            for (int k = 0; k < 3; ++k)
                if (std::fabs(std::fabs((&n.r)[k]) - 1.0f) < 1e-3f)
                    axis = k;
            if (axis < 0 || std::fabs(n.r) + std::fabs(n.g) + std::fabs(n.b) > 1.0f + 3e-3f)
                ++odd;
            else
                ++faces[axis];
        }
        EXPECT_EQ(odd, 0u);
        // The right (+x), top (+y) and front (+z) faces each cover a good part of the view.
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_GT(faces[k], view_size * view_size / 20) << "axis " << k;
    }
}

// The clip record (normal, distance) reaches the program as one vec4 and cuts the part of the
// cube on its back side; half the dither opacity keeps half the pixels.
TEST_F(opaque_materials, a_section_plane_cuts_and_half_opacity_keeps_half_the_pixels)
{
    make_gbuffer(view_size, view_size);
    // y from 0 to 5, filling the view from the bottom row to the top.
    mm_resource_geometry* cube = upload_cube({-2, 0, -1}, {2, 5, 1});
    const mm_mat4 view = front_view(-2, 2, 0, 5);
    const mm_mat4 world;

    c_material_opaque_clip clip;
    clip.init(manager, graphics);
    c_material_opaque_dither dither;
    dither.init(manager, graphics);
    manager.create_pending(files);

    c_clip_plane plane;
    plane.distance = -2.5;
    plane.normal[0] = 0.0f;
    plane.normal[1] = 1.0f;
    plane.normal[2] = 0.0f;
    clip.bind(camera_with(view), view, view);
    clip.draw(*cube, 0, 0, world, world, world, 1.0f, red, 0, 0, 0, plane);
    float received[4] = {};
    glGetUniformfv(clip.program->gl_program, clip.clip_plane->location, received);
    clip.unbind();
    EXPECT_EQ(received[0], 0.0f);
    EXPECT_EQ(received[1], 1.0f);
    EXPECT_EQ(received[2], 0.0f);
    EXPECT_EQ(received[3], -2.5f);
    const std::vector<rgba> cut = read_attachment(1);
    for (uint32_t y = 0; y < view_size; ++y)
    {
        const bool kept = (y + 0.5f) / view_size * 5.0f >= 2.5f;
        uint32_t row = 0;
        for (uint32_t x = 0; x < view_size; ++x)
            row += cut[y * view_size + x].a > 0.0f;
        EXPECT_EQ(row, kept ? view_size : 0u) << "row " << y;
    }

    clear_gbuffer();
    dither.bind(camera_with(view), view, view);
    dither.draw(*cube, 0, 0, world, world, world, 1.0f, red, 0, 0, 0, 0.5f);
    dither.unbind();
    EXPECT_EQ(drawn_pixels(read_attachment(1)), view_size * view_size / 2);
}

// After a wireframe draw the program keeps the overlay's black and forced colour until the
// next draw sets them; a skinned draw with no bones leaves the palette as it was.
TEST_F(opaque_materials, the_wireframe_overlay_values_stay_and_no_bones_set_no_matrix)
{
    make_gbuffer(view_size, view_size);
    mm_resource_geometry* cube = upload_cube({-1, -1, -1}, {1, 1, 1});
    const mm_mat4 view = front_view(-2, 2, -2, 2);
    const mm_mat4 world;
    c_material_opaque opaque;
    opaque.init(manager, graphics);
    c_material_opaque_anim anim;
    anim.init(manager, graphics);
    manager.create_pending(files);

    opaque.bind(camera_with(view), view, view);
    opaque.draw(*cube, 0, 0, world, world, world, 1.0f, red, green, blue, 0, 0, 0, 1);
    float color_1[4] = {};
    GLint force = -1;
    glGetUniformfv(opaque.program->gl_program, opaque.override_color_1->location, color_1);
    glGetUniformiv(opaque.program->gl_program, opaque.is_force_color->location, &force);
    opaque.unbind();
    EXPECT_EQ(color_1[0], 0.0f);
    EXPECT_EQ(color_1[1], 0.0f);
    EXPECT_EQ(color_1[2], 0.0f);
    EXPECT_EQ(color_1[3], 1.0f);
    EXPECT_EQ(force, 1);
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);

    // A palette of one bone, then a draw with none: bone 0 still holds the first.
    mm_mat4 bone = translation(3.0f, 4.0f, 5.0f);
    mm_mat4 other = translation(-7.0f, 0.0f, 0.0f);
    mesh_tool::builder b = key_cube({-1, -1, -1}, {1, 1, 1});
    std::vector<mm_vf_skinned> skinned;
    for (const mm_vf_pos_clr_normal& v : b.vertices)
        skinned.push_back({v.x, v.y, v.z, v.color, {}, v.nx, v.ny, v.nz, {0.0f, 0.0f, 1.0f, 0.0f}});
    mm_resource_geometry* rig = upload(skinned, b.indices);
    anim.bind(camera_with(view), view, view);
    anim.draw(*rig, 0, 0, world, world, world, 1.0f, 0, red, 0, &bone, &bone, 1, 1.0f, -1, 1.0f);
    anim.draw(*rig, 0, 0, world, world, world, 1.0f, 0, red, 0, &other, &other, 0, 1.0f, -1, 1.0f);
    float palette[16] = {};
    glGetUniformfv(anim.program->gl_program, anim.bone_matrices->location, palette);
    anim.unbind();
    EXPECT_EQ(palette[12], 3.0f);
    EXPECT_EQ(palette[13], 4.0f);
    EXPECT_EQ(palette[14], 5.0f);
}

// With velocity, a cube that moved between the previous and the next tick writes its motion;
// one that stood still writes none.
TEST_F(opaque_materials, motion_follows_the_previous_and_next_world_matrices)
{
    want_velocity(true);
    make_gbuffer(view_size, view_size);
    ASSERT_EQ(targets.gbuffer->colors.size(), 3u);
    mm_resource_geometry* cube = upload_cube({-1, -1, -1}, {1, 1, 1});
    const mm_mat4 view = front_view(-4, 4, -4, 4);
    c_material_opaque material;
    material.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_TRUE(material.program->usable());

    struct
    {
        float from_x, to_x;
        float motion_x;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {-0.5f, 0.5f, 1.0f / 8.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from_x << " to " << c.to_x);
        clear_gbuffer();
        material.bind(camera_with(view), view, view);
        material.draw(*cube, 0, 0, mm_mat4{}, translation(c.from_x, 0, 0), translation(c.to_x, 0, 0), 1.0f, red,
                      0, 0, 0, 0, 0, 0);
        material.unbind();
        const std::vector<rgba> colors = read_attachment(1);
        const std::vector<rgba> motion = read_attachment(2);
        uint32_t covered = 0;
        for (size_t i = 0; i < colors.size(); ++i)
        {
            if (colors[i].a == 0.0f)
                continue;
            ++covered;
            EXPECT_NEAR(motion[i].r, c.motion_x, 1e-3f);
            EXPECT_NEAR(motion[i].g, 0.0f, 1e-3f);
        }
        EXPECT_EQ(covered, view_size * view_size / 16);
    }
}

// The damaged material's noise is bound on unit 0 for its draws and gone after its unbind,
// so no later pass samples it by accident.
TEST_F(opaque_materials, the_damaged_unbind_empties_unit_0)
{
    mm_texture_description file;
    file.file = mm_file_path(mm_file_root_rom, "graphics/noise/fractal_noise_0.txtr");
    mm_resource_texture* noise = manager.get_texture(file);
    c_material_opaque_damaged damaged;
    damaged.init(manager, graphics);
    manager.create_pending(files);
    ASSERT_NE(noise->gl_name, 0u);
    const mm_mat4 view;
    damaged.bind(camera_with(view), view, view, noise);
    GLint bound = 0, unit = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), noise->gl_name);
    glActiveTexture(GL_TEXTURE3);
    damaged.unbind();
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, GL_TEXTURE0);
    EXPECT_EQ(bound, 0);
}
