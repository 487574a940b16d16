/*
 * Turns a world into a binary snapshot, a snapshot into XML and XML back into a world. All three
 * go through serialise_scene, and the document passed in decides the format and whether it reads
 * or writes. Reading checks both the version and the document's own failure state before reporting
 * success.
 */
#include "game/world/scene/scene_file.h"

#include "engine/foundation/text/mm_c_locale.h"

#include <memory>

namespace
{

constexpr const char* root_name = "scene";

void set_version_error(mm_string& error, const char* what, uint32_t version)
{
    char text[160];
    mm_c_snprintf(text, sizeof text, "%s is of version %u; this program reads version %u only", what, version,
                  c_scene::current_version);
    error.assign_c_string(text);
}

} // namespace

bool scene_write_snapshot(c_scene& scene, mm_byte_buffer& snapshot, mm_string& error)
{
    mm_document document(mm_document_binary, 1);
    serialise_scene(document, nullptr, root_name, scene);
    if (document.failed())
    {
        error.assign_c_string("the world could not be written whole");
        return false;
    }
    document.to_buffer(snapshot);
    return true;
}

bool scene_snapshot_to_xml(const mm_byte_buffer& snapshot, mm_string& xml, mm_string& error)
{
    // On the heap: the save task runs this on a worker thread, whose stack is not the
    // place for a whole world.
    const std::unique_ptr<c_scene> world = std::make_unique<c_scene>();
    {
        mm_document reader(mm_document_binary, 0);
        reader.from_buffer(snapshot);
        // Cleared first, so that only a version really read from the snapshot can match.
        world->version = 0;
        serialise_scene(reader, nullptr, "", *world);
        // The version is tested before the leftover bytes, since another version's layout may well
        // leave some and would be reported as damage.
        if (world->version != c_scene::current_version && !reader.failed())
        {
            set_version_error(error, "the world snapshot", world->version);
            return false;
        }
        // Bytes left over mean that the reader and the data disagree, even if no single read
        // failed.
        if (reader.failed() || reader.stream->remaining != 0)
        {
            error.assign_c_string("the world snapshot is damaged");
            return false;
        }
    }
    mm_document writer(mm_document_xml, 1);
    serialise_scene(writer, writer.archive, root_name, *world);
    mm_string text;
    writer.to_string(text, true);
    xml = std::move(text);
    return true;
}

bool scene_read_xml(const mm_string& xml, c_scene& scene, mm_string& error)
{
    mm_document reader(mm_document_xml, 0);
    if (!reader.from_string(xml))
    {
        error.assign_c_string("scene.xml is not well-formed XML");
        return false;
    }
    if (reader.archive->first_node(root_name) == nullptr)
    {
        error.assign_c_string("scene.xml has no \"scene\" element");
        return false;
    }
    // Fills the caller's scene before the checks below, so a false result can leave it partly
    // read.
    serialise_scene(reader, reader.archive, root_name, scene);
    if (scene.version != c_scene::current_version)
    {
        set_version_error(error, "scene.xml", scene.version);
        return false;
    }
    if (reader.failed())
    {
        error.assign_c_string("scene.xml could not be read whole");
        return false;
    }
    return true;
}
