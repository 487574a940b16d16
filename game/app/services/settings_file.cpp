/*
 * Reads a user file and parses it; a failed read leaves the archive untouched.
 */
#include "game/app/services/settings_file.h"

bool settings_file_read(mm_file_system& files, const mm_string& name, mm_xml_archive& archive)
{
    mm_string text;
    if (!user_file_read_text(files, name, text))
        return false;
    return archive.parse(text);
}
