/*
 * Writes the localisation table as tab-separated rows and reads such rows back as the current
 * translations. An import resets the outcome and the character set, reads the file, blanks the old
 * translations, applies the rows one by one and, if it got through them all, looks for gaps.
 * Complete rows that match no text are kept in the table and exported again. Faults are reported
 * through the table's flags and message, not by a return value.
 */
#include "game/services/localisation/localisation_tsv.h"

#include "engine/foundation/files/mm_user_file.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_definition_texts.h"
#include "game/services/localisation/localisation_file_read.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

const char* const message_not_utf8 = "<0>TSV file not valid UTF-8 encoding";
const char* const message_missing = "<0>Translation not found for: <1>";
const char* const message_unreadable = "<0>TSV file could not be read (missing, unreadable or above 16 MiB)";
const char* const message_too_many_rows = "<0>TSV file has more than 65536 rows";

// The view borrows the string's bytes, so it holds only while the string lives and is not changed.
std::string_view view_of(const mm_string& text)
{
    return std::string_view(text.c_str(), text.length);
}

mm_string string_of(std::string_view bytes)
{
    mm_string text;
    text.resize(uint32_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(text.data, bytes.data(), bytes.size());
    return text;
}

// Copies the stretches between line feeds and puts a backslash and "n" for each one, since a raw
// line feed would end the row. The remainder after the last one is appended at the end, which is
// the whole text when there is none.
void append_escaped(mm_string& out, std::string_view text)
{
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start))
    {
        out.append(string_of(text.substr(start, lf - start)));
        out.append(mm_string("\\n"));
        start = lf + 1;
    }
    out.append(string_of(text.substr(start)));
}

void append_row(mm_string& out, std::string_view id, std::string_view description, std::string_view english,
                std::string_view translation)
{
    append_escaped(out, id);
    out.push_back('\t');
    append_escaped(out, description);
    out.push_back('\t');
    append_escaped(out, english);
    out.push_back('\t');
    append_escaped(out, translation);
    out.push_back('\n');
}

// The built-in entries by English text, each list in id order, and the definition texts by
// key (the first of equal keys): the import looks every row up in them.
struct import_index
{
    // The keys of both maps are views into the table's English texts and definition keys. These
    // must stay unchanged while the index is in use; applying rows alters only translations.
    std::unordered_map<std::string_view, std::vector<uint16_t>> builtin;
    std::unordered_map<std::string_view, uint32_t> definitions;

    explicit import_index(const c_localisation_table& table)
    {
        // An id not yet registered has a null text, from which no view may be made.
        for (uint32_t id = 0; id < builtin_text_count; ++id)
            if (table.entries[id].english != nullptr)
                builtin[table.entries[id].english].push_back(uint16_t(id));
        // emplace leaves an existing key alone, so the first of equal keys receives the
        // translation, the same entry that localisation_translate_text finds.
        for (uint32_t i = 0; i < table.definition_texts.size(); ++i)
            definitions.emplace(view_of(table.definition_texts.get(i).key), i);
    }

    // The first entry with this English text at or after `start`, going round the table; -1
    // when none has it.
    int32_t find_builtin(std::string_view english, uint32_t start) const
    {
        auto found = builtin.find(english);
        if (found == builtin.end())
            return -1;
        // Ids were added in ascending order, so the first one that passes is the nearest. If ids 5
        // and 90 share a text, start 6 gives 90 and start 91 goes round to 5. A list in the map is
        // never empty, so front() is valid.
        for (uint16_t id : found->second)
            if (id >= start)
                return id;
        return found->second.front();
    }
};

void fail(c_localisation_table& table, const char* message)
{
    table.import_failed = true;
    table.import_message.assign_c_string(message);
}

// The first text without a translation, for the completeness message.
void check_complete(c_localisation_table& table)
{
    // Stops at the first gap, so the message names one text only. A text whose English is itself
    // empty needs no translation and is passed over.
    for (const c_localisation_entry& entry : table.entries)
    {
        if (entry.translation.empty() && entry.english != nullptr && entry.english[0] != '\0')
        {
            fail(table, message_missing);
            table.import_message.append(mm_string(entry.english));
            return;
        }
    }
    for (const c_localisation_definition_text& text : table.definition_texts)
    {
        if (text.translation.empty() && !text.key.empty() && !text.english.empty())
        {
            fail(table, message_missing);
            table.import_message.append(text.key);
            return;
        }
    }
}

