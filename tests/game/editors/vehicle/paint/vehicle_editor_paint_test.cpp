/*
 * Drives the editor's paint step with hand-made pick rays and checks the component colours, sign
 * pixels and history snapshots that result. The fixture starts from a cleared vehicle with one
 * body in paint mode; a test places components by voxel, then calls a stroke helper, which sets up
 * tool, colour and camera and runs one paint step. Editor state carries over between strokes
 * within a test, so later expectations build on earlier ones. The zone and sign pixel lookups are
 * tested as plain functions without an editor, and the composite quadrant lookup and the colour
 * sliders are called directly instead of through a stroke.
 */
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "game/editors/vehicle/paint/paint_composite_quadrant.h"
#include "game/editors/vehicle/paint/paint_zones.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/definitions/surfaces/component_surface_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Doubles as the unpainted colour: the tests expect slots nobody has painted on a newly placed
// component to read white.
constexpr mm_color8 paint_white{255, 255, 255, 255};
constexpr mm_color8 paint_red{255, 0, 0, 255};
constexpr mm_color8 paint_blue{0, 0, 255, 255};
constexpr mm_color8 paint_green{0, 255, 0, 255};
// Tool numbers as cast writes them into the paint_mode preference, so they have to agree with what
// the stroke step reads there.
constexpr uint32_t brush = 0;
constexpr uint32_t replace = 1;
constexpr uint32_t fill = 2;
constexpr uint32_t add = 3;
// Face numbers as they appear in a surface definition's orientation; surface_on compares against
// them directly.
constexpr int32_t face_top = 2;
constexpr int32_t face_minus_x = 1;

bool same(mm_color8 a, mm_color8 b)
{
    return paint_colors_equal(a, b);
}

// Strokes driven by setting the pick ray by hand: straight down onto body point (x, z) in
// metres, the camera above looking down.
class vehicle_editor_paint : public vehicle_editor_test
{
protected:
    // The base set-up has to run first, since vehicle() and editor are used right after it.
    // Clearing the vehicle before adding the body leaves a test with only the components it places
    // itself, which matters for replace because it reaches the whole vehicle.
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        vehicle().clear(deferred);
        body = vehicle().add_body(1);
        editor->mode = mode_paint;
    }

    // Voxels are 0.25 m apart and strokes are given in metres, so a block placed at voxel x = 3 is
    // hit by a stroke at x = 0.75, and one at z = 4 by a stroke at z = 1.0.
    c_scene_vehicle_component_base* place(const char* name, const mm_vec3_s32& voxel)
    {
        return test_place_block(scene().components, *body, name, voxel);
    }

    void stroke(uint32_t tool, mm_color8 color, double x, double z)
    {
        cast(tool, color, {x, 3.0, z}, {0.0f, -1.0f, 0.0f});
    }
    // Along -x at height y, from beside the vehicle.
    void stroke_from_side(uint32_t tool, mm_color8 color, double y, double z)
    {
        cast(tool, color, {3.0, y, z}, {-1.0f, 0.0f, 0.0f});
    }
    // Runs one frame of a stroke. Calling it again acts as a further frame, because it clears
    // neither the history lists nor any colour; the snapshot counts checked in the tests are
    // therefore totals since the test began.
    void cast(uint32_t tool, mm_color8 color, const mm_vec3_f64& origin, const mm_vec3& direction)
    {
        data.persistent.editor_preferences.paint_mode = tool;
        editor->paint_color = color;
        // The step expects a stroke in progress. Setting the flag on each call also lets a test
        // see whether the step ended the stroke: fill and replace reset it to 0, while brush and
        // add leave it at 1.
        editor->is_painting = 1;
        // Starting from a fresh matrix drops the previous cast's position. Elements 12 to 14 hold
        // the translation: for a downward stroke from y = 3 the camera lands at y = 3 - 2 * (-1) =
        // 5, and for a side stroke from x = 3 at x = 5.
        editor->camera.transform = mm_mat4_f64{};
        // The camera a little behind the ray's start, looking along it.
        editor->camera.transform.m[12] = origin.x - 2.0 * double(direction.x);
        editor->camera.transform.m[13] = origin.y - 2.0 * double(direction.y);
        editor->camera.transform.m[14] = origin.z - 2.0 * double(direction.z);
        editor->camera.forward = direction;
        mm_ray ray;
        ray.origin = origin;
        ray.direction = direction;
        editor->vehicle_editor_paint_stroke_step(ray, 10.0f);
    }

    // The index of the component's surface on that face of its first cell.
    static uint32_t surface_on(const c_scene_vehicle_component_base& component, int32_t face)
    {
        // The position in this list is also the index into surface_colors, which is why callers
        // can pass the result straight to get and set. A null list skips the loop and ends in the
        // failure below.
        const auto* surfaces = component_surface_list(component);
        for (uint32_t i = 0; surfaces != nullptr && i < surfaces->size(); ++i)
        {
            const component_surface_definition& s = *surfaces->get(i);
            if (s.orientation == face && s.position.x == 0 && s.position.y == 0 && s.position.z == 0)
                return i;
        }
        // Marks the test as failed but lets it run on, so the 0 returned here is only a
        // placeholder index.
        ADD_FAILURE() << "no surface on face " << face;
        return 0;
    }
    static mm_color8 top(const c_scene_vehicle_component_base& component)
    {
        return component.surface_colors.get(surface_on(component, face_top));
    }

    c_scene_vehicle_body* body = nullptr;
};

