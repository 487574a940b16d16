// One full rebuild of the code editor's layout (shape, wrap, Lua colours, quads) for a
// script of the largest size an addon script may have. Reads the build's fixed-width font:
// run with TIDEHOLLOW_DATA set to the build folder when the data is not beside the program.
#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_font.h"
#include "engine/ui/text/lua_syntax_colour.h"
#include "engine/ui/text/mm_rich_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

mm_string make_script(std::size_t bytes)
{
    static const char* const lines[] = {
        "-- keeps the pump running while the tank is low\n",
        "function onTick()\n",
        "\tlocal level = input.getNumber(1)\n",
        "\tif level < 0.25 and not stopped then\n",
        "\t\toutput.setBool(1, true) --[[ pump on ]]\n",
        "\telse\n",
        "\t\tvalue = math.floor(level * 100.5) / 2\n",
        "\tend\n",
        "\tscreen.drawText(1, 2, \"level: \" .. tostring(value))\n",
        "end\n",
    };
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += lines[i % (sizeof(lines) / sizeof(lines[0]))];
    text.resize(bytes);
    return mm_string(text.c_str());
}

void rich_text_rebuild_of_a_full_script(benchmark::State& state)
{
    mm_file_system files;
    mm_font font;
    font.load_bmfont(files, mm_file_path(mm_file_root_rom, "graphics/fonts/fixed_width.xml"));
    if (font.glyphs.empty())
    {
        state.SkipWithError("the fixed-width font was not found; set TIDEHOLLOW_DATA to the build folder");
        return;
    }
    const mm_string script = make_script(131071);
    mm_rich_text layout;
    layout.setup(0.0005f, 1.0f, &font, 1.0f, 0, 0.8f, 4);
    std::vector<mm_rich_text_glyph> glyphs;
    std::vector<mm_rich_text_line> lines;
    std::vector<mm_rich_text_chunk> chunks;
    for (auto _ : state)
    {
        layout.shape(script, glyphs);
        layout.break_lines(glyphs, lines);
        lua_syntax_colour(layout, glyphs);
        layout.emit_quads(chunks, glyphs, lines);
        benchmark::DoNotOptimize(chunks.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(script.length));
}

} // namespace

BENCHMARK(rich_text_rebuild_of_a_full_script)->Unit(benchmark::kMillisecond);
