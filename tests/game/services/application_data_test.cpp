/*
 * Checks the application record through its public calls, mostly with tables of inputs run against
 * a fresh record so that no row can pass on a value left by the one before. Text comes in from the
 * command line, a Steam join callback or the environment, and the tests compare the flags, links
 * and fonts that result. The system texts and the character set are tested beside it, since links
 * quote the first and font building uses the second. The character set and the environment belong
 * to the whole process, so changes are scoped or undone before a test ends.
 */
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"

#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/document_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

}

TEST(application_data, command_lines_give_their_flags_and_connect_target)
{
    // Only the leading digits of the target count: 123abc gives 123, and a piece with none gives 0
    // while still setting connect. With nothing after it, +connect leaves the flag false. The
    // piece taken as the target is used up, so in "+connect -benchmark" the benchmark flag stays
    // false. Flags must match exactly, including case and the single dash.
    struct
    {
        const char* line;
        bool resume, new_game, connect, benchmark;
        uint64_t target;
    } cases[] = {
        {"", false, false, false, false, 0},
        {"-continue +connect 76561198012345678 -benchmark", true, false, true, true, 76561198012345678ull},
        // Above 2^53: kept exactly as a 64-bit integer.
        {"+connect 18446744073709551615", false, false, true, false, 18446744073709551615ull},
        // The next piece is the target, whatever it is.
        {"+connect -benchmark", false, false, true, false, 0},
        {"-benchmark +connect", false, false, false, true, 0},
        {"-resume -new_game", true, true, false, false, 0},
        {"-Resume -NEW_GAME --benchmark", false, false, false, false, 0},
        // Two blanks make an empty piece, which is then the target.
        {"+connect  5 -new_game", false, true, true, false, 0},
        {"+connect 123abc", false, false, true, false, 123},
        {"+connect 18446744073709551616", false, false, true, false, 0}, // does not fit
    };
    for (const auto& c : cases)
    {
        c_application_data data;
        data.parse_command_line(c.line);
        EXPECT_EQ(data.start_options.resume, c.resume) << c.line;
        EXPECT_EQ(data.start_options.new_game, c.new_game) << c.line;
        EXPECT_EQ(data.start_options.connect, c.connect) << c.line;
        EXPECT_EQ(data.start_options.benchmark, c.benchmark) << c.line;
        EXPECT_EQ(data.network.connect_target, c.target) << c.line;
    }
}

TEST(application_data, state_requests_and_loading_screen_hints)
{
    c_application_data data;
    EXPECT_EQ(data.graphics.version, 10u);
    // Cleared first, so that finding it true afterwards proves the request set it.
    data.loading_screen_reset = false;
    data.request_state(5);
    EXPECT_EQ(data.requested_state_kind, 5u);
    EXPECT_EQ(data.loading_screen_kind, 5u);
    EXPECT_TRUE(data.loading_screen_reset);
    // Kind 6 changes the requested state but leaves the loading screen's kind at 5, so the hint
    // from the earlier request survives.
    data.request_state(6);
    EXPECT_EQ(data.requested_state_kind, 6u);
    EXPECT_EQ(data.loading_screen_kind, 5u);
}

TEST(application_data, join_requests_connect_only_with_the_prefix_at_the_start)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    ASSERT_TRUE(steam_api_init());
    struct
    {
        const char* text;
        bool connect;
        uint64_t target;
    } cases[] = {
        {"+connect 90071992547409930", true, 90071992547409930ull},
        {"+connect", false, 0},
        {"join +connect 5", false, 0},
        {"+connect x", true, 0},
    };
    for (const auto& c : cases)
    {
        // The record has to exist before the callbacks run, because nothing here hands it the text
        // directly. Each pass ends its life, so the next join reaches a new record.
        c_application_data data;
        steam_post_rich_presence_join(1, c.text);
        steam_api_run_callbacks();
        // The prefix includes the blank after the word: "+connect" alone is no join, while
        // "+connect x" is one with target 0.
        EXPECT_EQ(data.start_options.connect, c.connect) << c.text;
        EXPECT_EQ(data.network.connect_target, c.target) << c.text;
    }
    // By now the last record of the loop is gone, so none is left listening when Steam shuts down.
    steam_shutdown();
}

