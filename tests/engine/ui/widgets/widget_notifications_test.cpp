/*
 * Drives input through a small widget tree and checks who gets told. A recording panel sits on the
 * root and holds a container, which holds a backdrop; handler links run from the backdrop up to
 * the panel, whose notes show the order and the sender of what arrived. Other tests cover the
 * hovered and captured pointers in the context, the edges of the hit box, and a widget's sound
 * played through audio voices.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "engine/ui/widgets/containers/c_ui_element_group.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"

#include "support/ui_root_fixture.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A screen panel that writes down every notification that reaches it and answers keys as
// told.
class panel : public c_ui_element_composite_ext
{
public:
    panel() : c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{}) {}

    struct note
    {
        std::string kind;
        c_ui_element_composite_ext* sender;
        c_ui_element_composite_ext* element;
        int32_t value;
    };
    std::vector<note> notes;
    bool answer = true;

    void on_child_scroll(mm_ui_context&, c_ui_element_composite_ext* sender, int32_t wheel) override
    {
        notes.push_back({"scroll", sender, nullptr, wheel});
    }
    void on_child_hover(mm_ui_context&, c_ui_element_composite_ext* sender, c_ui_element_composite_ext* element,
                        uint32_t arg) override
    {
        notes.push_back({"hover", sender, element, int32_t(arg)});
    }
    void on_child_click(mm_ui_context&, c_ui_element_composite_ext* sender, uint32_t arg) override
    {
        notes.push_back({"click", sender, nullptr, int32_t(arg)});
    }
    // These overrides do not call the base, so a key that climbs the chain stops here, whichever
    // answer is set.
    bool on_char(mm_ui_context&, mm_ui_command_queue&, uint32_t) override { return answer; }
    bool on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t) override { return answer; }
    bool on_key_repeat(mm_ui_context&, mm_ui_command_queue&, e_key_code) override { return answer; }
};

class widget_notifications : public test_ui_root
{
protected:
    // A panel over the root's lower-left corner holding a container at (0.5, 0.5), which
    // holds a 1 x 1 backdrop: the backdrop spans (0.5, 0.5) to (1.5, 1.5) of the root.
    template <class Container>
    c_ui_element_background* build()
    {
        // The new widgets are handed to the tree, so screen and container are borrowed pointers:
        // they must not be deleted here and are of no use once the tree lets go of them.
        screen = static_cast<panel*>(ui.add_leaf_child(ui.ctx, new panel));
        container = screen->add_child(ui.ctx, new Container(0.5f, 0.5f, 1.0f, 1.0f, 6, mm_color8{}));
        return container->add_child(
            ui.ctx, new c_ui_element_background(0.0f, 0.0f, 1.0f, 1.0f, 6, mm_color8{0, 0, 0, 128}, true));
    }

    panel* screen = nullptr;
    c_ui_element_composite_ext* container = nullptr;
};

TEST_F(widget_notifications, a_group_passes_on_its_childs_notifications_and_a_plain_container_its_own)
{
    for (const bool grouped : {true, false})
    {
        SCOPED_TRACE(grouped ? "group" : "plain container");
        ui.release(ui.ctx);
        c_ui_element_background* clicked =
            grouped ? build<c_ui_element_group>() : build<c_ui_element_composite_ext>();
        // A group forwards its child's notification with the child as sender, while a plain
        // container puts itself there. The panel therefore sees the backdrop in the first pass and
        // the container in the second.
        c_ui_element_composite_ext* expected_sender = grouped ? clicked : container;
        EXPECT_EQ(clicked->handler, container);
        EXPECT_EQ(container->handler, screen);
        EXPECT_EQ(screen->handler, nullptr);

        // (1, 1) is the middle of the backdrop's box. This call brings the hover and the click
        // note; the next move, with the cursor already there and no wheel turn, adds nothing; the
        // last one adds the scroll with -2, which makes three.
        click_at(1.0f, 1.0f);
        ui.on_cursor_move(platform, cursor_at(1.0f, 1.0f), 0.0f, 0.0f, 0);
        ui.on_cursor_move(platform, cursor_at(1.0f, 1.0f), 0.0f, 0.0f, -2);
        ASSERT_EQ(screen->notes.size(), 3u);
        // The hover keeps the element that became hovered, whatever the sender.
        EXPECT_EQ(screen->notes[0].kind, "hover");
        EXPECT_EQ(screen->notes[0].sender, expected_sender);
        EXPECT_EQ(screen->notes[0].element, clicked);
        EXPECT_EQ(screen->notes[1].kind, "click");
        EXPECT_EQ(screen->notes[1].sender, expected_sender);
        EXPECT_EQ(screen->notes[2].kind, "scroll");
        EXPECT_EQ(screen->notes[2].sender, expected_sender);
        EXPECT_EQ(screen->notes[2].value, -2);
    }
}

TEST_F(widget_notifications, motion_without_a_wheel_turn_notifies_nobody)
{
    build<c_ui_element_composite_ext>();
    ui.on_cursor_move(platform, cursor_at(1.0f, 1.0f), 0.0f, 0.0f, 0);
    // The first move makes the backdrop hovered and is noted, so the notes are cleared to leave
    // just what the second move causes.
    screen->notes.clear();
    ui.on_cursor_move(platform, cursor_at(1.1f, 1.2f), 0.05f, 0.05f, 0);
    EXPECT_TRUE(screen->notes.empty());
}

TEST_F(widget_notifications, keys_climb_the_handler_chain_and_end_false_where_it_ends)
{
    c_ui_element_background* leaf = build<c_ui_element_group>();
    for (const bool answer : {true, false})
    {
        screen->answer = answer;
        // The keys are given to the leaf directly, without the root: they pass from the backdrop
        // to the group and on to the panel, and the panel's answer has to come back unchanged.
        EXPECT_EQ(leaf->on_char(ui.ctx, ui.commands, 'a'), answer);
        EXPECT_EQ(leaf->on_key(platform, ui.ctx, ui.commands, e_key_code(61), 1), answer);
        EXPECT_EQ(leaf->on_key_repeat(ui.ctx, ui.commands, e_key_code(63)), answer);
    }
    // The panel's own base, which has no handler, answers false.
    c_ui_element_composite_ext lone(0.0f, 0.0f, 1.0f, 1.0f, 6, mm_color8{});
    EXPECT_FALSE(lone.on_char(ui.ctx, ui.commands, 'a'));
    EXPECT_FALSE(lone.on_key(platform, ui.ctx, ui.commands, e_key_code(61), 1));
    EXPECT_FALSE(lone.on_key_repeat(ui.ctx, ui.commands, e_key_code(63)));
    // Notifications of a widget without handler go nowhere.
    lone.on_hover_enter(ui.ctx);
    lone.on_release(ui.ctx, 0.5f, 0.5f, ui.commands);
    lone.on_mouse_move(ui.ctx, 0.5f, 0.5f, 0.0f, 0.0f, 3);
}

TEST_F(widget_notifications, releasing_the_hovered_and_captured_widget_clears_both)
{
    c_ui_element_background* leaf = build<c_ui_element_composite_ext>();
    const mm_platform_cursor over = cursor_at(1.0f, 1.0f);
    // The move sets hovered and the press sets captured. Both are bare pointers in the context, so
    // one left behind after the release could send later input to a released widget.
    ui.on_cursor_move(platform, over, 0.0f, 0.0f, 0);
    ui.on_mouse_button(platform, over, 0, 1);
    ASSERT_EQ(ui.ctx.hovered, leaf);
    ASSERT_EQ(ui.ctx.captured, leaf);
    // Released by itself (as a screen does before removing a part), not through its parent.
    leaf->release(ui.ctx);
    EXPECT_EQ(ui.ctx.hovered, nullptr);
    EXPECT_EQ(ui.ctx.captured, nullptr);
    // The button's release then reaches nothing.
    ui.on_mouse_button(platform, over, 0, 0);
}

TEST_F(widget_notifications, the_cursor_is_inside_only_strictly_within_the_box)
{
    // A 0.5 x 0.25 widget at (0.25, 0.5) in a panel at (1, 0.5) of the root: its box spans
    // (1.25, 1) to (1.75, 1.25) of the root, in a landscape and in a portrait window whose
    // aspects (2 and 1/2) carry the points to window units and back exactly.
    screen = static_cast<panel*>(ui.add_leaf_child(ui.ctx, new panel));
    screen->x = 1.0f;
    screen->y = 0.5f;
    auto* widget =
        screen->add_child(ui.ctx, new c_ui_element_composite_ext(0.25f, 0.5f, 0.5f, 0.25f, 6, mm_color8{}));
    struct point_case
    {
        float x, y;
        bool inside;
    };
    // The first three points are inside, two of them only 0.01 from the edges of a corner. The
    // next four lie exactly on an edge, which counts as outside, and the last two are clear of the
    // box. The edge values are exact in binary, so rounding does not blur the strict comparison.
    const point_case cases[] = {{1.5f, 1.125f, true},  {1.26f, 1.01f, true},   {1.74f, 1.24f, true},
                                {1.25f, 1.125f, false}, {1.75f, 1.125f, false}, {1.5f, 1.0f, false},
                                {1.5f, 1.25f, false},  {1.0f, 1.125f, false},  {1.5f, 1.5f, false}};
    struct window_case
    {
        int32_t w, h;
    };
    for (const window_case win : {window_case{2000, 1000}, window_case{1000, 2000}})
    {
        window(win.w, win.h);
        for (const point_case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << win.w << " x " << win.h << " at " << c.x << ", " << c.y);
            const mm_platform_cursor at = cursor_at(c.x, c.y);
            // Both calls take the window units that cursor_at makes from root units. The local
            // position is counted from the widget's lower-left corner: (1.5, 1.125) gives (0.25,
            // 0.125).
            EXPECT_EQ(widget->contains_cursor(platform, at.x, at.y), c.inside);
            const mm_vec2 local = widget->get_cursor_local_position(platform, at.x, at.y);
            EXPECT_NEAR(local.x, c.x - 1.25f, 1e-5f);
            EXPECT_NEAR(local.y, c.y - 1.0f, 1e-5f);
        }
    }
}

TEST(widget_sound, a_widget_plays_its_sound_once_at_its_opacity_through_the_audio_manager)
{
    mm_audio audio;
    audio.init();
    ASSERT_NE(audio.context, nullptr);
    c_audio_manager player;
    player.audio = &audio;
    c_audio_sound sound;
    sound.buffer.reset(new mm_sound_buffer);
    // 4410 samples at 44100 Hz are a tenth of a second. The loader takes a size in bytes, so two
    // per sample give 8820, and it answers false on success.
    const std::vector<int16_t> silence(4410, 0);
    ASSERT_FALSE(sound.buffer.get()->load_pcm_mono16(silence.data(), uint32_t(silence.size() * 2), 44100));

    c_ui_element_composite_ext widget(0.0f, 0.0f, 1.0f, 1.0f, 6, mm_color8{});
    widget.set_opacity(0.25f);
    auto playing = [&] {
        uint32_t count = 0;
        for (const mm_audio_source& voice : audio.voices)
            count += voice.playing;
        return count;
    };
    // A sound that was given no buffer and a missing manager are both quietly ignored: neither
    // call may take up a voice.
    widget.play_sound(c_audio_sound(), &player);
    widget.play_sound(sound, nullptr);
    EXPECT_EQ(playing(), 0u);

    // A voice another sound left at a low pitch plays the widget's sound at pitch 1.
    alSourcef(audio.voices[0].source, AL_PITCH, 0.5f);
    widget.play_sound(sound, &player);
    ASSERT_EQ(playing(), 1u);
    // With no voice playing, the sound lands in voice 0, the one whose pitch was lowered, so the
    // checks below look at the reused voice.
    EXPECT_EQ(audio.voices[0].buffer.get(), sound.buffer.get());
    EXPECT_EQ(audio.voices[0].gain, 0.25f);
    ALfloat pitch = 0.0f;
    alGetSourcef(audio.voices[0].source, AL_PITCH, &pitch);
    EXPECT_EQ(pitch, 1.0f);
}

} // namespace
