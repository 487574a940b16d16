#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_resource_manager.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/view/c_render_frame.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The frame a tick hands the main thread, built on a bare world with a local character.

namespace
{

// The renderer's stand-in at the boundary: counts the views it was asked to fill.
class counting_renderer : public c_game_state_renderer
{
public:
    void submit_scene(c_resource_manager_deferred&, c_scene&, const mm_mat3&, const mm_vec3_f64&,
                      const player_view_record&, float, const render_view_water&, c_render_draw_lists& lists, bool,
                      void*) override
    {
        ++views;
        // Forty empty additions still count as forty recorded entries, which gives the map test a
        // known foam list size to look for in the following build.
        for (int i = 0; i < 40; ++i)
            lists.add_foam_particles(nullptr, 0, mm_mat4_f64{});
    }
    int views = 0;
};

class render_frame : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {5000.0, 20.0, 5000.0};
        record = std::make_unique<dynamic_object_data>(21, at, dynamic_object_type_character);
        record->state = 4;
        record->instance = new dynamic_object_instance();
        record->instance->character = new c_scene_object_character(record.get(), 5000.0, 20.0, 5000.0, 0);
        // character() reads through record->instance->character, so this link can only be made
        // once the instance and the character are in place.
        character().owner_record = record.get();
        world->focus_object = record.get();
        // The logic keeps a plain pointer to this fixture member.
        logic->renderer = &renderer;
    }
    void TearDown() override
    {
        // A test may leave a published frame untaken. Taking it here frees it, and when there is
        // none the null pointer makes the delete do nothing.
        delete take_render_frame(*logic);
        // The world points at the record without owning it, so the pointer is cleared before the
        // record goes and before the base tears down.
        world->focus_object = nullptr;
        record.reset();
        session_vehicle_test::TearDown();
    }

    c_scene_object_character& character() { return *record->instance->character; }

    // One frame built and taken back.
    std::unique_ptr<c_render_frame> build()
    {
        // Because the frame is taken at once, the next build finds nothing left over. A test that
        // wants an untaken frame calls build_render_frame itself.
        build_render_frame(*logic, 1.5f, requests, nullptr);
        return std::unique_ptr<c_render_frame>(take_render_frame(*logic));
    }

    // Runs the frame's requests, then lets the handles' resources go.
    void release(c_render_frame& frame, std::initializer_list<c_resource_handle*> handles)
    {
        // The frame's creations run first and the destructions are queued afterwards, so each
        // object exists on the resource manager before it is given back.
        frame.execute_resource_requests(gpu, requests);
        EXPECT_TRUE(frame.resource_requests.empty());
        for (c_resource_handle* handle : handles)
            requests.destroy_object(*handle);
        requests.execute_all(gpu);
    }

    std::unique_ptr<dynamic_object_data> record;
    counting_renderer renderer;
    mm_resource_manager gpu;
    c_resource_manager_deferred requests;
};

} // namespace

TEST_F(render_frame, the_map_screen_draws_no_world_but_keeps_the_post_values_and_the_requests)
{
    // Zero means the map fills the screen, so submit_scene is not reached. The frame still carries
    // its grading and the single request queued below.
    logic->map_minimised = 0;
    logic->hurt_flash = 1.0f;
    c_resource_handle texture;
    requests.create_object_geometry(texture);
    std::unique_ptr<c_render_frame> frame = build();
    EXPECT_EQ(frame->map_view, 1);
    EXPECT_EQ(renderer.views, 0);
    EXPECT_EQ(frame->feed_draw_lists, nullptr);
    EXPECT_TRUE(frame->monitor_screens.empty());
    EXPECT_EQ(frame->draw_lists.colour_grading.vignette_mode, 12);
    EXPECT_EQ(frame->resource_requests.size(), 1u);
    EXPECT_EQ(requests.queued_count(), 0u) << "the tick's requests move into the frame";
    release(*frame, {&texture});

    // The view counter was still 0 after the map frame, so the 1 expected below comes from this
    // build alone.
    logic->map_minimised = 1;
    frame = build();
    EXPECT_EQ(frame->map_view, 0);
    EXPECT_EQ(renderer.views, 1);
    // A build that draws the world ends by making the previous view transform equal to the current
    // one, ready for the next frame.
    EXPECT_FALSE(math_mat4_f64_not_equal(logic->player_view.previous_view_transform,
                                         logic->player_view.view_transform));
    // The next frame is reserved from what this one recorded.
    EXPECT_EQ(logic->draw_list_sizes[3], 40u);
    frame = build();
    // The 40 foam entries recorded last time reserve room for 64. The smoke list recorded none and
    // so reserves nothing.
    EXPECT_EQ(frame->draw_lists.foam_particles.get_capacity(), 64u);
    EXPECT_EQ(frame->draw_lists.smoke_dissolve_particles.get_capacity(), 0u);
}