TEST(paint_zones, texel_zones_and_sign_pixels)
{
    struct zone_case
    {
        mm_color8 texel;
        uint32_t zone;
    };
    // A texel matches when red, green and blue are each within 2 of the zone's reference, (155,
    // 125, 0) for zone 1 and (55, 125, 0) for zone 2. So (157, 123, 2) is still zone 1, while red
    // 158 or blue 3 gives 0, meaning no zone. Alpha plays no part, as the entries with 0 and 9
    // show.
    const zone_case zones[] = {
        {{155, 125, 0, 255}, 1}, {{157, 123, 2, 0}, 1}, {{158, 125, 0, 255}, 0}, {{155, 125, 3, 255}, 0},
        {{55, 125, 0, 255}, 2},  {{53, 127, 1, 9}, 2},  {{255, 125, 0, 255}, 0}, {{255, 255, 255, 255}, 0},
        {{155, 128, 0, 255}, 0}, {{55, 122, 0, 255}, 0},
    };
    for (const zone_case& c : zones)
        EXPECT_EQ(paint_zone_of_texel(c.texel), c.zone) << int(c.texel.r) << " " << int(c.texel.g) << " "
                                                        << int(c.texel.b);

    struct pixel_case
    {
        float x;
        float z;
        uint8_t mirror_flags;
        uint32_t pixel;
    };
    // The canvas is 9 by 9 pixels over 0.25 m, centred on the origin, with pixel = column from x +
    // 9 * row from z. For 0.05 the column is floor((0.05 + 0.125) / 0.25 * 9) = 6. Points outside
    // clamp to the edge, so (0.3, -0.3) gives column 8, row 0. Mirror flag 1 flips x, flag 4 flips
    // z, and flag 2 changes nothing here.
    const pixel_case pixels[] = {
        {-0.125f, -0.125f, 0, 0}, {0.124f, 0.124f, 0, 80}, {0.0f, 0.0f, 0, 40},     {0.124f, -0.125f, 0, 8},
        {-0.125f, 0.124f, 0, 72}, {0.3f, -0.3f, 0, 8},     {-0.124f, 0.05f, 1, 8 + 9 * 6},
        {0.05f, -0.124f, 4, 6 + 9 * 8}, {0.05f, 0.05f, 2, 6 + 9 * 6},
    };
    for (const pixel_case& c : pixels)
        EXPECT_EQ(paint_sign_pixel(c.x, c.z, c.mirror_flags), c.pixel) << c.x << " " << c.z << " " << int(c.mirror_flags);
}