TEST(application_data, support_links_carry_encoded_values_and_a_safe_name)
{
    test_scoped_env id("TIDEHOLLOW_STEAM_ID", "76561198000000042");
    c_application_data data;
    // Filled by hand, so the expected link does not depend on the machine that runs the test.
    data.persistent.issue_id.assign_c_string("abc123");
    data.system_info.cpu.assign_c_string("Some CPU (x64)");
    data.system_info.gl_renderer.assign_c_string("llvmpipe & co");
    data.system_info.gl_version.assign_c_string("4.5");
    data.system_info.ram_mb = 16384;
    data.system_info.os.assign_c_string("Debian 6.1 64bit");
    {
        test_scoped_env name("TIDEHOLLOW_STEAM_NAME", "<Ada & \"Bob\">");
        std::string link = text_of(build_support_link(data));
        // The name loses its brackets, quotes and ampersand before it is encoded, but both blanks
        // around the ampersand stay, hence Ada%20%20Bob. The other values keep such characters in
        // encoded form: the ampersand of the renderer becomes %26 and cannot start a new
        // parameter.
        EXPECT_EQ(link.substr(link.find('?')),
                  "?key=abc123&name=Ada%20%20Bob&sid=76561198000000042&cpu=Some%20CPU%20%28x64%29"
                  "&gpu=llvmpipe%20%26%20co&opengl=4.5&ram=16384MB%20RAM&os=Debian%206.1%2064bit"
                  "&product=Tidehollow%2064-bit&version=v1.8.5");
        // The path from /support up to the question mark is 27 characters long, so this pins the
        // path directly in front of the query without comparing the host.
        EXPECT_EQ(link.find("/support/tidehollow/sign_in?"), link.find('?') - 27);
        EXPECT_EQ(text_of(build_feature_request_link(data)), link + "&button=feature");
    }
    // These names all fall back to PLAYER: one of symbols only, one of two letters, and one of two
    // characters that take six bytes in UTF-8.
    for (const char* name : {"$%", "ab", "\xe6\x97\xa5\xe6\x9c\xac"})
    {
        test_scoped_env persona("TIDEHOLLOW_STEAM_NAME", name);
        std::string link = text_of(build_support_link(data));
        EXPECT_NE(link.find("&name=PLAYER&"), std::string::npos) << name;
    }
}

