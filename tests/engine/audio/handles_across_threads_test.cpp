#include "support/audio_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{

// A game thread plays voices and feeds emitters through the audio system's lock, and drops
// its handles without it while the main thread's frame update drops the audio system's own
// references: each handle's last drop happens on one thread or the other.
TEST(audio_handles, voices_and_emitters_dropped_on_another_thread_while_the_frame_updates)
{
    audio_fixture f;
    mm_sound_buffer_handle click = f.load(f.put_tone("click.wav", 64));
    ASSERT_NE(click.get(), nullptr);
    std::vector<int16_t> pcm = test_tone(4000, 1, 22050);

    std::atomic<bool> done{false};
    std::thread game([&] {
        for (int i = 0; i < 300; ++i)
        {
            mm_audio_voice_handle voice;
            f.audio.play_voice(click, 1.0f, false, voice);
            mm_sound_emitter_handle emitter;
            f.audio.create_emitter(emitter);
            {
                mm_ticket_lock_guard guard(&f.audio.lock);
                mm_sound_emitter::queue_pcm(emitter, pcm.data(), uint32_t(pcm.size() * 2), 22050);
            }
            // Every other round the click has time to end first, so the main thread lets go
            // of the voice before this one does.
            if (i % 2 == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        done = true;
    });
    while (!done)
    {
        f.audio.update_voices(f.files);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    game.join();

    // Every voice ends and every emitter its creator let go is freed.
    auto settled = [&] {
        for (const mm_audio_source& v : f.audio.voices)
            if (v.voice.get() != nullptr)
                return false;
        return f.audio.emitters.empty();
    };
    EXPECT_TRUE(test_wait_for([&] { f.audio.update_voices(f.files); }, settled));
}

} // namespace
