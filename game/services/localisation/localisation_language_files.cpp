/*
 * Manages a translation's two files, the text table and the XML record, around the one
 * localisation table in memory. Creating writes both from the current state, refreshing reads both
 * and writes them back, and loading reads the text table alone or falls back to the built-in
 * English. An import replaces the texts of the whole process, so refreshing a translation also
 * makes it the current language.
 */
#include "game/services/localisation/localisation_language_files.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/serialise/mm_document.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/localisation/localisation_file_read.h"
#include "game/services/localisation/localisation_tsv.h"

namespace
{

// A record file holds three short fields; anything far larger is no record of ours.
constexpr uint32_t max_record_bytes = 1u << 20;

mm_string language_path(const mm_string& name)
{
    return mm_string("data/languages/").concat(name);
}

// Keeps a player's entry inside the languages folder: separators of either kind, "." and ".." are
// refused, and so is a zero byte, which would end the name early wherever it is read as a C
// string.
bool is_plain_file_name(const mm_string& name)
{
    for (uint32_t i = 0; i < name.length; ++i)
        if (name.data[i] == '/' || name.data[i] == '\\' || name.data[i] == '\0')
            return false;
    return !name.empty() && !name.equals_c_string(".") && !name.equals_c_string("..");
}

bool exists(mm_file_system& file_system, const mm_string& path, uint8_t root)
{
    return root == mm_file_root_user_data ? user_file_exists(file_system, path)
                                          : !file_system.is_missing(mm_file_path(root, path));
}

} // namespace

mm_string localisation_language_info_text(const c_language_info& info)
{
    // Serialising takes a mutable record because the same function also reads, so the constant
    // argument is copied first.
    c_language_info record = info;
    mm_document document(mm_document_xml, 1);
    // The last argument keeps "meta" even when every field is a default; otherwise the document
    // would have no root.
    serialise_language_meta(document, document.archive, record, true);
    mm_string text;
    document.to_string(text, true);
    return text;
}

void localisation_save_language_info(const c_language_info& info, mm_file_system& file_system, const mm_string& path)
{
    user_file_write(file_system, path, localisation_language_info_text(info));
}

bool localisation_load_language_info(c_language_info& info, mm_file_system& file_system, const mm_string& path,
                                     uint8_t root)
{
    mm_string text;
    if (!localisation_read_file(file_system, path, root, max_record_bytes, text))
        return false;
    mm_document document(mm_document_xml, 0);
    if (document.from_string(text))
        serialise_language_meta(document, document.archive, info);
    return true;
}

bool localisation_create_translation(mm_file_system& file_system, const mm_string& entered_name)
{
    // "My Lang" becomes "mylang". The check comes after this step, so a name of nothing but spaces
    // is refused as empty.
    mm_string name = entered_name.to_lower().remove_chars(" ");
    // A hidden name would make files the language list never shows.
    if (!is_plain_file_name(name) || name.data[0] == '.')
        return false;
    mm_string base = language_path(name);
    localisation_save_tsv(file_system, base.concat_c_string(".tsv"));
    c_language_info info;
    info.name = name;
    localisation_save_language_info(info, file_system, base.concat_c_string(".xml"));
    return true;
}

bool localisation_refresh_translation(mm_file_system& file_system, const mm_string& name, c_language_info& info)
{
    mm_string base = language_path(name);
    mm_string table_path = base.concat_c_string(".tsv");
    mm_string record_path = base.concat_c_string(".xml");
    // The record is loaded before the import, so a missing file ends the refresh while the current
    // texts are still untouched.
    if (!user_file_exists(file_system, table_path) ||
        !localisation_load_language_info(info, file_system, record_path, mm_file_root_user_data))
        return false;
    localisation_import_tsv(file_system, table_path, mm_file_root_user_data);
    // The test is on import_incomplete, not import_failed: a table that only lacks some
    // translations is still saved, which gives the translator rows for the texts it did not have
    // yet.
    if (!localisation_get_table().import_incomplete)
        localisation_save_tsv(file_system, table_path);
    localisation_save_language_info(info, file_system, record_path);
    return true;
}

void localisation_load_language(mm_file_system& file_system, const mm_string& path, uint8_t root)
{
    mm_string table_path = path.concat_c_string(".tsv");
    // Testing for the file first makes an absent language a plain switch to English with no fault
    // reported. A file that exists but cannot be read goes to the import, which does report it.
    if (path.empty() || !exists(file_system, table_path, root))
        localisation_reset_to_builtin(file_system);
    else
        localisation_import_tsv(file_system, table_path, root);
}
