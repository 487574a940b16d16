/*
 * Holds the built-in accessibility palettes and answers which colours are current. The constant
 * sources are copied once into a process-wide table at its first use, and selecting a palette only
 * moves the table's current pointer. The colour functions read through that pointer, so they
 * follow a new selection at their next call.
 */
#include "game/services/settings/color_palettes.h"

namespace
{

struct palette_source
{
    const char* name;
    uint32_t colors[c_color_palette::color_count];
};

// The position in this list is the index that callers select by, so reordering entries changes
// what a stored index means. A colour list that is too short still compiles, with zeros at its
// end.
constexpr palette_source sources[accessibility_palette_count] = {
    {"Classic",
     {0xff4d00ff, 0xff32e200, 0xff00a3ff, 0xffc8c800, 0xff16ffeb, 0xffff0080, 0xffbbff00, 0xff009b7d, 0xff141414,
      0xffebebeb, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffff7f7f, 0xff00ffff, 0xffffffff, 0xffffffff, 0xff00ffff,
      0xff27292a, 0xfffafaff}},
    {"Unambiguous",
     {0xffa779cc, 0xff009fe6, 0xff005ed5, 0xffb27200, 0xff42e4f0, 0xffb4005a, 0xff739e00, 0xffe9b456, 0xff141414,
      0xffebebeb, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffff7f7f, 0xff00ffff, 0xffffffff, 0xffffffff, 0xff00ffff,
      0xff141414, 0xfffafaff}},
    {"Deuteranopia",
     {0xff352dcc, 0xffa28f84, 0xff4f93ff, 0xffd98e05, 0xff42e4f0, 0xffff1c8e, 0xffaedae1, 0xff52402e, 0xff141414,
      0xffebebeb, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffff7f7f, 0xff00ffff, 0xffffffff, 0xffffffff, 0xff00ffff,
      0xff141414, 0xfffafaff}},
    {"Protanopia",
     {0xff3b32e5, 0xff57c8ff, 0xff849092, 0xffdf97a9, 0xff42e4f0, 0xffff1c8e, 0xffbfd9bd, 0xff52402e, 0xff141414,
      0xffebebeb, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffff7f7f, 0xff00ffff, 0xffffffff, 0xffffffff, 0xff00ffff,
      0xff141414, 0xfffafaff}},
    {"Tritanopia",
     {0xff4242ff, 0xff86f0e8, 0xff6ede6f, 0xffa45f23, 0xff42e4f0, 0xffff0080, 0xffdcf5ff, 0xffae91a6, 0xff0a0a0a,
      0xfff5f5f5, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xffff7f7f, 0xff00ffff, 0xffffffff, 0xffffffff, 0xff00ffff,
      0xff141414, 0xfffafaff}},
};

bool in_table(int32_t index)
{
    return index >= 0 && index < accessibility_palette_count;
}

} // namespace

c_color_palettes& color_palettes_get()
{
    // A function-local static is built once even when threads ask at the same time.
    static c_color_palettes* table = [] {
        auto* built = new c_color_palettes;
        for (int32_t i = 0; i < accessibility_palette_count; ++i)
        {
            built->palettes[i].name.assign_c_string(sources[i].name);
            for (uint32_t c = 0; c < c_color_palette::color_count; ++c)
                built->palettes[i].colors[c] = sources[i].colors[c];
        }
        // Set before the table is handed out, so the colour functions find a palette even when
        // nothing has been selected yet.
        built->current.store(&built->palettes[0]);
        return built;
    }();
    return *table;
}

void color_palettes_select(int32_t index)
{
    c_color_palettes& table = color_palettes_get();
    table.current.store(&table.palettes[in_table(index) ? index : 0]);
}

mm_string color_palettes_get_name(int32_t index)
{
    return in_table(index) ? color_palettes_get().palettes[index].name : mm_string();
}

uint32_t color_palettes_text_color_on(uint32_t background)
{
    const float r = float(background & 0xFFu);
    const float g = float((background >> 8) & 0xFFu);
    const float b = float((background >> 16) & 0xFFu);
    const c_color_palette* palette = color_palettes_get().current.load();
    return 0.299f * r + 0.587f * g + 0.114f * b > 87.0f ? palette->colors[18] : palette->colors[19];
}

uint32_t color_palettes_light_text_color()
{
    return color_palettes_get().current.load()->colors[19];
}

// The entry is used directly as an index, so it must be below color_count.
uint32_t color_palettes_current_color(e_color_palette_entry entry)
{
    return color_palettes_get().current.load()->colors[entry];
}
