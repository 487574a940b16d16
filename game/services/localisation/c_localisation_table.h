#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "game/services/localisation/builtin_texts.h"

#include <cstdint>

// One built-in text: its English original and its text in the current language.
struct c_localisation_entry
{
    // A text of the program's own (builtin_texts); never owned or freed. Null until the id
    // is registered.
    const char* english = nullptr;
    // Empty: the English text is shown.
    mm_string translation;
};

// A localisable text of a component definition, addressed by a key built from the
// definition's name (see localisation_collect_definition_texts).
struct c_localisation_definition_text
{
    mm_string key;
    mm_string english;
    mm_string translation;
};

// The four columns of one row of a translation file.
struct c_localisation_row
{
    mm_string id;
    mm_string description;
    mm_string english;
    mm_string translation;
};

// The process's table of player-facing texts. It is filled while the application starts and
// changed only while no game session runs (the main menu's language loading and commands);
// lookups read it from any thread without a lock.
class c_localisation_table
{
public:
    c_localisation_entry entries[builtin_text_count];
    // In collection order.
    mm_queue<c_localisation_definition_text> definition_texts;
    // The rows of the last imported translation that matched no text, kept so that an export
    // writes them back.
    mm_queue<c_localisation_row> unmatched_rows;
    // Unicode code points that the current texts need, ascending, without repeats; the text
    // font's atlas is built from them.
    mm_queue<uint32_t> character_set;
    // The last import found a fault; import_message says which.
    bool import_failed = false;
    mm_string import_message;
    // The last import did not apply the whole file (it could not be read, was too large, or
    // stopped on a bad row): saving the table back would lose the file's later rows.
    bool import_incomplete = false;

    // Makes the text the English text of the id and the id's translation.
    void set_builtin_text(uint32_t id, const char* text);
};

// The one table, made on the first call.
c_localisation_table& localisation_get_table();

// Registers every built-in text, then collects the definition texts.
void localisation_register_builtin_texts(mm_file_system& file_system);

// The text of an id in the current language, else its English text. An id outside the
// table gives the empty text.
mm_string localisation_get_text(uint32_t id);
// The text with its first "###" replaced by the value.
mm_string localisation_get_text_insert(uint32_t id, const mm_string& value);
// The text with its first "###" replaced by the first value, then the first "###" of that
// result replaced by the second: a first value that holds a mark takes the second value.
mm_string localisation_get_text_insert_pair(uint32_t id, const mm_string& first, const mm_string& second);
// The definition text of the first entry with this key (translation, else English); the key
// itself when there is none.
mm_string localisation_translate_text(const mm_string& key);

// Appends a definition text whose English text and translation are both `text`; an existing
// entry with the same key is kept.
void localisation_add_definition_text(const mm_string& key, const mm_string& text);

// Empties the character set and adds the printable ASCII characters (0x20 to 0x7E).
void localisation_reset_character_set();
// Adds every code point of a UTF-8 text to the character set. A sequence cut off by the end
// of the text counts as U+FFFD.
void localisation_add_characters(const mm_string& text);