TEST(application_data, links_open_through_the_desktop_opener_at_once_and_without_a_shell)
{
    test_temp_folder folder;
    std::string opener = folder.file("xdg-open");
    std::string out = folder.file("args");
    std::string release = folder.file("release");
    std::string ended = folder.file("ended");
    {
        // It hands the link on, then stays as a slow opener would until the test releases it
        // (or its folder goes, or a minute passes); its output goes nowhere, so the test's own
        // output closes when the test ends.
        std::ofstream script(opener);
        // The arguments are collected in a .part file and renamed when complete, so the polling
        // test cannot read half of them. Each argument gets its own brackets, which would show a
        // link split in two. The wait is bounded: 1200 rounds of 0.05 seconds make a minute.
        script << "#!/bin/sh\nexec >/dev/null 2>&1 </dev/null\n"
               << "for a in \"$@\"; do printf '[%s]' \"$a\" >> '" << out << ".part'; done\n"
               << "mv '" << out << ".part' '" << out << "'\n"
               << "i=0\nwhile [ ! -e '" << release << "' ] && [ -d '" << folder.path() << "' ] && [ $i -lt 1200 ]; "
               << "do sleep 0.05; i=$((i + 1)); done\n"
               << "touch '" << ended << "'\n";
    }
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    chmod(opener.c_str(), 0755);
    const char* old_path = std::getenv("PATH");
    {
        // The folder comes first so that its opener is found before an installed one. The old path
        // stays behind it because the script itself needs mv, sleep and touch.
        test_scoped_env path("PATH", folder.path() + ":" + (old_path != nullptr ? old_path : ""));
        // Whatever the link holds reaches the opener as one argument, uninterpreted.
        EXPECT_TRUE(support_link_open(mm_string("https://x.example/?a=1;touch $(pwd)/hit&b=`id`")));
        // The opener waits for the release, which comes only now: had the call waited for
        // the opener, it would have ended.
        EXPECT_NE(access(ended.c_str(), F_OK), 0) << "waited for the opener";
        // The opener runs on its own, so its file is awaited for at most 6000 times 10 ms, a
        // minute.
        for (int i = 0; i < 6000 && access(out.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(test_read_file(out), "[https://x.example/?a=1;touch $(pwd)/hit&b=`id`]");
        // Creating this file ends the script's loop.
        std::ofstream(release).put('\n');
    }
    {
        test_temp_folder empty;
        test_scoped_env path("PATH", empty.path());
        EXPECT_FALSE(support_link_open(mm_string("https://x.example/"))) << "no opener to start";
    }
}

TEST(system_info, texts_of_this_machine)
{
    c_system_info info;
    info.ram_mb = 16384;
    EXPECT_EQ(text_of(info.ram_text()), "16384MB RAM");
    EXPECT_GT(system_info_ram_mb(), 0u);
    std::string cpu = text_of(system_info_cpu_text());
#if defined(__x86_64__)
    // Guards the substr below: with fewer than six characters the unsigned subtraction would wrap
    // and substr would throw.
    ASSERT_GE(cpu.size(), 6u);
    EXPECT_EQ(cpu.substr(cpu.size() - 6), " (x64)");
    EXPECT_NE(cpu[cpu.size() - 7], ' ') << "trailing blanks of the brand are removed";
#endif
    // Without a readable release file the text starts with plain "Linux ".
    std::string os = text_of(system_info_os_text("/nonexistent/os-release"));
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    EXPECT_EQ(os.substr(os.size() - 6), " 64bit");
}

TEST(system_info, os_release_values)
{
    // Covers double quotes, single quotes, no quotes, a CRLF line end and a control byte, which is
    // dropped from the value. The literal is split after \x01 because the b would otherwise be
    // read as another hex digit.
    mm_string text("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME='Debian 12'\r\nID=debian\nBAD=\"a\x01" "b\"\nEMPTY=\n");
    EXPECT_EQ(text_of(system_info_os_release_value(text, "PRETTY_NAME")), "Debian 12");
    EXPECT_EQ(text_of(system_info_os_release_value(text, "NAME")), "Debian GNU/Linux");
    EXPECT_EQ(text_of(system_info_os_release_value(text, "ID")), "debian");
    EXPECT_EQ(text_of(system_info_os_release_value(text, "BAD")), "ab");
    EXPECT_EQ(text_of(system_info_os_release_value(text, "EMPTY")), "");
    // A missing key and an empty value both give an empty text, so the result alone cannot tell
    // them apart.
    EXPECT_EQ(text_of(system_info_os_release_value(text, "VERSION")), "");

    test_temp_folder folder;
    std::string path = folder.file("os-release");
    // There is no PRETTY_NAME here, so NAME is used, and the 100000 characters behind it must not
    // get in the way. The temporary stream closes at the end of the statement, before the file is
    // read.
    std::ofstream(path) << "NAME=Tiny\n" << std::string(100000, 'x');
    std::string os = text_of(system_info_os_text(path.c_str()));
    EXPECT_EQ(os.rfind("Tiny ", 0), 0u) << os;
}

TEST(localisation, the_character_set_stays_sorted_without_repeats)
{
    localisation_reset_character_set();
    const mm_queue<uint32_t>& set = localisation_get_table().character_set;
    // The printable ASCII range, 0x20 to 0x7E, is 126 - 32 + 1 = 95 characters.
    ASSERT_EQ(set.size(), 95u);
    EXPECT_EQ(set.get(0), 0x20u);
    EXPECT_EQ(set.get(94), 0x7Eu);
    // The letter a is already in the set; the other three, of two, three and four bytes in UTF-8,
    // are new. Adding the text twice must still give 95 + 3 = 98.
    mm_string text("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    localisation_add_characters(text);
    localisation_add_characters(text);
    ASSERT_EQ(set.size(), 98u);
    EXPECT_EQ(set.get(95), 0xE9u);
    EXPECT_EQ(set.get(96), 0x20ACu);
    EXPECT_EQ(set.get(97), 0x1F600u);
    localisation_reset_character_set();
    EXPECT_EQ(set.size(), 95u);
}

TEST(application_data, fonts_are_built_into_the_font_resource_manager)
{
    mm_platform platform;
    c_application_data data;
    data.build_fonts(platform); // no resource manager yet: nothing happens
    EXPECT_EQ(data.main_font.get(), nullptr);

    mm_resource_manager manager;
    data.font_resource_manager = &manager;
    localisation_reset_character_set();
    data.build_fonts(platform);
    ASSERT_NE(data.main_font.get(), nullptr);
    EXPECT_NE(data.main_font.get()->find_glyph('A'), nullptr);
    ASSERT_NE(data.main_font_texture, nullptr);
    ASSERT_NE(data.fixed_width_font.get(), nullptr);
    EXPECT_NE(data.fixed_width_font.get()->find_glyph('A'), nullptr);
    ASSERT_NE(data.fixed_width_font_texture, nullptr);
    // One atlas for each of the two fonts.
    EXPECT_EQ(manager.textures.pending.count, 2u);

    // Again: the text font and its atlas are replaced, the fixed-width font is kept.
    mm_font* fixed = data.fixed_width_font.get();
    localisation_add_characters(mm_string("\xc3\xa9"));
    data.build_fonts(platform);
    EXPECT_NE(data.main_font.get()->find_glyph(0xE9), nullptr);
    EXPECT_EQ(data.fixed_width_font.get(), fixed);
    // Still two: the replaced atlas must leave the queue when the new one enters, or there would
    // be three.
    EXPECT_EQ(manager.textures.pending.count, 2u);
    localisation_reset_character_set();
    // Locals are destroyed in reverse order, so the manager goes before the record. Clearing the
    // pointers keeps the record from holding textures of a manager that is gone.
    data.main_font_texture = nullptr;
    data.fixed_width_font_texture = nullptr;
}