// Applies the rows of a table text. False when it stopped early.
bool apply_rows(c_localisation_table& table, std::string_view text)
{
    const import_index index(table);
    // Rows without an id are matched by their English text from the position that the
    // game's own order gives them, so equal texts keep their places.
    uint32_t id_less_rows = 0;
    uint32_t rows = 0;
    bool header = true;
    // The bound includes text.size() so that a last line without a line feed is handled. There
    // `end` is the size and `start` becomes one more, which ends the loop; a text that ends in a
    // line feed gives one blank line at the end.
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The first line is skipped whatever it holds; its column names are not checked.
        if (header)
        {
            header = false;
            continue;
        }
        // Blank lines cost nothing and are not counted, so a final line break never does.
        if (!line.empty() && ++rows > localisation_tsv_max_rows)
        {
            fail(table, message_too_many_rows);
            return false;
        }

        // A row exported without a translation, such as "\t\tSave\t", loses its last tab here.
        // With only two tabs left it is skipped below, so its text stays untranslated and shows in
        // English.
        while (!line.empty() && line.back() == '\t')
            line.remove_suffix(1);
        size_t tab1 = line.find('\t');
        // A missing tab is passed on as npos, so testing tab3 alone tells whether all three are
        // there.
        size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        size_t tab3 = tab2 == std::string_view::npos ? tab2 : line.find('\t', tab2 + 1);
        if (tab3 == std::string_view::npos)
            continue;
        // The fourth column takes the rest of the line, including any further tabs.
        mm_string columns[4] = {string_of(line.substr(0, tab1)), string_of(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                                string_of(line.substr(tab2 + 1, tab3 - tab2 - 1)), string_of(line.substr(tab3 + 1))};
        // All four columns are checked before the row is used, so a malformed row changes no text.
        // Line feeds are restored here because the English column is compared with originals that
        // hold real ones.
        for (mm_string& column : columns)
        {
            if (!column.is_valid_utf8())
            {
                fail(table, message_not_utf8);
                return false;
            }
            column = column.replace_all("\\n", "\n");
        }
        const mm_string& id = columns[0];
        const mm_string& local = columns[3];

        bool matched = false;
        if (id.empty())
        {
            // The count of id-less rows so far serves as the start id, and the remainder keeps it
            // within the table. If ids 3 and 7 share a text and every earlier row was counted, the
            // row at position 3 finds id 3 and the row at position 7 finds id 7. A row that
            // matches nothing advances the count too.
            int32_t found = index.find_builtin(view_of(columns[2]), id_less_rows % builtin_text_count);
            ++id_less_rows;
            if (found >= 0)
            {
                table.entries[found].translation = local;
                matched = true;
            }
        }
        else
        {
            // A definition text is matched by key alone, so its translation still applies after
            // the English wording has changed.
            auto found = index.definitions.find(view_of(id));
            if (found != index.definitions.end())
            {
                table.definition_texts.get(found->second).translation = local;
                matched = true;
            }
        }
        if (matched)
        {
            localisation_add_characters(local);
            continue;
        }
        // `id` and `local` refer into `columns`, so they must not be read after these moves.
        c_localisation_row* row = table.unmatched_rows.emplace_back();
        row->id = std::move(columns[0]);
        row->description = std::move(columns[1]);
        row->english = std::move(columns[2]);
        row->translation = std::move(columns[3]);
    }
    return true;
}

} // namespace

void localisation_export_tsv(mm_string& out)
{
    const c_localisation_table& table = localisation_get_table();
    out = mm_string("id\tdescription\ten\tlocal\n");
    // An entry without English text still gets its row, which keeps the row position equal to the
    // id; the import starts its search from that position.
    for (const c_localisation_entry& entry : table.entries)
        append_row(out, {}, {}, entry.english != nullptr ? entry.english : "", view_of(entry.translation));
    for (const c_localisation_definition_text& text : table.definition_texts)
        append_row(out, view_of(text.key), {}, view_of(text.english), view_of(text.translation));
    for (const c_localisation_row& row : table.unmatched_rows)
        append_row(out, view_of(row.id), view_of(row.description), view_of(row.english), view_of(row.translation));
}

void localisation_save_tsv(mm_file_system& file_system, const mm_string& path)
{
    mm_string text;
    localisation_export_tsv(text);
    user_file_write(file_system, path, text);
}

void localisation_import_tsv(mm_file_system& file_system, const mm_string& path, uint8_t root)
{
    c_localisation_table& table = localisation_get_table();
    localisation_reset_character_set();
    table.import_failed = false;
    table.import_message = mm_string();
    table.import_incomplete = false;

    mm_string text;
    if (!localisation_read_file(file_system, path, root, localisation_tsv_max_bytes, text))
    {
        // Keeping the old translations would show texts whose characters the reset set lacks.
        localisation_reset_to_builtin(file_system);
        // The fault is set after the reset, because the reset clears the flags and the message.
        fail(table, message_unreadable);
        table.import_incomplete = true;
        return;
    }

    // Everything is blanked before the rows are applied, so a text that the file lacks falls back
    // to English instead of keeping the previous language. Clearing the unmatched rows keeps those
    // of another file out of the next export.
    for (c_localisation_entry& entry : table.entries)
        entry.translation = mm_string();
    for (c_localisation_definition_text& definition : table.definition_texts)
        definition.translation = mm_string();
    table.unmatched_rows.clear();

    // After an early stop the completeness check is left out, since its message would replace the
    // one that explains the stop.
    if (!apply_rows(table, view_of(text)))
    {
        table.import_incomplete = true;
        return;
    }
    check_complete(table);
}

void localisation_reset_to_builtin(mm_file_system& file_system)
{
    c_localisation_table& table = localisation_get_table();
    table.import_failed = false;
    table.import_message = mm_string();
    table.import_incomplete = false;
    table.unmatched_rows.clear();
    localisation_reset_character_set();
    // Translations are filled with the English text, not emptied, so an export made in this state
    // has English in its last column as well.
    for (c_localisation_entry& entry : table.entries)
        entry.translation.assign_c_string(entry.english);
    // This builds the definition list anew from the files, so indices and references into the old
    // list no longer hold.
    localisation_collect_definition_texts(file_system);
}
