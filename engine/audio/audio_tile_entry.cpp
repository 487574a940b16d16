/*
 * Reads a list of sound pieces from XML straight into the caller's queue. The loader hands the
 * archive to a short-lived wrapper, which walks the list and lets each entry read its own fields.
 */
#include "engine/audio/audio_tile_entry.h"

namespace
{

// The "audio_tile" element: only its list.
struct audio_tile_index
{
    // A reference, so the queue must outlive the wrapper.
    mm_queue<audio_tile_entry>& entries;

    void serialise(mm_xml_archive& archive, mm_xml_node* node)
    {
        archive.serialise_queue_with(node, "tiles", "tile", entries,
                                     [&archive](audio_tile_entry& entry, mm_xml_node* item) {
                                         entry.serialise_xml(archive, item);
                                     });
    }
};

} // namespace

void audio_tile_entry::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    // Default for the name, built once and shared by all entries.
    static const mm_string empty;
    archive.serialise_string(node, "file_name", file_name, empty);
    archive.serialise_u32(node, "data_size", data_size, 0);
}

bool audio_tile_index_load(mm_file_system& files, const mm_string& path, mm_queue<audio_tile_entry>& entries)
{
    audio_tile_index index{entries};
    return mm_xml_archive::load_object(path, files, index, "audio_tile");
}
