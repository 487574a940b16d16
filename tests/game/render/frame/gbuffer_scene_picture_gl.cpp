/*
 * Renders one fixed outdoor scene through the game's material classes and compares the resulting
 * colours with a stored picture. Small vector and matrix helpers supply the camera, the world
 * matrices and the particle quads, while the fixture class loads the meshes that come from the
 * data set. The test builds its geometry on the CPU, uploads it, has the manager create the
 * resources, and then binds, draws and unbinds one material at a time. Positions, colours and ages
 * all come from constants and loop counters, with no clock or random source, so each run submits
 * the same scene.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_mesh_file.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/materials/c_material_bubbles.h"
#include "game/render/materials/c_material_fire.h"
#include "game/render/materials/c_material_fish.h"
#include "game/render/materials/c_material_flare.h"
#include "game/render/materials/c_material_foliage_instanced.h"
#include "game/render/materials/c_material_rain_splash.h"
#include "game/render/materials/c_material_sky.h"
#include "game/render/materials/c_material_smoke.h"
#include "game/render/materials/c_material_smoke_disolve.h"
#include "game/render/materials/c_material_weather_particle.h"
#include "tools/mesh_builder.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/judged_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Used for the g-buffer size, the projection's aspect ratio and the readback, so these must change
// together with the stored picture.
constexpr uint32_t picture_width = 640, picture_height = 360;

struct picture_vec
{
    float x, y, z;
};

picture_vec picture_sub(picture_vec a, picture_vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float picture_dot(picture_vec a, picture_vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
picture_vec picture_cross(picture_vec a, picture_vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector must not have zero length: the division would give NaN or infinite components, and
// these would spread through the whole camera matrix.
picture_vec picture_unit(picture_vec a)
{
    const float l = std::sqrt(picture_dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// A perspective camera at `eye` looking at `target`, y up, 60 degrees high.
mm_mat4 picture_view_projection(picture_vec eye, picture_vec target)
{
    // Forward, side and up axes of the camera. The side axis comes from a cross product with world
    // up, so `eye` and `target` must differ and the view must not be straight up or down. The up
    // axis needs no normalising, as it is the product of two perpendicular unit vectors.
    const picture_vec f = picture_unit(picture_sub(target, eye));
    const picture_vec s = picture_unit(picture_cross(f, {0, 1, 0}));
    const picture_vec u = picture_cross(s, f);
    mm_mat4 view;
    // Matrices are column-major: each axis fills a row, at steps of four. The third row holds -f
    // because the camera looks along its own -z. Elements not written here, such as m[15], rely on
    // a new mm_mat4 being the identity.
    view.m[0] = s.x, view.m[4] = s.y, view.m[8] = s.z;
    view.m[1] = u.x, view.m[5] = u.y, view.m[9] = u.z;
    view.m[2] = -f.x, view.m[6] = -f.y, view.m[10] = -f.z;
    // The translation is the eye position rotated into camera axes and negated. The third term is
    // positive because its axis is already -f.
    view.m[12] = -picture_dot(s, eye);
    view.m[13] = -picture_dot(u, eye);
    view.m[14] = picture_dot(f, eye);
    // 1.0472 is 60 degrees in radians, so t is about 1.732, and the x scale below becomes 1.732 *
    // 360 / 640, about 0.974.
    const float near = 0.1f, far = 1000.0f, t = 1.0f / std::tan(0.5f * 1.0472f);
    mm_mat4 projection;
    projection.m[0] = t * picture_height / picture_width;
    projection.m[5] = t;
    // With m[11] and m[14] this gives OpenGL's depth range: a point 0.1 in front of the camera
    // lands at -1 after the divide by w, and one 1000 in front lands at +1.
    projection.m[10] = (far + near) / (near - far);
    projection.m[11] = -1.0f;
    projection.m[14] = 2.0f * far * near / (near - far);
    // Clears the identity's 1, so that w is purely the distance in front of the camera.
    projection.m[15] = 0.0f;
    return math_mat4_mul(projection, view);
}

// Scales evenly, turns about the y axis by `turn` radians, then moves to (x, y, z). A positive
// turn swings +x towards -z.
mm_mat4 picture_place(float x, float y, float z, float scale, float turn = 0.0f)
{
    mm_mat4 m;
    m.m[0] = scale * std::cos(turn);
    m.m[2] = -scale * std::sin(turn);
    m.m[5] = scale;
    m.m[8] = scale * std::sin(turn);
    m.m[10] = scale * std::cos(turn);
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// A camera-facing quad (the camera looks along -z) of half size `h` at (x, y, z), its uv
// corners (0, 0), (1, 0), (1, 1), (0, 1) from the lower left, with indices appended.
template <class V, class F>
void picture_quad(std::vector<V>& vertices, std::vector<uint16_t>& indices, float x, float y, float z, float hx,
                  float hy, F fill)
{
    // Taken before any vertex is added, so the indices point at this quad's own corners: a second
    // quad gets 4, 5, 6, 6, 7, 4. Indices are 16 bits, so one list can address at most 65536
    // vertices.
    const uint16_t base = uint16_t(vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        // Zeroed first, so members that `fill` leaves alone have a defined value.
        V v{};
        v.x = x + c[0] * hx;
        v.y = y + c[1] * hy;
        v.z = z;
        // Turns corner signs into uv: -1 becomes 0 and 1 stays 1.
        fill(v, (c[0] + 1) / 2, (c[1] + 1) / 2);
        vertices.push_back(v);
    }
    indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                   uint16_t(base + 3), base});
}

} // namespace

// The g-buffer's colour attachment after the sky, a fir, a school of herring and one batch of
// each particle kind, as a person judged it. TIDEHOLLOW_WRITE_FIXTURES=1 writes it anew.
class gbuffer_scene_picture : public gbuffer_material_fixture
{
protected:
    // The first vertex list of a mesh file of the data set, and the ranges of its sub-meshes
    // drawn from that list at the finest level.
    mm_resource_geometry* load_mesh(const char* path, std::vector<std::pair<uint32_t, uint32_t>>& ranges,
                                    float& height)
    {
        // read_file returns true on failure. The expectation only records that and carries on; the
        // check for an empty vertex list below is what ends the load, with a null result and
        // `height` untouched.
        mm_byte_buffer bytes;
        EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path), bytes)) << path;
        mm_mesh_file mesh;
        mesh.read(bytes);
        EXPECT_FALSE(mesh.vertex_lists.empty()) << path;
        if (mesh.vertex_lists.empty())
            return nullptr;
        // Start values lie beyond any expected coordinate, so the first vertex replaces both. The
        // y extent lets callers scale a mesh to a wanted size.
        float lo = 1e30f, hi = -1e30f;
        for (const auto& v : mesh.vertex_lists[0].vertices)
        {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
        height = hi - lo;
        for (const auto& s : mesh.sub_meshes)
            if (s.vertex_list == 0 && s.level_of_detail == 0)
                ranges.emplace_back(s.first_index, s.index_count);
        // The whole index list is uploaded, not just the chosen ranges, so each range's
        // first_index stays valid as it is.
        return upload(mesh.vertex_lists[0].vertices, mesh.indices);
    }
};

TEST_F(gbuffer_scene_picture, the_sky_a_tree_fish_and_particles_look_as_judged)
{
    make_gbuffer(picture_width, picture_height);
    // The view rises only 0.5 over a distance of 14, about 2 degrees, so quads lying flat in x and
    // y still face the camera almost squarely.
    const picture_vec eye{0.0f, 3.0f, 14.0f};
    const mm_mat4 vp = picture_view_projection(eye, {0.0f, 3.5f, 0.0f});
    const mm_camera camera = camera_with(vp);

    c_material_sky sky;
    c_material_foliage_instanced trees;
    c_material_fish fish;
    c_material_weather_particle weather;
    c_material_rain_splash splashes;
    c_material_smoke smoke;
    c_material_smoke_disolve smoke_particles;
    c_material_bubbles bubbles;
    c_material_fire fire;
    c_material_flare flares;
    sky.init(manager, graphics);
    trees.init(manager, graphics, false);
    fish.init(manager, graphics, false);
    weather.init(manager, graphics);
    splashes.init(manager, graphics);
    smoke.init(manager, graphics);
    smoke_particles.init(manager, graphics);
    bubbles.init(manager, graphics);
    fire.init(manager, graphics);
    flares.init(manager, graphics);

    std::vector<std::pair<uint32_t, uint32_t>> sky_ranges, tree_ranges, fish_ranges, smoke_ranges;
    float sky_height = 0, tree_height = 0, fish_height = 0, smoke_height = 0;
    mm_resource_geometry* sky_mesh = load_mesh("meshes/sky_sphere.mesh", sky_ranges, sky_height);
    mm_resource_geometry* tree_mesh = load_mesh("meshes/trees/fir_tree.mesh", tree_ranges, tree_height);
    mm_resource_geometry* fish_mesh = load_mesh("meshes/fish/animal_fish_herring.mesh", fish_ranges, fish_height);
    mm_resource_geometry* smoke_mesh = load_mesh("meshes/smoke_particle.mesh", smoke_ranges, smoke_height);
    // Stops the test here, before the null meshes are drawn or their zero heights are used as
    // divisors.
    ASSERT_TRUE(sky_mesh && tree_mesh && fish_mesh && smoke_mesh);

    // One fir, 8 m tall, left of the middle.
    mm_resource_buffer_instance* tree_record = manager.buffers.add(new mm_resource_buffer_instance(1, 64));
    const mm_mat4 tree_world = picture_place(-5.5f, 0.0f, -2.0f, 8.0f / tree_height);
    // 64 bytes is one matrix of sixteen floats, the size the record was made with.
    std::memcpy(tree_record->data, tree_world.m, 64);

    // Rain: thin streaks over the left half.
    std::vector<mm_vf_pos_normal> rain;
    std::vector<uint16_t> rain_indices;
    // Multiplying by 37 and 53 and taking the remainder scatters the streaks without a random
    // source. Neither shares a factor with its modulus, so the 40 streaks all differ in x and in
    // y. Streak 1 lands at x = -9 + 3.7 = -5.3 and y = 2 + 5.3 = 7.3.
    for (int i = 0; i < 40; ++i)
        picture_quad(rain, rain_indices, -9.0f + float((i * 37) % 90) / 10.0f, 2.0f + float((i * 53) % 60) / 10.0f,
                     1.0f + float(i % 5), 0.015f, 0.45f, [](mm_vf_pos_normal& v, float, float) { v.nz = 1.0f; });
    // Splashes: rings on the ground, each a flat quad whose corners sit in the normal's place.
    std::vector<mm_vf_pos_normal> splash;
    std::vector<uint16_t> splash_indices;
    for (int i = 0; i < 6; ++i)
    {
        // These quads lie in the x-z plane, which picture_quad can't build, so the corners and
        // indices are written out here in the same order.
        const uint16_t base = uint16_t(splash.size());
        const float cx = -4.5f + 1.6f * float(i), cz = 6.0f + float(i % 3);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            splash.push_back({cx + c[0] * 0.45f, 5.0f, cz + c[1] * 0.45f, c[0], c[1], 0.0f});
        splash_indices.insert(splash_indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2),
                                                     uint16_t(base + 2), uint16_t(base + 3), base});
    }
    // Dissolving smoke puffs rising from the fire, more dissolved higher up.
    std::vector<mm_vf_pos_clr_uv_normal> puffs;
    std::vector<uint16_t> puff_indices;
    // Each puff is higher, larger and 0.1 further from the camera than the one before. The last, i
    // = 4, sits at y = 5.4 and z = 3.6 with a half size of 1.2.
    for (int i = 0; i < 5; ++i)
        picture_quad(puffs, puff_indices, 0.3f * float(i % 2), 1.8f + 0.9f * float(i), 4.0f - 0.1f * float(i),
                     0.6f + 0.15f * float(i), 0.6f + 0.15f * float(i),
                     [i](mm_vf_pos_clr_uv_normal& v, float u, float w) {
                         v.color = 0xffb0b0b0u;
                         v.u = u, v.v = w;
                         // The normal's place carries values for the particle instead of a
                         // direction. They are the same at all four corners, so they stay constant
                         // across the quad.
                         v.nx = 0.15f * float(i), v.ny = 0.1f * float(i), v.nz = 0.3f + 0.05f * float(i);
                     });
    // Bubbles: a rising column of small spheres, positions only.
    std::vector<mm_vf_pos> bubble_points;
    std::vector<uint16_t> bubble_indices;
    for (int i = 0; i < 8; ++i)
    {
        mesh_tool::builder b;
        b.sphere(0.08 + 0.02 * (i % 3), 8, 12, false);
        // The builder numbers each sphere's vertices from zero, so its indices are shifted by the
        // count of points already in the shared list.
        const uint16_t base = uint16_t(bubble_points.size());
        for (const auto& v : b.vertices)
            bubble_points.push_back({v.x + 2.6f + 0.15f * float(i % 2), v.y + 0.6f + 0.45f * float(i), v.z + 5.0f});
        for (uint16_t k : b.indices)
            bubble_indices.push_back(uint16_t(base + k));
    }
    // Fire: three tongues of different ages.
    std::vector<mm_vf_pos_uv_normal> flames;
    std::vector<uint16_t> flame_indices;
    // Tongues are 0.9 wide but only 0.5 apart, so neighbours overlap; the 0.01 step in z keeps
    // them from sharing one depth.
    for (int i = 0; i < 3; ++i)
        picture_quad(flames, flame_indices, -0.5f + 0.5f * float(i), 0.9f, 4.2f + 0.01f * float(i), 0.45f, 0.9f,
                     [i](mm_vf_pos_uv_normal& v, float u, float w) {
                         v.u = u, v.v = w;
                         v.nx = 0.35f * float(i), v.ny = 0.2f * float(i), v.nz = 0.7f - 0.2f * float(i);
                     });
    // Flares: two glows, red and green.
    std::vector<mm_vf_pos_clr_uv_normal> glows;
    std::vector<uint16_t> glow_indices;
    for (int i = 0; i < 2; ++i)
        picture_quad(glows, glow_indices, 4.5f + 1.4f * float(i), 2.0f + 0.8f * float(i), 3.0f, 0.5f, 0.5f,
                     [i](mm_vf_pos_clr_uv_normal& v, float u, float w) {
                         // The lowest byte is red and the highest is alpha, so 0xff3020ff is the
                         // red glow and 0xff40ff50 the green one.
                         v.color = i == 0 ? 0xff3020ffu : 0xff40ff50u;
                         v.u = u, v.v = w;
                         v.ny = 0.3f, v.nz = 0.6f;
                     });
    mm_resource_geometry* rain_geometry = upload(rain, rain_indices);
    mm_resource_geometry* splash_geometry = upload(splash, splash_indices);
    mm_resource_geometry* puff_geometry = upload(puffs, puff_indices);
    mm_resource_geometry* bubble_geometry = upload(bubble_points, bubble_indices);
    mm_resource_geometry* flame_geometry = upload(flames, flame_indices);
    mm_resource_geometry* glow_geometry = upload(glows, glow_indices);

    // The weather camera sees open sky (depth 1 everywhere); the splash camera looks straight
    // down on x, z in [-10, 10] with the ground (y = 0) at depth 0.5.
    mm_resource_target* open_sky = manager.create_target(4, 4, 0, 1, "weather depth");
    mm_resource_target* ground = manager.create_target(4, 4, 0, 1, "splash depth");
    mm_texture_description noise_file;
    noise_file.file = mm_file_path(mm_file_root_rom, "graphics/noise/fractal_noise_0.txtr");
    noise_file.mag_filter = 1;
    noise_file.min_filter = 2;
    mm_resource_texture* noise = manager.get_texture(noise_file);
    // Placed after the last resource request and before the loop below, which needs both depth
    // targets to exist.
    manager.flush_and_release(files);
    manager.create_pending(files);
    for (auto [target, depth] : {std::pair{open_sky, 1.0f}, std::pair{ground, 0.5f}})
    {
        target->bind_and_clear_buffers(false, true, false);
        glClearDepth(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        // The clear depth is global OpenGL state; left at 0.5 it would carry over into later depth
        // clears.
        glClearDepth(1.0);
    }
    // Maps world x to clip x, world z to clip y and height to clip z, reversed. Ground at y = 0
    // gives clip z 0, which is depth 0.5, and the splash quads at y = 5 give -0.5, which is depth
    // 0.25. m[5] and m[10] are zeroed to remove the identity's diagonal.
    mm_mat4 down;
    down.m[0] = 0.1f;
    down.m[5] = 0.0f;
    down.m[9] = 0.1f;
    down.m[6] = -0.1f;
    down.m[10] = 0.0f;
    const mm_camera weather_camera = camera_with(vp), splash_camera = camera_with(down);

    // Must follow the loop above, which leaves `ground` as the last target bound.
    clear_gbuffer();
    sky.bind(camera, vp, vp, mm_vec3{0.22f, 0.42f, 0.78f}, mm_vec3{0.78f, 0.86f, 0.94f});
    // Centred on the eye, so the camera is in the middle of the sky. The scale must keep the mesh
    // inside the far plane at 1000, or it would be clipped.
    const mm_mat4 sky_world = picture_place(eye.x, eye.y, eye.z, 500.0f);
    for (auto [first, count] : sky_ranges)
        sky.draw(*sky_mesh, first, count, sky_world, sky_world, sky_world);
    sky.unbind();

    trees.bind(camera, vp, vp, 0.0f, 0.0f, mm_vec2{1, 0}, mm_vec2{0, 1}, 0.0f);
    for (auto [first, count] : tree_ranges)
        trees.draw(*tree_mesh, first, count, *tree_record, 0, 1, mm_vec3{}, 1.0f, 0xffffffffu, 0, 0, 0);
    trees.unbind();

    fish.bind(camera, vp, vp);
    // Herring swim along their +y with the back at +z: turned to swim to the right, back up,
    // each heading a little its own way.
    const float school_scale = 0.9f / fish_height;
    for (int i = 0; i < 14; ++i)
    {
        // Headings cycle through -0.25, 0 and 0.25 radians, about 14 degrees to either side.
        const float a = 0.25f * float(i % 3) - 0.25f;
        mm_mat4 w;
        // World directions for the mesh's x and y axes; its z axis goes to world up. At a = 0 they
        // are +z and +x, whose cross product is +y, so the matrix only rotates and scales and
        // doesn't mirror the triangles.
        const float side[3] = {std::sin(a), 0.0f, std::cos(a)}, nose[3] = {std::cos(a), 0.0f, -std::sin(a)};
        for (int k = 0; k < 3; ++k)
        {
            w.m[k] = side[k] * school_scale;
            w.m[4 + k] = nose[k] * school_scale;
            w.m[8 + k] = (k == 1 ? 1.0f : 0.0f) * school_scale;
        }
        // Four fish to a row, with i / 4 as a whole-number row and the remainders breaking up the
        // grid. Fish 13 is second in the fourth row, at x = 2.8 + 1.0 + 0.3 = 4.1 and y = 4.3 +
        // 1.65 + 0.15 = 6.1.
        w.m[12] = 2.8f + 1.0f * float(i % 4) + 0.3f * float(i % 3);
        w.m[13] = 4.3f + 0.55f * float(i / 4) + 0.15f * float(i % 2);
        w.m[14] = 0.6f * float(i % 3);
        for (auto [first, count] : fish_ranges)
            fish.draw(*fish_mesh, first, count, w, w, w, 1.0f, 1.0f, 0.7f * float(i), 0.3f, 0.0f);
    }
    fish.unbind();

    weather.bind(camera, vp, vp, weather_camera, mm_vec3{0.7f, 0.75f, 0.85f});
    // The rain was built in world coordinates, so its world matrix is the identity, as it is for
    // the other geometry generated in this test.
    weather.draw(*rain_geometry, 0, 0, *open_sky, mm_mat4{});
    weather.unbind();
    splashes.bind(camera, vp, vp, splash_camera, mm_vec3{0.85f, 0.9f, 1.0f});
    splashes.draw(*splash_geometry, 0, 0, *ground, mm_mat4{});
    splashes.unbind();

    smoke.bind(camera, vp, vp);
    const mm_mat4 puff_world = picture_place(-2.6f, 0.3f, 3.0f, 1.6f);
    for (auto [first, count] : smoke_ranges)
        smoke.draw(*smoke_mesh, first, count, puff_world, puff_world, puff_world, 0xffffffffu);
    smoke.unbind();
    smoke_particles.bind(camera, vp, vp, mm_vec3{1.0f, 0.95f, 0.85f}, noise);
    smoke_particles.draw(*puff_geometry, 0, 0, mm_mat4{}, 0xffffffffu);
    smoke_particles.unbind();
    bubbles.bind(camera, vp, vp);
    bubbles.draw(*bubble_geometry, 0, 0, mm_mat4{}, 0xffffffffu);
    bubbles.unbind();
    fire.bind(camera, vp, vp, 2.5f);
    fire.draw(*flame_geometry, 0, 0, mm_mat4{});
    fire.unbind();
    flares.bind(camera, vp, vp, 2.5f);
    flares.draw(*glow_geometry, 0, 0, mm_mat4{});
    flares.unbind();

    // The colour attachment, top row first as PNG keeps it.
    std::vector<uint8_t> pixels(size_t(picture_width) * picture_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets.gbuffer->gl_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT1);
    glReadPixels(0, 0, picture_width, picture_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The read buffer belongs to the framebuffer and would stay changed for later reads, so it is
    // set back to the first attachment.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<uint8_t> picture(pixels.size());
    // OpenGL returns the bottom row first, so the rows are copied in reverse: picture row 0 comes
    // from pixel row 359.
    for (uint32_t y = 0; y < picture_height; ++y)
        std::copy_n(pixels.data() + size_t(picture_height - 1 - y) * picture_width * 4, picture_width * 4,
                    picture.data() + size_t(y) * picture_width * 4);
    // Alpha is every fourth byte, starting at 3. Making it opaque keeps whatever the materials
    // wrote there out of the comparison.
    for (size_t p = 3; p < picture.size(); p += 4)
        picture[p] = 255;

    expect_judged_picture(picture, picture_width, picture_height, "render/gbuffer_scene_picture.png");
}
