#include "session_world_render_fixture.h"

// What the held items show in the running game's own frame, in the start island's hangar.

namespace
{

constexpr int32_t held_items_use_action = 21;

// The mean level (0 to 765) of a square of the picture around (cx, cy), rows from the bottom.
int held_items_level(const std::vector<uint8_t>& picture, int width, int cx, int cy, int r)
{
    int sum = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            for (size_t c = 0; c < 3; ++c)
                sum += picture[(size_t(y) * size_t(width) + size_t(x)) * 4 + c];
    return sum / ((2 * r + 1) * (2 * r + 1));
}

} // namespace

class held_items_render : public session_world_render
{
protected:
    static constexpr int width = 160;
    static constexpr int height = 90;

    // The player in the hangar at the given time of day, the item in hand (in its slot, full),
    // looking ahead at `pitch` (down when positive); null when it could not be set.
    c_scene_object_character* stand_with(uint32_t item, uint32_t slot, float day, float pitch)
    {
        c_scene_object_character* me = stand_in_the_hangar_at_noon(width, height);
        if (me == nullptr)
            return nullptr;
        auto* time = new c_client_to_server_request_set_time_of_day_percent;
        time->day_fraction = day;
        data.network.outgoing_requests.push(time);
        c_character_inventory& inventory = me->owner_record->inventory_data;
        inventory.slots[slot] = c_inventory_item(item);
        inventory.slots[slot].oxygen = c_item_data::get(item).charge_capacity;
        inventory.selected_slot = slot;
        state.simulation->camera_controller.yaw = 0.0f;
        state.simulation->camera_controller.pitch = pitch;
        for (int i = 0; i < 60; ++i)
            frame_with_the_bar_faded();
        return me;
    }
    // The bound use action, pressed and held for `held` frames, then released.
    void use(int held)
    {
        state.game_to_logic.push_key_action(held_items_use_action, 1);
        for (int i = 0; i < held; ++i)
            frame_with_the_bar_faded();
        state.game_to_logic.push_key_action(held_items_use_action, 0);
    }
    std::vector<uint8_t> picture_after(int frames)
    {
        for (int i = 0; i < frames; ++i)
            frame_with_the_bar_faded();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return test_read_target_picture(width, height);
    }
};

// At midnight the floor ahead lies in the dark beyond the hangar's lamp: the flashlight, switched
// on with the use key, throws a bright pool of light on it; switched off, the floor is dark again.
TEST_F(held_items_render, the_flashlight_switched_on_lights_the_floor_ahead_at_night)
{
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_with(c_item_data::item_equipment_flashlight, 2, 0.0f, 0.6f);
    if (me == nullptr)
        return;
    // Out of the hangar, whose lamp lights its floor, onto the slipway below its shut door.
    const mm_vec3_f64 inside = math_mat4_f64_translation(me->transform);
    me->set_position(&state.scene->physics, inside.x, inside.y + 1.0, inside.z + 18.0);
    const c_inventory_item& held = me->owner_record->inventory_data.slots[2];
    const std::vector<uint8_t> dark = picture_after(30);
    ASSERT_FALSE(held.is_active);
    // What the light adds at a point of the view (rows from the top).
    const auto gain = [&](const std::vector<uint8_t>& picture, int x, int y) {
        return held_items_level(picture, width, x, y, 4) - held_items_level(dark, width, x, y, 4);
    };

    use(2);
    const std::vector<uint8_t> lit = picture_after(20);
    ASSERT_TRUE(held.is_active) << "the use key switched the flashlight on";
    EXPECT_TRUE(me->owner_record->is_flashlight);
    const int centre = gain(lit, width / 2, height / 2);
    EXPECT_GT(centre, 40) << "the ground where the player looks, from "
                          << held_items_level(dark, width, width / 2, height / 2, 4);
    // The beam is a cone along the look: the view's top corners, far off its axis, gain far less.
    EXPECT_LT(gain(lit, 8, 8), centre / 2);
    EXPECT_LT(gain(lit, width - 8, 8), centre / 2);

    use(2);
    const std::vector<uint8_t> again = picture_after(20);
    EXPECT_FALSE(held.is_active);
    EXPECT_FALSE(me->owner_record->is_flashlight);
    EXPECT_LT(std::abs(gain(again, width / 2, height / 2)), 10) << "switched off, the ground is dark again";
    glfwSetWindowSize(window, size, size);
}