TEST_F(vehicle_editor_paint, fill_spreads_over_one_plane_up_to_another_colour)
{
    // Five blocks in a row along x; the middle one's top is blue.
    c_scene_vehicle_component_base* row[5];
    for (int32_t x = 0; x < 5; ++x)
        row[x] = place("01_block", {x, 0, 0});
    // The blue top splits the row: blocks 3 and 4 have the same white as the start but can only be
    // reached through block 2, so the fill must not get to them.
    row[2]->surface_colors.set(surface_on(*row[2], face_top), paint_blue);

    stroke(fill, paint_red, 0.0, 0.0);

    const mm_color8 expected[5] = {paint_red, paint_red, paint_blue, paint_white, paint_white};
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_TRUE(same(top(*row[x]), expected[x])) << x;
    // No corner turned: the end face and every other face keep their colour.
    EXPECT_TRUE(same(row[0]->surface_colors.get(surface_on(*row[0], face_minus_x)), paint_white));
    for (uint32_t i = 0; i < row[0]->surface_colors.size(); ++i)
    {
        if (i != surface_on(*row[0], face_top))
        {
            EXPECT_TRUE(same(row[0]->surface_colors.get(i), paint_white)) << i;
        }
    }
    EXPECT_EQ(editor->is_painting, 0);
    // One snapshot before and one after per recoloured block.
    EXPECT_EQ(editor->history_before.size(), 2u);
    EXPECT_EQ(editor->history_after.size(), 2u);
    // The block under the ray is recorded first, ahead of the neighbour the fill spread to.
    EXPECT_EQ(editor->history_before.get(0)->address.voxel_position.x, 0);

    // The fill of a colour the surface already has changes nothing and still ends the stroke.
    stroke(fill, paint_red, 0.25, 0.0);
    EXPECT_EQ(editor->is_painting, 0);
    EXPECT_EQ(editor->history_before.size(), 2u);

    // A row along z away from the origin fills whole, from either end.
    c_scene_vehicle_component_base* column[3];
    for (int32_t z = 0; z < 3; ++z)
        column[z] = place("01_block", {-4, 0, 4 + z});
    // z = 1.5 is voxel 6, the far end of the column; the second fill starts at z = 1.0, voxel 4,
    // the near end. Together they show that the spread runs in both directions along z.
    stroke(fill, paint_green, -1.0, 1.5);
    for (int32_t z = 0; z < 3; ++z)
        EXPECT_TRUE(same(top(*column[z]), paint_green)) << z;
    stroke(fill, paint_blue, -1.0, 1.0);
    for (int32_t z = 0; z < 3; ++z)
        EXPECT_TRUE(same(top(*column[z]), paint_blue)) << z;
}

TEST_F(vehicle_editor_paint, replace_recolours_every_slot_of_the_colour_but_no_canvas)
{
    c_scene_vehicle_component_base* pointed = place("01_block", {0, 0, 0});
    c_scene_vehicle_component_base* other = place("01_block", {4, 0, 0});
    c_scene_vehicle_component_base* untouched = place("01_block", {-4, 0, 0});
    auto* sign = static_cast<c_scene_vehicle_component_sign*>(place("sign", {0, 0, 4}));
    ASSERT_NE(sign->as_sign(), nullptr);
    // This top face is what the ray hits, so its blue becomes the colour to be replaced. The blue
    // slots set below sit on components the ray never touches.
    pointed->surface_colors.set(surface_on(*pointed, face_top), paint_blue);
    other->color_base = paint_blue;
    other->color_base_2 = paint_blue;
    other->color_base_3 = paint_blue;
    other->color_additive = paint_blue;
    other->surface_colors.set(3, paint_blue);
    other->surface_colors.set(5, paint_blue);
    other->color_base_3 = paint_blue;
    sign->colors[10] = paint_blue;
    sign->color_base = paint_blue;

    stroke(replace, paint_red, 0.0, 0.0);

    EXPECT_TRUE(same(top(*pointed), paint_red));
    for (mm_color8* slot : {&other->color_base, &other->color_base_2, &other->color_base_3, &other->color_additive,
                            &sign->color_base})
        EXPECT_TRUE(same(*slot, paint_red));
    for (uint32_t i = 0; i < other->surface_colors.size(); ++i)
        EXPECT_TRUE(same(other->surface_colors.get(i), i == 3 || i == 5 ? paint_red : paint_white)) << i;
    // Canvas pixels are exempt from replace even when they match, although the same sign's base
    // colour was recoloured above.
    EXPECT_TRUE(same(sign->colors[10], paint_blue));
    EXPECT_TRUE(same(untouched->color_base, paint_white));
    EXPECT_EQ(editor->is_painting, 0);
    // Only the changed components keep their snapshots.
    EXPECT_EQ(editor->history_before.size(), 3u);
    EXPECT_EQ(editor->history_after.size(), 3u);
}

