/*
 * Describes the processor, memory and operating system as short texts and numbers for support
 * requests. Each function asks the system afresh and keeps no state. A source that fails gives a
 * fallback instead of an error: 0 for memory, "Linux" for the distribution, "?" for the kernel.
 */
#include "game/services/c_system_info.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// An os-release file is a few hundred bytes; more is not read.
constexpr size_t os_release_max_bytes = 16384;
// Values longer than this are cut.
constexpr uint32_t os_value_max_bytes = 256;
}

mm_string c_system_info::ram_text() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%uMB RAM", ram_mb);
    return mm_string(buffer);
}

mm_string system_info_cpu_text()
{
    mm_string text;
#if defined(__x86_64__) || defined(__i386__)
    // Gives the highest extended leaf, or 0 where there are none. The brand text takes leaves
    // 0x80000002 to 0x80000004, so all three must exist; otherwise only the architecture is
    // returned.
    unsigned int highest = __get_cpuid_max(0x80000000u, nullptr);
    if (highest >= 0x80000004u)
    {
        // Three leaves of 16 bytes each, and one more byte that stays zero to end the text.
        char brand[49] = {};
        for (unsigned int leaf = 0; leaf < 3; ++leaf)
        {
            unsigned int r[4] = {};
            __get_cpuid(0x80000002u + leaf, &r[0], &r[1], &r[2], &r[3]);
            std::memcpy(brand + leaf * 16, r, 16);
        }
        text = mm_string(brand).trim_right_char(' ');
    }
#endif
#if defined(__x86_64__)
    text.append(mm_string(" (x64)"));
#elif defined(__i386__)
    text.append(mm_string(" (x86)"));
#elif defined(__aarch64__)
    text.append(mm_string(" (ARM64)"));
#elif defined(__arm__)
    text.append(mm_string(" (ARM)"));
#endif
    return text;
}

uint32_t system_info_ram_mb()
{
    struct sysinfo info = {};
    if (sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. It is widened first so that the product cannot wrap
    // at 32 bits: 4194304 units of 4096 bytes are 17179869184 bytes, which the shift turns into
    // 16384.
    unsigned long long bytes = (unsigned long long)info.totalram * info.mem_unit;
    return uint32_t(bytes >> 20);
}

mm_string system_info_os_release_value(const mm_string& text, const char* key)
{
    size_t key_length = std::strlen(key);
    const char* p = text.c_str();
    const char* end = p + text.length;
    while (p < end)
    {
        const char* line_end = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (line_end == nullptr)
            line_end = end;
        // The key must start the line and be followed directly by "=", so "NAME" does not match
        // "PRETTY_NAME=". The length test comes first and keeps p[key_length] inside the line.
        if (size_t(line_end - p) > key_length && std::memcmp(p, key, key_length) == 0 && p[key_length] == '=')
        {
            const char* v = p + key_length + 1;
            const char* v_end = line_end;
            // Dropped before the quotes are looked at, as the closing quote would otherwise not be
            // the last byte.
            if (v_end > v && v_end[-1] == '\r')
                --v_end;
            // At least two bytes, so that a lone quote is not taken for both the opening and the
            // closing one.
            if (v_end - v >= 2 && (*v == '"' || *v == '\'') && v_end[-1] == *v)
            {
                ++v;
                --v_end;
            }
            mm_string value;
            for (; v < v_end && value.length < os_value_max_bytes; ++v)
            {
                // Control bytes have no place in a one-line description.
                if (static_cast<unsigned char>(*v) >= 0x20)
                    value.push_back(*v);
            }
            return value;
        }
        // After a last line without a break this lies beyond end, which stops the loop.
        p = line_end + 1;
    }
    return mm_string();
}

mm_string system_info_os_text(const char* os_release_path)
{
    mm_string release;
    if (FILE* f = std::fopen(os_release_path, "rb"))
    {
        char buffer[os_release_max_bytes];
        size_t n = std::fread(buffer, 1, sizeof(buffer), f);
        std::fclose(f);
        // A NUL byte ends the text, as it would any reader of the file.
        mm_string text(std::string(buffer, n).c_str());
        release = system_info_os_release_value(text, "PRETTY_NAME");
        // An empty PRETTY_NAME counts as a missing one.
        if (release.empty())
            release = system_info_os_release_value(text, "NAME");
    }
    // Also reached when the file could not be opened.
    if (release.empty())
        release.assign_c_string("Linux");

    struct utsname names = {};
    mm_string kernel("?");
    if (uname(&names) == 0)
        kernel.assign_c_string(names.release);

    mm_string os = release;
    os.push_back(' ');
    os.append(kernel);
    os.append(mm_string(sizeof(void*) == 8 ? " 64bit" : " 32bit"));
    return os;
}
