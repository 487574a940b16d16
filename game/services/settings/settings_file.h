#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

// What became of reading a settings file.
enum e_settings_file_read
{
    settings_file_missing, // absent, empty or unreadable
    settings_file_damaged, // read but no XML: kept aside (below)
    settings_file_parsed,
};

// Reads and parses a settings file of the user's data folder. A file that is no XML is kept
// as name + ".bad" beside it (replacing an older one) and a line is logged, before the
// caller writes its reset values over the file: one bad byte must not cost the player every
// setting without a trace.
e_settings_file_read settings_file_read(mm_file_system& files, const mm_string& name, mm_xml_archive& archive);

// Writes a settings record through its root-element routine to a file of the user's data
// folder; false when it could not be written.
template <class record_t>
bool settings_file_write(mm_file_system& files, const mm_string& name, record_t& record,
                         void (*root)(mm_xml_archive&, record_t&))
{
    mm_xml_archive archive(true);
    root(archive, record);
    mm_string text;
    archive.print(text, true);
    return user_file_write(files, name, text);
}
