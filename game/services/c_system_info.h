#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The machine the game runs on, as support requests describe it.
class c_system_info
{
public:
    mm_string gl_vendor;
    mm_string gl_renderer;
    mm_string gl_version;
    mm_string cpu;
    // Installed memory in MB.
    uint32_t ram_mb = 0;
    mm_string os;

    // For example "16384MB RAM".
    mm_string ram_text() const;
};

// The processor's brand text with trailing blanks removed, followed by the architecture,
// for example "AMD Ryzen 7 5800X 8-Core Processor (x64)".
mm_string system_info_cpu_text();
// Total memory in MB as the kernel counts it.
uint32_t system_info_ram_mb();
// The distribution's name from an os-release file (PRETTY_NAME, else NAME, else "Linux"),
// the kernel release and the width of this build, for example
// "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64 64bit".
mm_string system_info_os_text(const char* os_release_path);
// The value of one key of an os-release text, its quotes removed; empty when absent.
mm_string system_info_os_release_value(const mm_string& text, const char* key);
