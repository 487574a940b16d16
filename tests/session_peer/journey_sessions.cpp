// The "sessions" role: three new games from the title screen, each played a while and left,
// with the process's memory written to "memory.txt" at every title screen.
#include "engine/foundation/system/mm_process_memory.h"
#include "game/app/c_application.h"
#include "game/app/menu/c_application_state_menu.h"
#include "game/ui/menu/c_ui_main_menu_interface.h"
#include "session_peer/journeys.h"
#include "session_peer/session_peer_frame.h"
#include "session_peer/session_peer_script.h"

#include <malloc.h>

#include <cstdio>

namespace session_peer
{
namespace
{

// Sessions: the memory the process holds at the title screen, before the first game and after
// each of three. The heap's live bytes tell a holder apart from memory the allocator keeps:
// under AddressSanitizer its own count (freed blocks given back to it first), otherwise
// glibc's. AddressSanitizer's shadow follows the most the heap ever held, so the resident set
// is also written without it.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

// The resident bytes of the mappings inside AddressSanitizer's shadow range (x86-64); 0
// without the sanitizer.
uint64_t sanitizer_shadow_resident()
{
    if (__sanitizer_get_current_allocated_bytes == nullptr)
        return 0;
    constexpr unsigned long long shadow_begin = 0x7fff8000ull;
    constexpr unsigned long long shadow_end = 0x10007fff8000ull;
    std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (smaps == nullptr)
        return 0;
    uint64_t resident = 0;
    bool in_shadow = false;
    char line[512];
    while (std::fgets(line, sizeof line, smaps) != nullptr)
    {
        unsigned long long begin = 0;
        unsigned long long end = 0;
        unsigned long long kib = 0;
        if (std::sscanf(line, "%llx-%llx ", &begin, &end) == 2)
            in_shadow = begin >= shadow_begin && end <= shadow_end;
        else if (in_shadow && std::sscanf(line, "Rss: %llu kB", &kib) == 1)
            resident += uint64_t(kib) * 1024u;
    }
    std::fclose(smaps);
    return resident;
}

constexpr uint32_t sessions_played = 3;
// The menu's steps (the script's clock there) the title screen runs before its memory is read:
// the menu's own loading done. The lowest of several readings a second apart is kept: work
// still winding down (a sound stream, a worker's last task) briefly holds some megabytes.
constexpr uint32_t sessions_settle_frames = 120;
constexpr uint32_t sessions_reading_frames = 60;
constexpr uint32_t sessions_readings = 5;

enum e_sessions_step : uint32_t
{
    sessions_title,
    sessions_starting,
    sessions_playing,
    sessions_leaving,
    sessions_quitting,
};

struct title_memory
{
    uint64_t resident = 0;
    uint64_t shadow = 0;
    uint64_t heap = 0;
    uint32_t readings = 0;
};

title_memory title_reading;

void read_title_memory()
{
    // Whichever allocator, what it keeps free goes back first: the idle menu hands glibc's
    // free pages back itself only after some of its frames, so without this a reading would
    // weigh whether one came just before it.
    if (__sanitizer_purge_allocator != nullptr)
        __sanitizer_purge_allocator();
    process_memory_release_free();
    uint64_t heap = 0;
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        heap = __sanitizer_get_current_allocated_bytes();
    else
    {
        const struct mallinfo2 info = mallinfo2();
        heap = uint64_t(info.uordblks) + uint64_t(info.hblkhd);
    }
    const uint64_t shadow = sanitizer_shadow_resident();
    const uint64_t resident = process_memory().resident_bytes;
    title_memory& kept = title_reading;
    if (kept.readings == 0 || resident - shadow < kept.resident - kept.shadow)
    {
        kept.resident = resident;
        kept.shadow = shadow;
    }
    if (kept.readings == 0 || heap < kept.heap)
        kept.heap = heap;
    ++kept.readings;
}

// The menu draws one of its islands at random, and the larger ones hold tens of megabytes
// more: the line names the island it showed.
void write_memory_line(c_application& application)
{
    const title_memory& kept = title_reading;
    const c_application_state_menu* menu = running_menu(application);
    const char* island = menu != nullptr && !menu->scene.tile_path.empty() ? menu->scene.tile_path.c_str() : "none";
    if (std::FILE* file = std::fopen("memory.txt", "a"))
    {
        std::fprintf(file, "menu %u resident %llu shadow %llu heap %llu island %s\n", script.round,
                     static_cast<unsigned long long>(kept.resident), static_cast<unsigned long long>(kept.shadow),
                     static_cast<unsigned long long>(kept.heap), island);
        std::fclose(file);
    }
    std::fprintf(stderr, "session_peer: title screen %u: resident %llu MiB (shadow %llu MiB), heap %llu MiB\n",
                 script.round, static_cast<unsigned long long>(kept.resident >> 20),
                 static_cast<unsigned long long>(kept.shadow >> 20), static_cast<unsigned long long>(kept.heap >> 20));
    title_reading = title_memory{};
}

void step_sessions(mm_platform&, c_application& application, const frame_view& view)
{
    switch (script.step)
    {
    case sessions_title:
        push_codes(application);
        if (!menu_shown(application))
        {
            script.counted_from = script.frame;
            return;
        }
        if (script.frame - script.counted_from < sessions_settle_frames + title_reading.readings * sessions_reading_frames)
            return;
        read_title_memory();
        if (title_reading.readings < sessions_readings)
            return;
        write_memory_line(application);
        if (script.round == sessions_played)
        {
            queue_codes(1, {9});
            script.step = sessions_quitting;
            return;
        }
        // A fresh folder's first New Game starts at once; later ones show the new game view.
        queue_codes(1, {1});
        script.step = sessions_starting;
        return;
    case sessions_starting:
        push_codes(application);
        if (c_application_state_menu* menu = running_menu(application);
            menu != nullptr && script.codes.empty() && menu->interface != nullptr &&
            menu->interface->current_view == c_ui_main_menu_interface::view_new_game &&
            menu->fade_phase == c_application_state_menu::fade_shown)
            queue_codes(1, {2});
        leave_wardrobe(application, view);
        if (!in_simulation(view))
            return;
        enter_simulation(view);
        script.step = sessions_playing;
        return;
    case sessions_playing:
        if (!played_enough(view))
            return;
        queue_codes(2, {1, 12, 11, 11});
        script.step = sessions_leaving;
        return;
    case sessions_leaving:
        push_codes(application);
        if (!menu_shown(application))
            return;
        ++script.round;
        script.counted_from = script.frame;
        script.step = sessions_title;
        return;
    default:
        push_codes(application);
        return;
    }
}

} // namespace

const journey sessions_journey = {
    .name = "sessions",
    .role = role_sessions,
    .first_step = 0,
    .pointer = false,
    .limit = menu_clicks_time_limit,
    .step = step_sessions,
    .quit_step = sessions_quitting,
};

} // namespace session_peer
