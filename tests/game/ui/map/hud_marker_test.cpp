#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/map/c_ui_element_hud_marker.h"

#include "tests/game/ui/map/map_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{

// A marker on the map's root, seen by a camera at the origin looking along +z.
class hud_marker : public test_map_root
{
protected:
    void SetUp() override
    {
        test_map_root::SetUp();
        marker = static_cast<c_ui_element_hud_marker*>(screen->add_leaf_child(ui.ctx, new c_ui_element_hud_marker()));
        camera.field_of_view = 1.0f;
        camera.near_plane = 0.1f;
        camera.far_plane = 100000.0f;
        camera.update(1.0f);
    }

    void place(double x, double y, double z)
    {
        marker->world_position = mm_vec3_f64{x, y, z};
        marker->previous_position = marker->world_position;
    }

    c_ui_element_hud_marker* marker = nullptr;
    mm_camera_perspective camera;
};

TEST_F(hud_marker, the_distance_fade_sets_the_target_and_the_alpha_follows_by_a_tenth)
{
    // 5 m away and off the view centre, so only the distance counts.
    place(3.0, 0.0, 4.0);
    marker->set_marker(ui.ctx, 4, mm_string("Target"), camera);
    EXPECT_EQ(marker->distance_alpha, 63) << "25 / 100 of 255, truncated";
    EXPECT_EQ(marker->centre_alpha, 0);
    EXPECT_EQ(marker->alpha, 235);
    marker->set_marker(ui.ctx, 4, mm_string("Target"), camera);
    EXPECT_EQ(marker->alpha, 217);
    EXPECT_EQ(marker->ring->color.a, uint8_t(float(0xff) * (217.0f / 255.0f)));
}

TEST_F(hud_marker, a_fire_shows_only_from_200_metres_and_fades_in_to_250)
{
    struct row
    {
        double metres;
        uint8_t target;
    };
    const row rows[] = {{150.0, 0}, {199.0, 0}, {225.0, uint8_t((225.0 * 225.0 - 40000.0) / (62500.0 - 40000.0) * 255.0)},
                        {260.0, 255}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.metres);
        place(r.metres * 0.6, 0.0, r.metres * 0.8);
        marker->alpha = 0;
        for (int i = 0; i < 60; ++i)
            marker->set_marker(ui.ctx, 5, mm_string("Fire"), camera);
        EXPECT_EQ(marker->distance_alpha, r.target);
        EXPECT_NEAR(marker->alpha, r.target, 10);
        EXPECT_STREQ(marker->icon->sprite_name.c_str(), "firemarker");
        EXPECT_EQ(marker->icon_colour.r, 252);
    }
}

TEST_F(hud_marker, looking_at_a_marker_shows_the_label_with_its_distance)
{
    const struct
    {
        double metres;
        const char* label;
    } rows[] = {{1500.0, "Harbour (1.5km)"}, {999.6, "Harbour (1000m)"}, {12.0, "Harbour (12m)"}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.label);
        place(0.0, 0.0, r.metres);
        marker->set_marker(ui.ctx, 3, mm_string("Harbour"), camera);
        EXPECT_EQ(std::string(marker->label->text.c_str()), r.label);
        EXPECT_EQ(marker->centre_alpha, 255);
    }
    EXPECT_TRUE(marker->label->visible);

    // Straight behind the view it projects through the centre too, while the marker is pinned to
    // the border: no label there, where the screen's edge would cut it.
    place(0.2, 0.0, -5000.0);
    marker->set_marker(ui.ctx, 1, mm_string("Survivor adrift"), camera);
    EXPECT_LT(marker->centre_distance, 0.2f);
    EXPECT_EQ(marker->centre_alpha, 0);

    // Away from the centre the label fades out and hides.
    place(800.0, 0.0, 1000.0);
    for (int i = 0; i < 80; ++i)
        marker->set_marker(ui.ctx, 3, mm_string("Harbour"), camera);
    EXPECT_EQ(marker->label_alpha, 0);
    EXPECT_FALSE(marker->label->visible);
}

TEST_F(hud_marker, kinds_pick_sprites_and_scales)
{
    const struct
    {
        uint32_t kind;
        const char* icon;
        const char* ring;
        float scale;
        uint8_t ring_alpha;
    } rows[] = {{0, "mission", "dashedcircle", 1.0f, 255},      {1, "survivor", "circle", 2.0f, 0},
                {2, "delivery_object", "circle", 2.0f, 0}, {7, "icemarker", "circle", 2.0f, 0},
                {8, "questionmark", "dashedcircle", 1.0f, 255}, {12, "waypoint", "circle", 2.0f, 255},
                {25, "waypoint", "circle", 1.0f, 255}};
    place(30.0, 0.0, 40.0);
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.kind);
        marker->set_marker(ui.ctx, r.kind, mm_string("x"), camera);
        EXPECT_STREQ(marker->icon->sprite_name.c_str(), r.icon);
        EXPECT_STREQ(marker->ring->sprite_name.c_str(), r.ring);
        EXPECT_FLOAT_EQ(marker->icon->width, c_ui_element_hud_marker::marker_size * r.scale);
        EXPECT_EQ(marker->ring_colour.a, r.ring_alpha);
    }
}

TEST_F(hud_marker, off_screen_and_behind_the_camera_it_pins_to_the_border_with_the_arrow)
{
    const float aspect = 1.5f;
    // In view, no arrow.
    place(0.0, 0.0, 100.0);
    marker->update_screen_position(1.0f, ui.ctx, camera, aspect);
    EXPECT_FALSE(marker->edge_arrow->visible);
    EXPECT_NEAR(marker->x, 0.0f, 1e-5f);

    // Far to the right: on the right border, the arrow pointing right.
    place(1000.0, 0.0, 100.0);
    marker->update_screen_position(1.0f, ui.ctx, camera, aspect);
    EXPECT_TRUE(marker->edge_arrow->visible);
    EXPECT_NEAR(marker->x, 0.9f * aspect, 1e-5f);
    EXPECT_NEAR(marker->y, 0.0f, 1e-4f);
    EXPECT_NEAR(marker->arrow_angle, -std::numbers::pi_v<float> / 2.0f, 1e-4f);

    // Behind and slightly right: its projection flips to the left, so it is pushed to the
    // right border, the arrow pointing out.
    place(0.3, 0.0, -10.0);
    marker->update_screen_position(1.0f, ui.ctx, camera, aspect);
    EXPECT_TRUE(marker->edge_arrow->visible);
    EXPECT_NEAR(marker->x, 0.9f * aspect, 1e-5f);
    EXPECT_NEAR(marker->arrow_angle, -std::numbers::pi_v<float> / 2.0f, 1e-4f);

    // On the camera itself nothing moves.
    const float kept = marker->x;
    place(0.0, 0.0, 0.0);
    marker->update_screen_position(1.0f, ui.ctx, camera, aspect);
    EXPECT_EQ(marker->x, kept);
}

} // namespace
