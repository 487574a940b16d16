#include "session_world_render_fixture.h"

// The session's frame goes through the renderer service to the state's own pipeline: away
// from the screens (right edge), the sky above is bluish and brighter than the sea below,
// and neither is the renderer's grey clear or not a number. The HUD is drawn over the world
// where it stands and nowhere else; the open map covers both.
TEST_F(session_world_render, the_running_games_frame_draws_the_world_through_its_own_pipeline)
{
    EXPECT_EQ(state.game_states.renderer_service.pipeline, &state.renderer);
    EXPECT_EQ(state.game_states.renderer_service.shared_resources, &state.game_states.shared.shared_resources);
    // The new player has no character yet, so the view stands at the origin on the sea
    // surface: the free camera lifts it 40 m. The world ticks on this thread, so the logic's
    // view is set directly.
    c_game_state_logic& logic = state.simulation->logic;
    logic.player_view.debug_flying = 1;
    frame();
    state.simulation->camera_controller.free_offset = {0.0, 40.0, 0.0};
    // A new game fades in from black over its first two seconds: the next tick ends the fade.
    logic.fade_elapsed = logic.fade_duration;
    for (int i = 0; i < 4; ++i)
        frame();
    ASSERT_NE(state.simulation->render_batch, nullptr) << "a render frame was published and drawn";
    EXPECT_EQ(state.renderer.main_targets.width, uint32_t(size)) << "the targets follow the window";
    EXPECT_EQ(state.renderer.main_targets.height, uint32_t(size));
    // The Vehicle Foam setting switches both views' foam particles from the next frame.
    const uint32_t kept_flags = data.persistent.flags;
    for (const bool foam : {true, false, true})
    {
        data.persistent.flags = foam ? kept_flags | c_persistent_data::flag_vehicle_foam
                                     : kept_flags & ~c_persistent_data::flag_vehicle_foam;
        frame();
        EXPECT_EQ(state.renderer.main_targets.has_foam_particles, foam);
        EXPECT_EQ(state.renderer.secondary_targets.has_foam_particles, foam);
    }
    data.persistent.flags = kept_flags;

    // Below the clock at the top right and beside the inventory bar at the bottom.
    const world_render_rgb sky = world_render_pixel(size - 4, size - 16);
    const world_render_rgb sea = world_render_pixel(size - 4, 2);
    for (const world_render_rgb& p : {sky, sea})
    {
        for (float c : p)
            EXPECT_TRUE(std::isfinite(c));
        EXPECT_FALSE(world_render_is_grey(p, 2.0f / 3.0f)) << p[0] << " " << p[1] << " " << p[2];
    }
    EXPECT_FALSE(world_render_is_grey(sky, 0.0f)) << "the sky is drawn";
    EXPECT_GT(sky[2], sky[0]) << "the sky is bluish";
    EXPECT_GT(sky[0] + sky[1] + sky[2], sea[0] + sea[1] + sea[2]) << "the sky is brighter than the sea";

    // The clock's panel lies over the sky at the top right while the map is closed: hidden,
    // the sky shows there, and the world elsewhere is the same.
    c_mission_map_base& map = *state.simulation->map;
    auto* hud_map = static_cast<c_mission_map*>(&map);
    ASSERT_FALSE(map.is_open());
    const world_render_rgb clock = world_render_pixel(size - 8, size - 5);
    hud_map->hud_root->visible = 0;
    frame();
    const world_render_rgb clock_hidden = world_render_pixel(size - 8, size - 5);
    const world_render_rgb sky_hidden = world_render_pixel(size - 4, size - 16);
    hud_map->hud_root->visible = 1;
    const auto sum = [](const world_render_rgb& p) { return p[0] + p[1] + p[2]; };
    EXPECT_LT(sum(clock), sum(clock_hidden) - 0.3f) << "the clock's dark panel covers the sky";
    EXPECT_NEAR(sum(sky_hidden), sum(sky), 0.1f) << "the HUD leaves the rest of the world alone";

    // Opened, the map's chart replaces the world.
    map.toggle(data, state.game_to_logic);
    for (int i = 0; i < 4 && state.simulation->render_batch->map_view == 0; ++i)
        frame();
    frame();
    ASSERT_NE(state.simulation->render_batch->map_view, 0) << "the logic took the open map";
    EXPECT_GT(std::abs(sum(world_render_pixel(size - 4, size - 16)) - sum(sky_hidden)), 0.5f) << "no sky shows";
    map.close(data, state.game_to_logic);
}

// Unload takes the pipeline from the service and after_unload deletes its timer queries, the
// only GL objects it holds outside the resource manager; the manager's release frees the rest.
TEST_F(session_world_render, unload_frees_the_pipeline)
{
    for (int i = 0; i < 2; ++i)
        frame();
    std::vector<uint32_t> queries;
    for (uint32_t i = 0; i < state.renderer.profiler_sections.size(); ++i)
        if (state.renderer.profiler_sections.get(i)->query != 0)
            queries.push_back(state.renderer.profiler_sections.get(i)->query);
    ASSERT_FALSE(queries.empty()) << "the frames timed their stages";

    unload();
    c_scene_renderer_service& service = state.game_states.renderer_service;
    EXPECT_EQ(service.pipeline, nullptr);
    EXPECT_EQ(service.shared_resources, nullptr);
    for (uint32_t query : queries)
        EXPECT_EQ(glIsQuery(query), GL_FALSE);
    for (uint32_t i = 0; i < state.renderer.profiler_sections.size(); ++i)
        EXPECT_EQ(state.renderer.profiler_sections.get(i)->query, 0u);

    // A detached service draws nothing into the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    service.render_world(platform, state.simulation->world_render);
    const world_render_rgb p = world_render_pixel(size / 2, size / 2);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 0.0f);

    state.resource_manager.collect_released();
    state.resource_manager.release_all();
    EXPECT_EQ(state.resource_manager.count_total(), 0u);
}

