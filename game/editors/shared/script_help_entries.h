#pragma once

#include <cstdint>

// The script editors' help pages as compiled from script_help_pages.txt by
// tools/builtin_texts_compiler (the generated source is part of this library).

enum e_script_help_kind : uint8_t
{
    script_help_heading = 0,
    script_help_text = 1,
    script_help_code = 2,
    script_help_gap = 3,
};

struct script_help_entry
{
    e_script_help_kind kind;
    // A built-in text shown in the current language, or -1 for the literal.
    int32_t text_id;
    const char* literal;
    // Gaps only.
    float gap_height;
};

struct script_help_page
{
    const char* name;
    const script_help_entry* entries;
    uint32_t entry_count;
};

extern const script_help_page script_help_pages[];
extern const uint32_t script_help_page_count;

// The script a new addon starts from.
extern const char* const script_help_addon_script;

// The page of that name, or null.
const script_help_page* script_help_find_page(const char* name);