TEST_F(render_frame, paused_frames_keep_their_time_and_untaken_requests_come_first_in_order)
{
    // This running frame is dropped; only the time it leaves in the logic matters, as the
    // reference for the paused frames.
    build();
    const uint64_t live_time = logic->render_frame_time;
    logic->simulation_paused = 1;
    c_resource_handle first, second, third;
    requests.create_object_geometry(first);
    requests.create_object_geometry(second);
    // This frame stays untaken on purpose. The build below must carry its two requests over and
    // put them ahead of the third.
    build_render_frame(*logic, 1.0f, requests, nullptr);
    requests.create_object_geometry(third);
    std::unique_ptr<c_render_frame> frame = build();
    EXPECT_EQ(frame->frame_time, live_time);
    // The delta is a fixed step while paused, although the frame time itself stands still.
    EXPECT_EQ(frame->frame_delta, 16000000u);
    ASSERT_EQ(frame->resource_requests.size(), 3u);
    EXPECT_EQ(frame->resource_requests.get(0)->object, first.object);
    EXPECT_EQ(frame->resource_requests.get(1)->object, second.object);
    EXPECT_EQ(frame->resource_requests.get(2)->object, third.object);
    release(*frame, {&first, &second, &third});

    // Running again: the clock moves on.
    logic->simulation_paused = 0;
    frame = build();
    EXPECT_GT(frame->frame_time, live_time);
    // Paused builds did not move the reference time, so the first running delta spans everything
    // since the last live frame.
    EXPECT_EQ(frame->frame_delta, frame->frame_time - live_time);
}

TEST_F(render_frame, damage_health_and_radiation_colour_the_view)
{
    struct grade_case
    {
        const char* name;
        float hurt, burn, health, radiation;
        mm_color8 vignette;
        float desaturation;
        uint8_t grain;
        float grain_strength;
    };
    // Each row changes one cause. Health 20 takes away half the colour and health 40 none;
    // radiation 6 gives 0.25 for both desaturation and grain, while radiation 1 gives neither.
    // Without a hurt or burn value the vignette stays black.
    const grade_case cases[] = {
        {"hurt", 1.0f, 0.0f, 100.0f, 0.0f, {255, 0, 0, 255}, 0.0f, 0, 0.0f},
        {"burning", 0.0f, 1.0f, 100.0f, 0.0f, {255, 200, 0, 255}, 0.0f, 0, 0.0f},
        {"health 20", 0.0f, 0.0f, 20.0f, 0.0f, {0, 0, 0, 255}, 0.5f, 0, 0.0f},
        {"health 40", 0.0f, 0.0f, 40.0f, 0.0f, {0, 0, 0, 255}, 0.0f, 0, 0.0f},
        {"radiation 6", 0.0f, 0.0f, 100.0f, 6.0f, {0, 0, 0, 255}, 0.25f, 1, 0.25f},
        {"radiation 1", 0.0f, 0.0f, 100.0f, 1.0f, {0, 0, 0, 255}, 0.0f, 0, 0.0f},
    };
    for (const grade_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The indicators lose 5 % before they colour the frame: set them so they read c.hurt.
        logic->hurt_flash = c.hurt / 0.95f;
        logic->burn_overlay = c.burn / 0.95f;
        record->pseudo_health = c.health;
        mm_shared_data<vehicle_world_radiation_source> source;
        // The source sits exactly on the character's position, so distance plays no part in the
        // reading.
        if (c.radiation > 0.0f)
            source = world->sources.add_radiation_source({5000.0, 20.0, 5000.0}, c.radiation, nullptr);
        std::unique_ptr<c_render_frame> frame = build();
        const render_colour_grading& grade = frame->draw_lists.colour_grading;
        // The build writes the reduced indicator back: 1.0 / 0.95 is about 1.0526, and 5 % less is
        // 1.0 again.
        EXPECT_NEAR(logic->hurt_flash, c.hurt, 1e-6);
        EXPECT_EQ(grade.vignette_color.r, c.vignette.r);
        EXPECT_EQ(grade.vignette_color.g, c.vignette.g);
        EXPECT_EQ(grade.vignette_color.b, c.vignette.b);
        EXPECT_EQ(grade.vignette_color.a, c.vignette.a);
        EXPECT_EQ(grade.color_mode, 1);
        EXPECT_NEAR(grade.color_mode_factor, c.desaturation, 1e-5);
        EXPECT_EQ(grade.has_film_grain, c.grain);
        EXPECT_NEAR(grade.grain_strength, c.grain_strength, 1e-5);
        // The world is shared by all the rows, so a source left in place would also colour the
        // rows after it.
        world->sources.radiation_sources.clear();
    }
}

TEST_F(render_frame, the_binoculars_close_in_five_frames_and_hide_the_body_from_095)
{
    std::vector<float> blends;
    std::vector<bool> body_drawn;
    // The blend belongs to the logic and is not reset between builds, so the second loop starts
    // from where the first one ended.
    logic->binoculars_zoom = 1;
    for (int i = 0; i < 6; ++i)
    {
        std::unique_ptr<c_render_frame> frame = build();
        blends.push_back(logic->binoculars_zoom_blend);
        body_drawn.push_back((frame->draw_lists.render_flags & render_frame_flag_local_character) != 0);
    }
    logic->binoculars_zoom = 0;
    for (int i = 0; i < 5; ++i)
    {
        build();
        blends.push_back(logic->binoculars_zoom_blend);
    }
    // Each build moves the blend by 0.2: five builds reach 1.0, the sixth holds it there, and five
    // more bring it back to 0.
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    ASSERT_EQ(blends.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(blends[i], expected[i], 1e-5) << "build " << i;
    // The flag is decided before the blend steps: it clears in the build after the blend
    // reached 1.
    EXPECT_EQ(body_drawn, (std::vector<bool>{true, true, true, true, true, false}));
}