// A weak feed marked for static gets noise blended over its picture in its own target: grey
// static at full amount, nothing at none; the window is bound again afterwards.
TEST_F(session_world_render, a_weak_feed_gets_static_over_its_picture)
{
    frame();
    c_resource_object_target output;
    output.target = state.resource_manager.create_target(16, 16, 4, 3, "feed picture");
    state.resource_manager.create_pending(platform.file_system);
    auto lists = std::make_unique<c_render_draw_lists>();
    lists->output_target.object = &output;
    world_render_feed feed;
    feed.lists = lists.get();
    const uint32_t offsets[4] = {3, 70, 120, 9};

    for (float amount : {1.0f, 0.0f})
    {
        glBindFramebuffer(GL_FRAMEBUFFER, output.target->gl_framebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        state.game_states.renderer_service.render_static_noise(platform, feed, amount, offsets, 0.5f);
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);

        glBindFramebuffer(GL_READ_FRAMEBUFFER, output.target->gl_framebuffer);
        float lit = 0.0f;
        for (int y = 0; y < 16; y += 5)
            for (int x = 0; x < 16; x += 5)
            {
                world_render_rgb p{};
                glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
                EXPECT_NEAR(p[0], p[1], 0.01f);
                EXPECT_NEAR(p[1], p[2], 0.01f);
                lit += p[0];
            }
        if (amount > 0.0f)
            EXPECT_GT(lit, 0.5f) << "static shows";
        else
            EXPECT_EQ(lit, 0.0f) << "no static";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    lists->output_target.object = nullptr;
}

// A monitor whose script draws a map, in the running game's frame: the screen's target shows
// the world's map record in the script's colours (land west, shallows east, ocean between),
// drawn through the HUD's map. The record is the test's own, far from the generated islands.
TEST_F(session_world_render, a_monitors_script_map_shows_the_worlds_land_in_its_colours)
{
    constexpr uint32_t width = 64;
    constexpr uint32_t height = 32;
    constexpr uint32_t vehicle_id = 5;
    // 1 km across round (-100 km, -100 km): 15.6 m a pixel.
    constexpr double centre = -100000.0;
    state.scene->map_data.clear_fog();
    for (int i = 0; i < 2; ++i)
        frame();
    c_game_state_simulation& simulation = *state.simulation;
    ASSERT_NE(simulation.render_batch, nullptr);

    // Two 200 m squares 250 m either side of the centre: fill (layer 0) and the outer
    // shallows (layer 10).
    c_tile_map_geometry_layer square;
    for (const mm_vec3& v : {mm_vec3{-100.0f, 0.0f, -100.0f}, mm_vec3{100.0f, 0.0f, -100.0f},
                             mm_vec3{100.0f, 0.0f, 100.0f}, mm_vec3{-100.0f, 0.0f, 100.0f}})
        square.vertices.push_back(v);
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        square.indices.push_back(i);
    c_resource_manager_deferred requests;
    c_resource_handle mesh;
    square.upload(requests, mesh);
    requests.execute_all(state.resource_manager);
    state.resource_manager.create_pending(platform.file_system);
    auto* geometry = new c_map_render_data;
    for (const auto& [layer, x] : {std::pair{0u, centre - 250.0}, std::pair{10u, centre + 250.0}})
    {
        auto* record = new map_geometry_layer_record();
        record->transform.m[12] = float(x);
        record->transform.m[14] = float(centre);
        record->geometry = mesh.object;
        geometry->geometry_layers[layer].insert({float(x) - 100.0f, float(centre) - 100.0f},
                                                {float(x) + 100.0f, float(centre) + 100.0f}, record);
    }
    delete simulation.map_render_data;
    simulation.map_render_data = geometry;

    c_resource_object_target screen_target;
    screen_target.target = state.resource_manager.create_target(width, height, 4, 3, "monitor screen");
    state.resource_manager.create_pending(platform.file_system);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_target.target->gl_framebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    c_scene_vehicle_component_monitor monitor;
    c_microprocessor_lua_script script;
    ASSERT_TRUE(script.start(mm_string("function onDraw()\n"
                                       "  screen.setMapColorOcean(0, 0, 255)\n"
                                       "  screen.setMapColorLand(255, 0, 0)\n"
                                       "  screen.setMapColorShallows(0, 255, 0)\n"
                                       "  screen.drawMap(-100000, -100000, 1)\n"
                                       "end")));
    monitor.input_video.value.append_script(vehicle_id, &script);
    monitor_screen_record record;
    record.monitor = &monitor;
    record.width = width;
    record.height = height;
    record.resolve_target.object = &screen_target;
    c_render_frame& batch = *simulation.render_batch;
    batch.draw_lists.monitor_screens.push_back(record);
    mm_queue<uint32_t> vehicles;
    vehicles.push_back(vehicle_id);
    build_monitor_screens(simulation.logic, batch, vehicles, nullptr);
    ASSERT_EQ(batch.monitor_screens.size(), 1u);
    ASSERT_EQ(monitor.script_error, 0u) << monitor.script_error_text.c_str();

    // Drawn with the batch as it is: no update, so no newer frame takes its place.
    state.render(platform, data);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the window is bound again";

    // Column of a world x on the middle row (the squares straddle it).
    const auto screen_pixel = [&](double x) {
        const int column = int((x - centre + 500.0) / 1000.0 * double(width));
        world_render_rgb p{};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_target.target->gl_framebuffer);
        glReadPixels(column, int(height) / 2, 1, 1, GL_RGB, GL_FLOAT, p.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return p;
    };
    const auto near = [](const world_render_rgb& p, float r, float g, float b) {
        return std::abs(p[0] - r) < 0.05f && std::abs(p[1] - g) < 0.05f && std::abs(p[2] - b) < 0.05f;
    };
    const world_render_rgb land = screen_pixel(centre - 250.0);
    const world_render_rgb shallows = screen_pixel(centre + 250.0);
    const world_render_rgb ocean = screen_pixel(centre);
    EXPECT_TRUE(near(land, 1.0f, 0.0f, 0.0f)) << land[0] << " " << land[1] << " " << land[2];
    EXPECT_TRUE(near(shallows, 0.0f, 1.0f, 0.0f)) << shallows[0] << " " << shallows[1] << " " << shallows[2];
    EXPECT_TRUE(near(ocean, 0.0f, 0.0f, 1.0f)) << ocean[0] << " " << ocean[1] << " " << ocean[2];

    requests.destroy_object(mesh);
    requests.execute_all(state.resource_manager);
}

// A monitor block in the running game, fed by a camera block through a microcontroller whose
// script paints the left half of the screen magenta: once the vehicle stands in the world
// before the view, the drawn frame shows the script's magenta over the screen's left half
// and the camera's picture, added to what lay behind, over its right half.
TEST_F(session_world_render, a_monitor_shows_its_scripts_drawing_and_its_cameras_picture_in_the_world)
{
    c_game_state_logic& logic = state.simulation->logic;
    c_scene& world = *state.scene;
    game_settings_get().game_mode_settings.infinite_batteries = true;
    auto* noon = new c_client_to_server_request_set_time_of_day_percent;
    noon->day_fraction = 0.5f;
    data.network.outgoing_requests.push(noon);
    frame();
    logic.fade_elapsed = logic.fade_duration;
    // Vehicles wake round the players' characters: the player's goes live once its tiles
    // have streamed in.
    for (int i = 0; i < 600 && world.get_focus_character() == nullptr; ++i)
    {
        world_render_now += 17;
        state.update(platform, data);
    }
    ASSERT_NE(world.get_focus_character(), nullptr);
    logic.player_view.debug_flying = 1;
    frame();
    state.simulation->camera_controller.free_offset = {0.0, 40.0, 0.0};
    for (int i = 0; i < 3; ++i)
        frame();
    const mm_camera_perspective& eye = state.simulation->camera_controller.camera_main;
    const mm_vec3_f64 eye_at = math_mat4_f64_translation(eye.transform);
    const auto unit = [](const mm_vec3_f64& v) {
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return mm_vec3_f64{v.x / l, v.y / l, v.z / l};
    };
    const auto cross = [](const mm_vec3_f64& a, const mm_vec3_f64& b) {
        return mm_vec3_f64{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const mm_vec3_f64 forward = unit({eye.transform.m[8], eye.transform.m[9], eye.transform.m[10]});

    // The vehicle: the monitor on a plate, the camera beside it, and a microcontroller whose
    // video input takes the camera and whose video output, through its script, feeds the
    // monitor.
    c_scene_vehicle_group source;
    c_scene_vehicle_body& body = *source.add_body(1);
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t z = -1; z <= 0; ++z)
            test_place_block(world.components, body, "01_block", {x, 0, z});
    c_scene_vehicle_component_base* placed_monitor = test_place_block(world.components, body, "monitor_3x2", {0, 1, 0});
    ASSERT_NE(placed_monitor, nullptr);
    ASSERT_NE(test_place_block(world.components, body, "camera_small", {4, 1, 0}), nullptr);
    const component_definition* chip =
        component_definition_library::find_variant(&world.components, mm_string("microprocessor"), 0);
    ASSERT_NE(chip, nullptr);
    vehicle_voxel_address address;
    address.voxel_position = {0, 1, 3};
    std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(*chip, address, body.unique_id);
    ASSERT_NE(made, nullptr);
    c_scene_vehicle_component_microprocessor* micro = made->as_microprocessor();
    ASSERT_NE(micro, nullptr);
    micro->design.width = 2;
    micro->design.length = 1;
    microprocessor_io_node& video_in =
        test_add_io_node(micro->design, logic_node_type_video, logic_node_mode_input, 0);
    microprocessor_io_node& video_out =
        test_add_io_node(micro->design, logic_node_type_video, logic_node_mode_output, 1);
    auto* script = static_cast<c_microprocessor_component_lua_script*>(
        create_microprocessor_node(c_microprocessor_component_lua_script::type));
    script->id = ++micro->design.id_counter;
    script->script = mm_string("function onDraw()\n"
                               "  screen.setColor(255, 0, 255)\n"
                               "  screen.drawRectF(0, 0, screen.getWidth() / 2, screen.getHeight())\n"
                               "end");
    script->in2.component_id = video_in.component_id;
    script->in2.node_index = 0;
    micro->design.group.nodes.push_back_owned(script);
    c_microprocessor_logic_node_input* fed = video_out.bridge->inputs.get(0);
    fed->component_id = script->id;
    fed->node_index = 1;
    micro->body_id = body.unique_id;
    micro->refresh_from_definition();
    micro->register_slots();
    micro->resize_surface_colors();
    ASSERT_TRUE(body.add_component(micro));
    made.release();
    source.links.push_back(vehicle_link{{4, 1, 0}, {0, 1, 3}, nullptr, nullptr, logic_node_type_video});
    source.links.push_back(vehicle_link{{1, 1, 3}, {0, 1, 0}, nullptr, nullptr, logic_node_type_video});
    const mm_string text = test_vehicle_file_text(world.components, source);
    ASSERT_TRUE(user_file_write(platform.file_system, mm_string("data/vehicles/monitor_journey.xml"), text));

    // Standing still 1.6 m ahead of the view, the screen (the monitor's +y face, its middle
    // at (0.25, 0.115, -0.125) in the vehicle) turned to face it.
    const mm_vec3_f64 face = {-forward.x, -forward.y, -forward.z};
    const mm_vec3_f64 across = unit(cross({0.0, 1.0, 0.0}, face));
    const mm_vec3_f64 depth = cross(across, face);
    mm_mat4_f64 place;
    math_mat4_f64_set_identity(place);
    const mm_vec3_f64 axes[3] = {across, face, depth};
    for (int c = 0; c < 3; ++c)
    {
        place.m[c * 4 + 0] = axes[c].x;
        place.m[c * 4 + 1] = axes[c].y;
        place.m[c * 4 + 2] = axes[c].z;
    }
    const mm_vec3_f64 middle{0.25, 0.115, -0.125};
    const mm_vec3_f64 target{eye_at.x + forward.x * 1.6, eye_at.y + forward.y * 1.6, eye_at.z + forward.z * 1.6};
    math_mat4_f64_translation(place) = {
        target.x - (across.x * middle.x + face.x * middle.y + depth.x * middle.z),
        target.y - (across.y * middle.x + face.y * middle.y + depth.y * middle.z),
        target.z - (across.z * middle.x + face.z * middle.y + depth.z * middle.z)};

    c_vehicle_spawn_record* record = world.vehicle_spawns.add_from_file(
        platform.file_system, mm_string("data/vehicles/monitor_journey.xml"), c_vehicle_spawn_list::root_user, place);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->despawn_pending);
    record->is_static = true;
    c_scene_vehicle_component_monitor* monitor = nullptr;
    for (int i = 0; i < 600 && monitor == nullptr; ++i)
    {
        frame();
        c_vehicle_local_container_entry* entry = world.vehicles.find_entry(record->id);
        if (entry == nullptr || !entry->is_spawned())
            continue;
        for (c_scene_vehicle_body* live : entry->group->bodies)
            for (c_scene_vehicle_component_base* block : live->components)
                if (auto* found = dynamic_cast<c_scene_vehicle_component_monitor*>(block))
                    monitor = found;
    }
    ASSERT_NE(monitor, nullptr) << "the vehicle never came alive";
    // Switched on, as a switch wired to it would.
    monitor->input_active.value = true;
    for (int i = 0; i < 4; ++i)
        frame();
    const c_vehicle_logic_data_video& video = monitor->input_video.value;
    EXPECT_NE(video.camera_vehicle_id, 0u) << "the camera reaches the monitor";
    EXPECT_EQ(video.script_count, 1u) << "the script reaches the monitor";
    EXPECT_EQ(monitor->script_error, 0u) << monitor->script_error_text.c_str();

    // The screen as the frame draws it: the view is moved 1.6 m before its middle.
    const monitor_screen_record* shown = nullptr;
    for (const monitor_screen_record& screen : state.simulation->render_batch->draw_lists.monitor_screens)
        if (screen.monitor == monitor)
            shown = &screen;
    ASSERT_NE(shown, nullptr) << "the monitor is not drawn";
    const mm_mat4_f64 screen = shown->transform;
    const double half_width = shown->half_width;
    const mm_vec3_f64 centre = math_mat4_f64_translation(screen);
    EXPECT_GT(screen.m[8] * forward.x + screen.m[9] * forward.y + screen.m[10] * forward.z, 0.99)
        << "the screen faces the view";
    mm_vec3_f64& offset = state.simulation->camera_controller.free_offset;
    offset = {offset.x + centre.x - forward.x * 1.6 - eye_at.x, offset.y + centre.y - forward.y * 1.6 - eye_at.y,
              offset.z + centre.z - forward.z * 1.6 - eye_at.z};
    for (int i = 0; i < 6; ++i)
        frame();
    // A point of the screen along its pixel rows: -1 is the left edge, 1 the right.
    const auto window_point = [&](double u) {
        const mm_vec3_f64 point{centre.x + screen.m[0] * u * half_width, centre.y + screen.m[1] * u * half_width,
                                centre.z + screen.m[2] * u * half_width};
        const mm_vec2 ndc = eye.project_point(point);
        return std::array<int, 2>{std::clamp(int((ndc.x + 1.0f) * 0.5f * float(size)), 0, size - 1),
                                  std::clamp(int((ndc.y + 1.0f) * 0.5f * float(size)), 0, size - 1)};
    };
    const std::array<int, 2> left = window_point(-0.5);
    const std::array<int, 2> right = window_point(0.5);
    ASSERT_NE(left, right) << "the quarters fall on distinct pixels";

    const world_render_rgb drawn = world_render_pixel(left[0], left[1]);
    const world_render_rgb picture = world_render_pixel(right[0], right[1]);
    // Switched off, the screen shows neither: what each quarter gained is the monitor's.
    monitor->input_active.value = false;
    for (int i = 0; i < 4; ++i)
        frame();
    const world_render_rgb off_left = world_render_pixel(left[0], left[1]);
    const world_render_rgb off_right = world_render_pixel(right[0], right[1]);
    const auto gain = [](const world_render_rgb& on, const world_render_rgb& off) {
        return world_render_rgb{on[0] - off[0], on[1] - off[1], on[2] - off[2]};
    };
    const world_render_rgb drawing_gain = gain(drawn, off_left);
    const world_render_rgb picture_gain = gain(picture, off_right);
    const auto rgb_text = [](const world_render_rgb& p) {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    // How much more red and blue than green a gain holds.
    const auto magenta = [](const world_render_rgb& p) { return std::min(p[0] - p[1], p[2] - p[1]); };
    EXPECT_GT(magenta(drawing_gain), 0.1f) << "the drawing: " << rgb_text(drawn) << " over " << rgb_text(off_left);
    EXPECT_GT(picture_gain[0] + picture_gain[1] + picture_gain[2], 0.1f)
        << "the camera's picture: " << rgb_text(picture) << " over " << rgb_text(off_right);
    EXPECT_LT(magenta(picture_gain), magenta(drawing_gain) - 0.1f)
        << "the picture is not the drawing: " << rgb_text(picture) << " over " << rgb_text(off_right);
}

// The wardrobe's studio goes through the same pipeline into the window: the frame replaces
// what the window held.
TEST_F(session_world_render, the_wardrobe_studio_is_drawn_through_the_pipeline)
{
    frame();
    mm_camera_perspective camera;
    camera.field_of_view = 0.7f;
    camera.far_plane = 20100.0f;
    math_mat4_f64_translation(camera.transform) = {0.0, 10.0, 0.0};
    camera.update(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    state.game_states.renderer_service.render_studio(platform, state.resource_events_b, *state.scene, camera,
                                                     8000.0f);
    const world_render_rgb p = world_render_pixel(size / 2, size / 2);
    for (float c : p)
        EXPECT_TRUE(std::isfinite(c));
    EXPECT_FALSE(p[0] > 0.9f && p[1] < 0.1f && p[2] > 0.9f) << "the studio frame was drawn";
}

// The map screen in the running game at 320 x 180, over the generated start island at noon:
// opened with the player, a waypoint set on the chart, a vehicle and a script's dashed circle,
// then on the research tab; closed, the world with the HUD and the waypoint's marker. The main
// things are probed where the cameras put them, then both pictures are compared with the
// ones a person looked at.
TEST_F(session_world_render, the_map_open_and_closed_match_the_judged_pictures)
{
    constexpr int width = 320;
    constexpr int height = 180;
    GLFWwindow* window = glfwGetCurrentContext();
    resize_window(width, height);
    if (HasFatalFailure())
        return;

    c_game_state_logic& logic = state.simulation->logic;
    c_scene& world = *state.scene;
    world.map_data.clear_fog();
    // The rules that show the player, the vehicles and the waypoint in the world.
    game_settings::difficulty& rules = game_settings_get().difficulty_settings;
    rules.map_show_players = true;
    rules.map_show_vehicles = true;
    rules.show_3d_waypoints = true;
    auto* noon = new c_client_to_server_request_set_time_of_day_percent;
    noon->day_fraction = 0.5f;
    data.network.outgoing_requests.push(noon);
    // A calm, clear day, the weather held by the host's override: the wind's streaks are placed
    // at random, which no judged picture can hold, and the wind dies down over the ticks below.
    game_settings_get().game_mode_settings.override_weather = true;
    auto* calm = new c_client_to_server_request_set_weather_parameters;
    data.network.outgoing_requests.push(calm);
    frame();
    logic.fade_elapsed = logic.fade_duration;
    // The welcome places the player; the character goes live once the tiles round it have
    // streamed in, which the loading threads take a varying number of ticks to do. The same
    // number of ticks every run puts the sea's waves in the same place.
    for (int i = 0; i < 600; ++i)
    {
        world_render_now += 17;
        state.update(platform, data);
    }
    ASSERT_NE(world.get_focus_character(), nullptr);
    const mm_vec3_f64 player = math_mat4_f64_translation(world.focus_object->transform);
    // The start island's spawn point is indoors: the view is lifted over the roofs.
    logic.player_view.debug_flying = 1;
    frame();
    state.simulation->camera_controller.free_offset = {0.0, 40.0, 0.0};
    for (int i = 0; i < 3; ++i)
        frame();
    const mm_camera_perspective& eye = state.simulation->camera_controller.camera_main;
    const mm_vec3_f64 eye_at = math_mat4_f64_translation(eye.transform);

    // A vehicle and a script's dashed circle east of the player, clear of the research panel
    // on the left, as the host's events give them.
    auto* hud_map = static_cast<c_mission_map*>(state.simulation->map);
    c_server_to_client_event_add_map_vehicle vehicle;
    vehicle.vehicle_id = 77;
    vehicle.position = {player.x + 500.0, 0.0, player.z + 150.0};
    vehicle.rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    vehicle.value = 1;
    world.map_data.apply_add_map_vehicle(vehicle, world.vehicle_spawns);
    c_server_to_client_event_add_map_object circle;
    circle.marker_type = 8;
    circle.position = {player.x + 200.0, 0.0, player.z - 200.0};
    circle.radius = 250.0f;
    circle.ui_id = 5;
    circle.color = 0xFF2020F0u;
    world.map_data.apply_add_map_object(circle);

    // Opened, the chart comes to rest round the player; the waypoint is set on it 300 m
    // ahead of the view, far enough from the top and bottom rows that it is not pinned
    // clear of them.
    hud_map->toggle(data, state.game_to_logic);
    for (int i = 0; i < 4 && state.simulation->render_batch->map_view == 0; ++i)
        frame();
    hud_map->zoom_target = 700.0f;
    for (int i = 0; i < 60; ++i)
        frame();
    const double ahead = std::hypot(eye.transform.m[8], eye.transform.m[10]);
    const mm_vec3_f64 waypoint{eye_at.x + eye.transform.m[8] / ahead * 300.0, 5.0,
                               eye_at.z + eye.transform.m[10] / ahead * 300.0};
    hud_map->set_waypoint_at_screen(platform, hud_map->map_camera.project_point(waypoint));
    ASSERT_NEAR(hud_map->waypoint_position.x, waypoint.x, 1.0);
    ASSERT_NEAR(hud_map->waypoint_position.z, waypoint.z, 1.0);
    for (int i = 0; i < 2; ++i)
        frame();

    using rgb = std::array<int, 3>;
    // A pixel of a picture (rows top first) at a camera's screen point, `dy` pixels lower.
    const auto pixel_at = [&](const std::vector<uint8_t>& picture, const mm_camera& camera, const mm_vec3_f64& point,
                              int dy = 0) {
        const mm_vec2 ndc = camera.project_point(point);
        const int x = std::clamp(int((ndc.x + 1.0f) * 0.5f * float(width)), 0, width - 1);
        const int y = std::clamp(int((1.0f - ndc.y) * 0.5f * float(height)) + dy, 0, height - 1);
        const uint8_t* p = &picture[(size_t(y) * width + size_t(x)) * 4];
        return rgb{p[0], p[1], p[2]};
    };
    // Whether a pixel within `r` of a camera's screen point passes `test`.
    const auto near = [&](const std::vector<uint8_t>& picture, const mm_camera& camera, const mm_vec3_f64& point, int r,
                          auto test) {
        const mm_vec2 ndc = camera.project_point(point);
        const int cx = int((ndc.x + 1.0f) * 0.5f * float(width));
        const int cy = int((1.0f - ndc.y) * 0.5f * float(height));
        for (int y = std::max(0, cy - r); y <= std::min(height - 1, cy + r); ++y)
            for (int x = std::max(0, cx - r); x <= std::min(width - 1, cx + r); ++x)
            {
                const uint8_t* p = &picture[(size_t(y) * width + size_t(x)) * 4];
                if (test(rgb{p[0], p[1], p[2]}))
                    return true;
            }
        return false;
    };
    const auto white = [](const rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto red = [](const rgb& p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; };
    const auto text = [](const rgb& p) {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    const auto read_window = [&] {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return test_read_target_picture(width, height);
    };

    const std::vector<uint8_t> chart = read_window();
    const mm_camera& map_camera = hud_map->map_camera;
    const rgb land = pixel_at(chart, map_camera, {player.x - 150.0, 0.0, player.z - 50.0});
    EXPECT_TRUE(land[1] > land[2] + 40 && land[0] > 120) << "the island's land, " << text(land);
    EXPECT_TRUE(white(pixel_at(chart, map_camera, player))) << "the player";
    // The pin's stem lies below the waypoint's point.
    EXPECT_TRUE(white(pixel_at(chart, map_camera, waypoint, 4))) << "the waypoint";
    EXPECT_TRUE(white(pixel_at(chart, map_camera, vehicle.position))) << "the vehicle where the host put it";
    // The circle's ring, sampled all round: dashes and the gaps between them.
    int dashes = 0;
    for (int k = 0; k < 64; ++k)
    {
        const double a = 2.0 * std::numbers::pi * k / 64.0;
        dashes += red(pixel_at(chart, map_camera,
                               {circle.position.x + 250.0 * std::cos(a), 0.0, circle.position.z + 250.0 * std::sin(a)}))
                      ? 1
                      : 0;
    }
    EXPECT_GE(dashes, 12) << "the circle's dashes";
    EXPECT_LE(dashes, 52) << "with gaps between";
    EXPECT_TRUE(near(chart, map_camera, circle.position, 4, red)) << "the circle's \"?\"";

    hud_map->tab_index = 5;
    hud_map->select_tab_by_index(6);
    for (int i = 0; i < 10; ++i)
        frame_with_the_bar_faded();
    ASSERT_EQ(hud_map->panel->current_view, c_ui_element_map_interface::view_research);
    const std::vector<uint8_t> open = read_window();

    hud_map->close(data, state.game_to_logic);
    for (int i = 0; i < 10; ++i)
        frame_with_the_bar_faded();
    const std::vector<uint8_t> closed = read_window();
    // The waypoint's marker, a dark ring on the sea where the view sees the point.
    const rgb sea = pixel_at(closed, eye, {waypoint.x - 60.0, 5.0, waypoint.z});
    EXPECT_TRUE(near(closed, eye, waypoint, 3, [](const rgb& p) { return p[0] + p[1] + p[2] < 150; }))
        << "the waypoint's marker";
    EXPECT_GT(sea[2], sea[0] + 30) << "the sea round it, " << text(sea);
    // The HUD: the clock's grey panel over the sky at the top right; the key hints' strip
    // shows only in photo mode, so the sea reaches the bottom.
    const auto at = [&](int x, int y) {
        const uint8_t* p = &closed[(size_t(y) * width + size_t(x)) * 4];
        return rgb{p[0], p[1], p[2]};
    };
    const auto grey = [](const rgb& p) { return std::abs(p[0] - p[2]) < 15 && p[0] > 60; };
    EXPECT_TRUE(grey(at(295, 10))) << "the clock, " << text(at(295, 10));
    EXPECT_GT(at(295, 30)[2], at(295, 30)[0] + 40) << "the sky below it, " << text(at(295, 30));
    EXPECT_FALSE(grey(at(160, 176))) << "no key hints outside photo mode, " << text(at(160, 176));

    {
        SCOPED_TRACE("the open map");
        expect_judged_picture(open, width, height, "render/session_map_open.png", 8, 2);
    }
    {
        // The sea's crests differ a little from run to run with the loading threads' timing.
        SCOPED_TRACE("the closed map");
        expect_judged_picture(closed, width, height, "render/session_map_closed.png", 8, 2);
    }
    glfwSetWindowSize(window, size, size);
}

// The player's own first-person view where a new game starts, inside the start island's hangar,
// at noon on a calm day: the eye stands at the head, clear of the player's own body, so no part
// of it crosses the view, and the floor the sun does not reach is lit by the sky and the lamp.
TEST_F(session_world_render, the_first_person_view_in_the_hangar_at_noon_is_clear_and_lit)
{
    constexpr int width = 320;
    constexpr int height = 180;
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_in_the_hangar_at_noon(width, height);
    if (me == nullptr)
        return;
    c_game_state_logic& logic = state.simulation->logic;

    using rgb = std::array<int, 3>;
    const auto block = [&](const std::vector<uint8_t>& picture, int cx, int cy, int r) {
        rgb sum{};
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[size_t(c)] += picture[(size_t(y) * width + size_t(x)) * 4 + size_t(c)];
        const int n = (2 * r + 1) * (2 * r + 1);
        return rgb{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const auto level = [](const rgb& p) { return p[0] + p[1] + p[2]; };
    const auto text = [](const rgb& p) {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    std::vector<uint8_t> ahead;
    for (const float yaw : {0.0f, 1.57f, 3.14f, -1.57f})
    {
        SCOPED_TRACE(yaw);
        state.simulation->camera_controller.yaw = yaw;
        state.simulation->camera_controller.pitch = 0.0f;
        for (int i = 0; i < 4; ++i)
            frame_with_the_bar_faded();
        // The view settles over a few frames, more of them on a loaded machine: the picture is
        // the first that barely differs from the frame before it.
        std::vector<uint8_t> picture;
        for (int i = 0; i < 40; ++i)
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadBuffer(GL_BACK);
            std::vector<uint8_t> next = test_read_target_picture(width, height);
            size_t changed = 0;
            for (size_t p = 0; !picture.empty() && p < next.size(); p += 4)
                changed += std::abs(int(next[p]) - int(picture[p])) + std::abs(int(next[p + 1]) - int(picture[p + 1])) +
                                       std::abs(int(next[p + 2]) - int(picture[p + 2])) >
                                   24
                               ? 1
                               : 0;
            const bool settled = !picture.empty() && changed < size_t(width * height / 200);
            picture = std::move(next);
            if (settled)
                break;
            frame_with_the_bar_faded();
        }
        if (ahead.empty())
            ahead = picture;
        // The eye's height over the floor the character stands on.
        const double eye = math_mat4_f64_translation(logic.player_view.view_transform).y;
        EXPECT_GT(eye - math_mat4_f64_translation(me->transform).y, 0.5) << "the eye stands above the capsule's middle";
        // The walls and the far side in the hangar's shade are the darkest of the scene above
        // the floor's deep corners; the player's own body seen from inside was black.
        for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{width / 2, height / 3}})
        {
            const rgb p = block(picture, x, y, 3);
            EXPECT_GT(level(p), 25) << "probe at " << x << " " << y << ": " << text(p);
        }
        for (int y = 8; y <= height / 2; y += 8)
            for (int x = 8; x < width - 8; x += 8)
            {
                const rgb p = block(picture, x, y, 4);
                EXPECT_GT(level(p), 15) << "a dark shard at " << x << " " << y << ": " << text(p);
            }
        // The floor in the roof's shade, lit by the sky at noon and by the hangar's lamp, 8 m
        // over it: the sky alone gave it about 90, nothing at all 5.
        const rgb floor = block(picture, width / 2, height * 9 / 10, 3);
        EXPECT_GT(level(floor), 150) << "the hangar's floor: " << text(floor);
    }
    {
        SCOPED_TRACE("the first-person view ahead in the hangar");
        expect_judged_picture(ahead, width, height, "render/first_person_hangar.png", 8, 2);
    }
    glfwSetWindowSize(window, size, size);
}

// The first-person field of view is the setting's, from the narrowest to the widest the
// settings offer: the camera the world is drawn through takes it once the view's blend settles,
// and a wider field shows more of the hangar, so the roof over the doorway reaches further down.
TEST_F(session_world_render, the_first_person_view_takes_the_field_of_view_setting_from_narrowest_to_widest)
{
    constexpr int width = 320;
    constexpr int height = 180;
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_in_the_hangar_at_noon(width, height);
    if (me == nullptr)
        return;
    c_game_state_simulation& simulation = *state.simulation;
    simulation.camera_controller.yaw = 0.0f;
    simulation.camera_controller.pitch = 0.0f;
    // The rows from the top down whose middle pixel is the roof's grey underside, down to the
    // closed door's green-blue steel.
    const auto roof_rows = [&](const std::vector<uint8_t>& picture) {
        int rows = 0;
        for (int y = 0; y < height; ++y, ++rows)
        {
            const size_t at = (size_t(y) * width + size_t(width / 2)) * 4;
            if (int(picture[at + 1]) > int(picture[at]) + 6)
                break;
        }
        return rows;
    };
    int narrower_roof = -1;
    for (const uint32_t degrees : {c_persistent_data::fov_min, 70u, c_persistent_data::fov_max})
    {
        SCOPED_TRACE(degrees);
        data.persistent.fov_first_person = degrees;
        // The view's field eases over 40 steps.
        for (int i = 0; i < 60; ++i)
            frame();
        const float radians = float(degrees) * std::numbers::pi_v<float> / 180.0f;
        EXPECT_NEAR(simulation.camera_controller.camera_main.field_of_view, radians, 0.005f);
        EXPECT_NEAR(simulation.world_render.camera.field_of_view, radians, 0.005f);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        const int roof = roof_rows(test_read_target_picture(width, height));
        EXPECT_GT(roof, narrower_roof) << "rows of roof over the doorway";
        narrower_roof = roof;
    }
    glfwSetWindowSize(window, size, size);
}

// The arm that holds an item in the first person reaches out with it along the look and stays
// in the lower right quarter of the view at every field of view the settings offer: what the
// held flashlight adds to the empty-handed picture lies there, and at the widest field, which
// sees furthest down, the flashlight is in sight. Without the reach the item hung at the hip,
// and the eye inside the chest put the body's meshes across a third of the view.
TEST_F(session_world_render, the_first_person_arm_and_held_item_stay_in_the_lower_right_quarter)
{
    constexpr int width = 320;
    constexpr int height = 180;
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_in_the_hangar_at_noon(width, height);
    if (me == nullptr)
        return;
    c_game_state_simulation& simulation = *state.simulation;
    simulation.camera_controller.yaw = 0.0f;
    simulation.camera_controller.pitch = 0.0f;
    c_character_inventory& inventory = me->owner_record->inventory_data;
    const auto picture_with = [&](uint32_t item) {
        inventory.slots[2].item = item;
        inventory.selected_slot = item != 0 ? 2 : 0;
        // The reach eases in over 20 ticks and the view's field over 40.
        for (int i = 0; i < 60; ++i)
            frame_with_the_bar_faded();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return test_read_target_picture(width, height);
    };
    for (const uint32_t degrees : {c_persistent_data::fov_min, 70u, c_persistent_data::fov_max})
    {
        SCOPED_TRACE(degrees);
        data.persistent.fov_first_person = degrees;
        const std::vector<uint8_t> empty = picture_with(0);
        const std::vector<uint8_t> held = picture_with(c_item_data::item_equipment_flashlight);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const size_t at = (size_t(y) * width + size_t(x)) * 4;
                int change = 0;
                for (size_t c = 0; c < 3; ++c)
                    change += std::abs(int(held[at + c]) - int(empty[at + c]));
                if (change < 60)
                    continue;
                (x >= width / 2 && y >= height / 2 ? inside : outside) += 1;
            }
        if (degrees == c_persistent_data::fov_max)
        {
            EXPECT_GT(inside, 400) << "the flashlight in the lower right quarter";
        }
        // A few pixels of the sea's crests differ between any two pictures.
        EXPECT_LT(outside, inside / 20 + 40) << "changed pixels outside it, " << inside << " inside";
    }
    glfwSetWindowSize(window, size, size);
}

// The wardrobe a new player meets, by day under the sun and at midnight under the studio's
// lamp: the character's chest, where the camera puts it, shows lit skin. A body drawn inside
// out (its front faces culled) showed its far side's inside, lit from behind: nearly black.
TEST_F(session_world_render, the_wardrobe_shows_its_character_lit_at_noon_and_at_midnight)
{
    constexpr int width = 320;
    constexpr int height = 180;
    GLFWwindow* window = glfwGetCurrentContext();
    if (stand_in_the_hangar_at_noon(width, height) == nullptr)
        return;
    for (const float day : {0.5f, 0.0f})
    {
        SCOPED_TRACE(day);
        auto* time = new c_client_to_server_request_set_time_of_day_percent;
        time->day_fraction = day;
        data.network.outgoing_requests.push(time);
        for (int i = 0; i < 30; ++i)
            frame();
        state.game_states.states.get(game_state_index_character_editor) = held_back[0];
        state.game_states.shared.requested = game_state_index_character_editor;
        state.switch_game_state(platform, data);
        for (int i = 0; i < 60; ++i)
            frame();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        const std::vector<uint8_t> picture = test_read_target_picture(width, height);
        // The chest: right of the middle, from two fifths of the way down.
        int sum = 0, dark = 0, count = 0;
        for (int y = height * 40 / 100; y < height * 52 / 100; ++y)
            for (int x = width * 69 / 100; x < width * 74 / 100; ++x)
            {
                const uint8_t* p = &picture[(size_t(y) * width + size_t(x)) * 4];
                const int level = p[0] + p[1] + p[2];
                sum += level;
                dark += level < 150 ? 1 : 0;
                ++count;
            }
        EXPECT_GT(sum / count, 400) << "the chest's mean level (of 765)";
        EXPECT_LT(dark, count / 20) << "the chest's dark pixels, of " << count;
        state.game_states.shared.requested = game_state_index_simulation;
        state.switch_game_state(platform, data);
        ASSERT_TRUE(state.is_simulation_current());
        state.game_states.states.get(game_state_index_character_editor) = nullptr;
    }
    glfwSetWindowSize(window, size, size);
}
