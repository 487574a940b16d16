#include "support/audio_test_support.h"

#include "engine/audio/c_audio_sound_bank.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{

// The main thread's editors and the logic thread's components ask one bank for names at
// the same time; every name must be loaded once and the list must stay whole.
TEST(sound_bank_threads, names_asked_for_from_two_threads_are_each_listed_once)
{
    audio_fixture f;
    f.put_tone("audio/shared.wav", 441);
    c_audio_sound_bank bank;
    constexpr int names = 300;
    auto ask = [&](int offset) {
        for (int i = 0; i < names; ++i)
        {
            int n = (i + offset) % names;
            std::string name = n % 10 == 0 ? "audio/shared.wav" : "audio/missing_" + std::to_string(n) + ".wav";
            bank.get_sound(f.files, mm_string(name.c_str()));
        }
    };
    std::thread other(ask, names / 2);
    ask(0);
    other.join();

    std::set<std::string> listed;
    for (const c_audio_sound& sound : bank.loaded_sounds)
        EXPECT_TRUE(listed.insert(sound.file_name.c_str()).second) << sound.file_name.c_str();
    EXPECT_EQ(listed.size(), size_t(names - names / 10 + 1));
}

} // namespace