TEST_F(vehicle_editor_paint, mesh_zones_pick_the_base_colour_the_texel_names)
{
    // The generated main mesh has its second paint zone as a box on top of the first: from
    // the side a ray just above the first meets it.
    c_scene_vehicle_component_base* button = place("button_push", {0, 0, 0});
    // Stands 1 m away along z, out of the path of the side rays at z = 0.05, so a change to it can
    // only come from replace.
    c_scene_vehicle_component_base* twin = place("button_push", {0, 0, 4});
    twin->color_base_2 = paint_blue;
    button->color_base_2 = paint_blue;

    // Fill does nothing on a mesh zone: it ends the stroke without a colour change or a snapshot.
    stroke_from_side(fill, paint_red, 0.03, 0.05);
    EXPECT_EQ(editor->is_painting, 0);
    EXPECT_TRUE(same(button->color_base_2, paint_blue));
    EXPECT_TRUE(editor->history_before.empty());

    // The ray meets the second zone, which maps to color_base_2; the other two base colours must
    // stay white.
    stroke_from_side(brush, paint_green, 0.03, 0.05);
    EXPECT_EQ(editor->is_painting, 1);
    EXPECT_TRUE(same(button->color_base_2, paint_green));
    EXPECT_TRUE(same(button->color_base, paint_white));
    EXPECT_TRUE(same(button->color_base_3, paint_white));
    EXPECT_TRUE(same(twin->color_base_2, paint_blue));

    // Replace takes the zone's current colour (now green) everywhere.
    twin->color_base = paint_green;
    stroke_from_side(replace, paint_red, 0.03, 0.05);
    EXPECT_TRUE(same(button->color_base_2, paint_red));
    EXPECT_TRUE(same(twin->color_base, paint_red));
    EXPECT_TRUE(same(twin->color_base_2, paint_blue));
    EXPECT_EQ(editor->is_painting, 0);
}

