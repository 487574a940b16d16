/*
 * Turns tooltip markup into rows and puts them in the HUD's data table. The parser cuts the text
 * first into lines and then, for a line with a field marker, into chip fields, so the rows are
 * complete before the table is touched. The rows are copies held in a local queue and keep no
 * reference to the markup.
 */
#include "game/session/interaction/build_tooltip_content.h"

#include "game/services/settings/color_palettes.h"
#include "game/session/states/c_game_state_hud.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <charconv>
#include <string>
#include <string_view>

namespace
{

constexpr std::string_view line_marker = "###0";
constexpr std::string_view field_marker = "###1";
// Longer labels are cut to make room for "..".
constexpr uint32_t label_limit = 16;
// 13 bytes and the two dots make 15, which stays within label_limit.
constexpr uint32_t label_cut = 13;

mm_string make_string(std::string_view view)
{
    return mm_string(std::string(view).c_str());
}

// The cut falls after the last whole UTF-8 character within the limit, so a name from a
// vehicle file never ends in half a character.
mm_string shorten_label(std::string_view label)
{
    if (label.size() <= label_limit)
        return make_string(label);
    uint32_t cut = label_cut;
    // With a three-byte character in bytes 12 to 14, label[13] is a continuation byte, so the cut
    // moves back to 12 and the whole character is left out.
    while (cut > 0 && (uint8_t(label[cut]) & 0xC0u) == 0x80u)
        --cut;
    return make_string(label.substr(0, cut)).concat_c_string("..");
}

int32_t read_kind(std::string_view field)
{
    int32_t kind = 0;
    // Digits at the front are enough: "3x" reads as 3. An empty, non-numeric or overflowing field
    // gives kind 0.
    const std::from_chars_result read = std::from_chars(field.data(), field.data() + field.size(), kind);
    return read.ec == std::errc() ? kind : 0;
}

tooltip_content_row make_chip(std::string_view line)
{
    std::string_view fields[3];
    uint32_t count = 0;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t at = line.find(field_marker, start);
        const std::string_view field = line.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                                          : at - start);
        // Fields past the third are counted but not stored. "Fuel###112.5###13" gives "Fuel",
        // "12.5" and "3".
        if (count < 3)
            fields[count] = field;
        ++count;
        if (at == std::string_view::npos)
            break;
        start = at + field_marker.size();
    }
    tooltip_content_row row;
    row.is_chip = true;
    row.label = shorten_label(fields[0]);
    row.text = make_string(fields[1]);
    row.chip_color = logic_kind_get_color(count > 2 ? read_kind(fields[2]) : 0);
    row.text_color = color_palettes_text_color_on(row.chip_color);
    return row;
}

} // namespace

void parse_tooltip_content(const mm_string& markup, mm_queue<tooltip_content_row>& rows)
{
    rows.clear();
    const std::string_view text(markup.c_str(), markup.length);
    std::size_t start = 0;
    // The piece after the last marker is also a line, so empty markup gives one empty text row,
    // and so does a marker at the very end.
    for (;;)
    {
        const std::size_t at = text.find(line_marker, start);
        const std::string_view line =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (line.find(field_marker) != std::string_view::npos)
            rows.push_back(make_chip(line));
        else
        {
            tooltip_content_row row;
            row.text = make_string(line);
            rows.push_back(row);
        }
        if (at == std::string_view::npos)
            break;
        start = at + line_marker.size();
    }
}

void build_tooltip_content(c_game_state_hud* hud, mm_ui_context& ctx, c_ui_vehicle_component_data_table* table,
                           const mm_string& markup)
{
    if (hud == nullptr || table == nullptr)
        return;
    mm_queue<tooltip_content_row> rows;
    parse_tooltip_content(markup, rows);
    // Clearing comes before the entries are added, or the new rows would join those of the
    // previous tooltip.
    hud->clear_data_table(ctx, *table);
    for (const tooltip_content_row& row : rows)
    {
        if (row.is_chip)
            hud->add_data_table_entry(ctx, *table, row.label, row.text, row.chip_color, row.text_color);
        else
            hud->add_data_table_text(ctx, *table, row.text);
    }
}
