/*
 * Presses and releases the button of an audio play row in a real UI tree and looks at the OpenAL
 * source behind the row's voice. The fixture writes a wave file, starts the audio, loads the
 * manager and adds the row to a screen. A test then alternates button events, which change the
 * button's pressed state, with commits, which start the sound. The row's voice handle is the
 * evidence: the same voice, a new voice or none playing.
 */
#include "engine/audio/c_audio_manager.h"
#include "engine/audio/mm_audio_al.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_audio_play_once.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_bytes.h"
#include "support/test_files.h"
#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// A play row over a sound in a temporary "rom/", on OpenAL's null backend.
class audio_play_row : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        // Two seconds of a tone: still playing when pressed again.
        std::vector<int16_t> samples(44100);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(std::lround(8000.0 * std::sin(0.06 * double(i))));
        test_write_file(folder.file("rom/preview.wav"), test_wave_file(1, 22050, samples));
        platform.audio.init();
        manager.load(platform.audio, platform.file_system, 1.0f);
        auto* screen = static_cast<c_ui_element_composite_ext*>(
            ui.add_leaf_child(ui.ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 3.0f, 2.0f, 6, mm_color8{})));
        row = new c_ui_properties_element_audio_play_once;
        // The row holds pointers to the fixture's sound and gain, so a test picks another sound by
        // assigning to `sound` before a commit.
        row->sound_name = &sound;
        row->gain = &gain;
        row->width = 0.8f;
        row->height = 0.075f;
        row->x = 0.5f;
        row->y = 1.0f;
        row->anchor = 6;
        screen->add_child(ui.ctx, row);
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the row lets its voice go before the manager unloads and the
        // audio shuts down.
        row->voice = mm_audio_voice_handle();
        manager.unload();
        platform.audio.shutdown();
    }

    void commit() { row->commit_value(platform, ui.ctx, &manager); }

    static bool playing(const mm_audio_voice_handle& voice)
    {
        // Both links are checked before OpenAL is asked, because a voice that was stopped stays
        // reachable through its handle with a null source.
        if (voice.get() == nullptr || voice.get()->source == nullptr)
            return false;
        ALint state = 0;
        alGetSourcei(voice.get()->source->source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // The pointer over the play button, then its left button.
    void button(uint32_t action)
    {
        const c_ui_element_point_button& b = *row->play_button;
        // Centre of the button: from the row's corner at (0.5, 1.0) past the label and the gap,
        // then half the button's size.
        const mm_platform_cursor c = cursor_at(0.5f + row->label_width + row->control_gap + b.width * 0.5f, 1.0f + b.height * 0.5f);
        ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, c, 0, action);
    }

    test_temp_folder folder;
    // Declared after `folder`, whose path its initialiser reads.
    test_scoped_env data{"TIDEHOLLOW_DATA", folder.path()};
    c_audio_manager manager;
    mm_string sound{"preview.wav"};
    float gain = 0.5f;
    c_ui_properties_element_audio_play_once* row = nullptr;
};

} // namespace

TEST_F(audio_play_row, a_held_press_plays_once_and_a_new_press_restarts_the_sound)
{
    EXPECT_EQ(row->play_button->opacity, 0.0f);
    commit();
    EXPECT_EQ(row->voice.get(), nullptr);

    button(1);
    ASSERT_TRUE(row->play_button->is_pressed);
    commit();
    ASSERT_TRUE(playing(row->voice));
    // This copy still reaches the first voice once the row's handle has moved to another.
    const mm_audio_voice_handle first = row->voice;
    commit();
    commit();
    EXPECT_EQ(row->voice.get(), first.get());

    button(0);
    commit();
    button(1);
    commit();
    // The first voice was stopped and let go; the sound plays again.
    EXPECT_EQ(first.get()->source, nullptr);
    EXPECT_TRUE(playing(row->voice));
    EXPECT_NE(row->voice.get(), first.get());
}

TEST_F(audio_play_row, a_missing_sound_or_audio_manager_plays_nothing)
{
    // Outside "rom/": refused.
    test_write_file(folder.file("outside.wav"), test_wave_file(1, 22050, std::vector<int16_t>(22050, 1000)));
    sound = mm_string("../outside.wav");
    button(1);
    commit();
    EXPECT_FALSE(playing(row->voice));
    button(0);
    commit();
    sound = mm_string("preview.wav");
    button(1);
    // The sound is valid again here, so the null manager alone keeps the row silent.
    row->commit_value(platform, ui.ctx, nullptr);
    EXPECT_FALSE(playing(row->voice));
}