TEST_F(vehicle_editor_paint, brush_mirrors_across_the_symmetry_plane_and_paints_sign_pixels)
{
    c_scene_vehicle_component_base* right = place("01_block", {3, 0, 0});
    c_scene_vehicle_component_base* left = place("01_block", {-3, 0, 0});
    c_scene_vehicle_component_base* off_plane = place("01_block", {-2, 0, 0});
    // With plane 1 through voxel 0, x = 3 mirrors to x = -3. The block at x = -2 has no
    // counterpart under the ray and must stay white.
    editor->symmetry_plane_active = 1;
    editor->symmetry_voxel = {0, 0, 0};
    stroke(brush, paint_red, 0.75, 0.0);
    EXPECT_TRUE(same(top(*right), paint_red));
    EXPECT_TRUE(same(top(*left), paint_red));
    EXPECT_TRUE(same(top(*off_plane), paint_white));
    EXPECT_TRUE(same(left->surface_colors.get(surface_on(*left, face_minus_x)), paint_white));
    // The additive tool paints the block and its mirror image alike.
    stroke(add, paint_green, 0.75, 0.0);
    EXPECT_TRUE(same(right->color_additive, paint_green));
    EXPECT_TRUE(same(left->color_additive, paint_green));

    // The sign's canvas: a pixel per hit, additive on its own grid; its mirror image across
    // the XY plane is not painted.
    auto* sign = static_cast<c_scene_vehicle_component_sign*>(place("sign", {0, 0, 4}));
    auto* mirror_sign = static_cast<c_scene_vehicle_component_sign*>(place("sign", {0, 0, -4}));
    // Plane 3 mirrors along z, which makes the sign at z = -4 the exact mirror image of the one
    // being painted.
    editor->symmetry_plane_active = 3;
    struct canvas_case
    {
        uint32_t tool;
        mm_color8 color;
        double x;
        double z;
        uint32_t pixel;
        bool additive;
    };
    // The sign is centred on z = 1.0, so offsets of -0.124 and 0.124 on both axes hit the first
    // and last pixel, 0 and 80, and the centre hits 4 + 9 * 4 = 40.
    const canvas_case cases[] = {
        {brush, paint_red, -0.124, 1.0 - 0.124, 0, false},
        {brush, paint_red, 0.124, 1.0 + 0.124, 80, false},
        {add, paint_green, 0.0, 1.0, 40, true},
    };
    for (const canvas_case& c : cases)
    {
        stroke(c.tool, c.color, c.x, c.z);
        const mm_color8* grid = c.additive ? sign->additive_colors : sign->colors;
        EXPECT_TRUE(same(grid[c.pixel], c.color)) << c.pixel;
        EXPECT_EQ(editor->is_painting, 1);
    }
    for (uint32_t pixel : {0u, 80u})
        EXPECT_FALSE(same(mirror_sign->colors[pixel], paint_red)) << pixel;
    EXPECT_FALSE(same(mirror_sign->additive_colors[40], paint_green));
    // On a sign the add tool writes to the pixel grid, so the component-wide additive colour that
    // it sets on a block is left alone.
    EXPECT_TRUE(same(sign->color_additive, paint_white));
    // Fill paints no pixel and ends the stroke.
    const mm_color8 centre = sign->colors[40];
    stroke(fill, paint_blue, 0.0, 1.0);
    EXPECT_TRUE(same(sign->colors[40], centre));
    EXPECT_EQ(editor->is_painting, 0);
}

TEST_F(vehicle_editor_paint, a_brush_stroke_keeps_the_first_state_of_each_component_touched)
{
    c_scene_vehicle_component_base* block = place("01_block", {0, 0, 0});
    stroke(brush, paint_red, 0.0, 0.0);
    stroke(brush, paint_red, 0.0, 0.0);
    // A second frame over the same colour changes nothing and records nothing.
    EXPECT_EQ(editor->history_before.size(), 1u);
    // A real colour change on the same block adds a second snapshot to both lists, even though the
    // block was already recorded.
    stroke(brush, paint_blue, 0.0, 0.0);
    EXPECT_TRUE(same(top(*block), paint_blue));
    ASSERT_EQ(editor->history_before.size(), 2u);
    ASSERT_EQ(editor->history_after.size(), 2u);
    // Before-snapshots in stroke order, after-snapshots newest first: the release keeps the
    // first of each list per component.
    mm_document document(mm_document_binary, 1);
    c_scene_object_construction_info_vehicle_component white_block;
    block->surface_colors.set(surface_on(*block, face_top), paint_white);
    white_block.construct_from_component(block, document);
    EXPECT_EQ(editor->history_before.get(0)->state_bytes.size, white_block.state_bytes.size);
    EXPECT_EQ(std::memcmp(editor->history_before.get(0)->state_bytes.data, white_block.state_bytes.data,
                          white_block.state_bytes.size),
              0);
    c_scene_object_construction_info_vehicle_component blue_block;
    block->surface_colors.set(surface_on(*block, face_top), paint_blue);
    blue_block.construct_from_component(block, document);
    // Index 0 holds the latest state, blue, and not the red left by the first stroke.
    EXPECT_EQ(std::memcmp(editor->history_after.get(0)->state_bytes.data, blue_block.state_bytes.data,
                          blue_block.state_bytes.size),
              0);
}

