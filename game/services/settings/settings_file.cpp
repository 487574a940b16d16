/*
 * Keeps a missing file apart from a damaged one by reading the text first and parsing it second.
 */
#include "game/services/settings/settings_file.h"

#include "engine/foundation/system/mm_log_output.h"

e_settings_file_read settings_file_read(mm_file_system& files, const mm_string& name, mm_xml_archive& archive)
{
    mm_string text;
    if (!user_file_read_text(files, name, text))
        return settings_file_missing;
    if (archive.parse(text))
        return settings_file_parsed;

    const mm_string kept = name.concat_c_string(".bad");
    // A failed copy changes only the log line: the result is still damaged, and the caller goes on
    // as before.
    const bool saved = user_file_write(files, kept, text);
    mm_string line = mm_string("Settings file \"").concat(name).concat_c_string("\" is not readable XML; ");
    line = saved ? line.concat_c_string("kept as \"").concat(kept).concat_c_string("\", defaults written")
                 : line.concat_c_string("it could not be kept aside, defaults written");
    log_output_write(log_level_file, line.c_str());
    return settings_file_damaged;
}