// Held down, the use key makes the fire extinguisher spray: a stream of white droplets flies
// out ahead of the player and falls to the floor, drawn into the frame; let go, the spray falls,
// fades and is gone, and the picture is the one before.
TEST_F(held_items_render, the_fire_extinguisher_held_on_sprays_white_water_ahead)
{
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_with(c_item_data::item_equipment_fire_extinguisher, 1, 0.5f, 0.3f);
    if (me == nullptr)
        return;
    const c_inventory_item& held = me->owner_record->inventory_data.slots[1];
    const float full = held.oxygen;
    const std::vector<uint8_t> before = picture_after(10);
    // Pixels that turned white: brighter in every channel and nearly grey.
    const auto whitened = [&](const std::vector<uint8_t>& picture, int& left, int& right) {
        int count = 0;
        left = width;
        right = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const size_t at = (size_t(y) * width + size_t(x)) * 4;
                const int r = picture[at], g = picture[at + 1], b = picture[at + 2];
                const bool brighter = r > before[at] + 40 && g > before[at + 1] + 40 && b > before[at + 2] + 40;
                if (!brighter || std::max({r, g, b}) - std::min({r, g, b}) > 40)
                    continue;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return count;
    };

    state.game_to_logic.push_key_action(held_items_use_action, 1);
    const std::vector<uint8_t> spraying = picture_after(45);
    ASSERT_TRUE(held.is_active) << "the use key opened the extinguisher";
    EXPECT_LT(held.oxygen, full) << "its water is spent";
    EXPECT_FALSE(state.simulation->render_batch->draw_lists.water_jets.empty()) << "the spray is submitted";
    int left = 0, right = 0;
    const int white = whitened(spraying, left, right);
    EXPECT_GT(white, width * height / 100) << "white spray in the view";
    EXPECT_LT(white, width * height / 2);
    // The stream leaves the hand on the right and goes out ahead, about the middle of the view.
    EXPECT_LT(left, width * 2 / 3);
    EXPECT_GT(right, width / 3);

    state.game_to_logic.push_key_action(held_items_use_action, 0);
    const std::vector<uint8_t> after = picture_after(400);
    EXPECT_FALSE(held.is_active);
    EXPECT_TRUE(state.scene->jet_effects.strips.empty()) << "the last drops are gone";
    EXPECT_LT(whitened(after, left, right), width * height / 400) << "no spray is left in the view";
    glfwSetWindowSize(window, size, size);
}

// The hangar's workbench terminal and its door's button are there to be seen: looked at from
// within reach, each shows its model where its box is, and the look picks it, at its middle
// and off towards its edge alike.
TEST_F(held_items_render, the_hangar_terminal_and_door_button_show_and_answer_a_look)
{
    GLFWwindow* window = glfwGetCurrentContext();
    c_scene_object_character* me = stand_in_the_hangar_at_noon(width, height);
    if (me == nullptr)
        return;
    c_scene& world = *state.scene;
    c_game_state_logic& logic = state.simulation->logic;
    const mm_vec3_f64 spawn = math_mat4_f64_translation(me->transform);
    const c_pseudo_data_tile* cell = world.tile_layout.find_tile_at(spawn.x, spawn.z);
    ASSERT_TRUE(cell != nullptr && cell->tile != nullptr);
    for (const char* label : {"workbench", "hangar door"})
    {
        SCOPED_TRACE(label);
        c_scene_object_interactable* use = nullptr;
        for (c_scene_object_interactable* i : cell->tile->definition.interactables)
            if (std::string(i->label.c_str()) == label &&
                (use == nullptr || math_vec3_f64_distance(math_mat4_f64_translation(i->transform), spawn) <
                                       math_vec3_f64_distance(math_mat4_f64_translation(use->transform), spawn)))
                use = i;
        ASSERT_NE(use, nullptr);
        const mm_vec3_f64 at = math_mat4_f64_translation(use->transform);
        // Two metres from it, on the side its model faces (towards the spawn).
        const double away_x = spawn.x - at.x, away_z = spawn.z - at.z;
        const double away = std::sqrt(away_x * away_x + away_z * away_z);
        me->set_position(&world.physics, at.x + 2.0 * away_x / away, spawn.y, at.z + 2.0 * away_z / away);
        // The look at the middle last, for the picture.
        for (const double off : {0.4 * double(use->size.x), 0.0})
        {
            for (int i = 0; i < 30; ++i)
            {
                const mm_vec3_f64 eye = me->get_view_position(true, true);
                const double dx = at.x - eye.x - off * away_z / away, dz = at.z - eye.z + off * away_x / away;
                state.simulation->camera_controller.yaw = float(std::atan2(dx, dz));
                state.simulation->camera_controller.pitch =
                    float(-std::atan2(at.y - eye.y, std::sqrt(dx * dx + dz * dz)));
                frame_with_the_bar_faded();
            }
            EXPECT_EQ(logic.hovered_object, use) << "looked at " << off << " m from its middle";
        }
        // Just above the prompt, which the look's middle carries: the terminal's teal screen, the
        // button's yellow plate and red button; the hangar's walls and floor are greys.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        const std::vector<uint8_t> picture = test_read_target_picture(width, height);
        const bool terminal = use->interact_type == c_scene_object_interactable::interact_type_workbench;
        int coloured = 0;
        for (int y = height / 2 - 8; y < height / 2 - 1; ++y)
            for (int x = width / 2 - 6; x <= width / 2 + 6; ++x)
            {
                const uint8_t* p = &picture[(size_t(y) * width + size_t(x)) * 4];
                coloured += terminal ? int(p[1]) > int(p[0]) + 20 && int(p[2]) > int(p[0]) + 20
                                     : int(p[0]) > int(p[2]) + 30;
            }
        EXPECT_GT(coloured, 10) << (terminal ? "teal screen" : "yellow plate and red button") << " pixels";
    }
    glfwSetWindowSize(window, size, size);
}