TEST_F(vehicle_editor_paint, an_instrument_panel_quadrant_follows_the_signs_of_x_and_z)
{
    auto* panel = static_cast<c_scene_vehicle_component_composite*>(place("instrument_display", {0, 0, 0}));
    ASSERT_NE(panel->as_composite(), nullptr);
    ASSERT_EQ(panel->get_composite_type(), c_scene_vehicle_component_composite::composite_panel);
    struct quadrant_case
    {
        mm_vec3 point;
        uint32_t quadrant;
    };
    // A coordinate of 0 counts as negative.
    const quadrant_case cases[] = {{{0.05f, 0.125f, 0.05f}, 0},  {{0.05f, 0.125f, -0.05f}, 1},
                                   {{-0.05f, 0.125f, 0.05f}, 2}, {{-0.05f, 0.125f, -0.05f}, 3},
                                   {{0.0f, 0.125f, 0.0f}, 3},    {{0.01f, 0.125f, 0.0f}, 1}};
    for (const quadrant_case& c : cases)
    {
        // Compares addresses, not colours, so the result must point at the panel's own cell and a
        // write through it would change that instrument.
        EXPECT_EQ(paint_composite_quadrant_cell(*panel, c.point), &panel->instruments[c.quadrant].col)
            << c.point.x << " " << c.point.z;
    }
}

TEST_F(vehicle_editor_paint, the_sliders_give_the_paint_colour_while_their_toolshelf_is_open)
{
    paint_slider_toolshelf& sliders = *editor->ui_root->paint_box->custom_colors_toolshelf;
    c_ui_element_slider* channels[] = {sliders.red_slider, sliders.green_slider, sliders.blue_slider};
    const float values[] = {12.0f, 200.0f, 99.0f};
    for (uint32_t i = 0; i < 3; ++i)
        channels[i]->set_value(editor->ui.ctx, values[i]);
    // Differs from the slider values in all four channels, so any write by the sliders shows. The
    // alpha of 40 also proves that an update sets alpha to 255, since there is no slider for it.
    editor->paint_color = mm_color8{1, 2, 3, 40};

    // Closed, or in another mode, the sliders leave the colour alone.
    sliders.set_shown(false, true);
    editor->vehicle_editor_update_paint_sliders();
    EXPECT_TRUE(same(editor->paint_color, mm_color8{1, 2, 3, 40}));
    sliders.set_shown(true, true);
    editor->mode = mode_erase;
    editor->vehicle_editor_update_paint_sliders();
    EXPECT_TRUE(same(editor->paint_color, mm_color8{1, 2, 3, 40}));

    for (int32_t mode : {mode_paint, mode_build})
    {
        editor->mode = mode;
        // Reset on each pass so that the build mode check cannot succeed on the colour left over
        // from paint mode.
        editor->paint_color = mm_color8{1, 2, 3, 40};
        editor->vehicle_editor_update_paint_sliders();
        EXPECT_TRUE(same(editor->paint_color, mm_color8{12, 200, 99, 255})) << mode;
        EXPECT_TRUE(same(editor->paint_color_previous, mm_color8{12, 200, 99, 255})) << mode;
        EXPECT_TRUE(same(editor->ui_root->paint_box->current_color_button->color, mm_color8{12, 200, 99, 255}));
    }

    // The held flag follows the knobs.
    channels[1]->handle->is_pressed = 1;
    editor->vehicle_editor_update_paint_sliders();
    EXPECT_EQ(editor->paint_slider_flag, 1);
    channels[1]->handle->is_pressed = 0;
    editor->vehicle_editor_update_paint_sliders();
    EXPECT_EQ(editor->paint_slider_flag, 0);
}

} // namespace
