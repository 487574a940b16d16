/*
 * Saves and loads a list of addon folders, translating those in the read-only data between full
 * and relative paths. Binary documents bypass the translation and go straight to the text list.
 * Otherwise a callback handles each folder: writing tries the relative form first, and reading
 * resolves a value only when its store number calls for it.
 */
#include "game/data/serialise_addon_folders.h"

#include "game/data/rom_addon_folder.h"
#include "game/data/serialise_text_list.h"

namespace
{

// The store of the read-only data, as the addon store numbers it.
constexpr int32_t store_rom = 1;
constexpr int32_t store_as_written = 0;

} // namespace

void serialise_addon_folders(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                             mm_queue<mm_string>& folders)
{
    // Binary has no store field, so the folders travel exactly as they are held.
    if (document.format == mm_document_binary)
    {
        serialise_text_list(document, parent, list_key, item_key, folders);
        return;
    }
    document.serialise_queue_with(parent, list_key, item_key, folders,
                                  [](mm_document& doc, mm_string& folder, mm_xml_node* node) {
                                      static const mm_string empty;
                                      // Writing works on a copy, so the list in memory keeps its
                                      // full paths after a save.
                                      mm_string value = folder;
                                      int32_t store = store_as_written;
                                      if (doc.writing)
                                      {
                                          const mm_string relative = rom_addon_folder_relative(folder);
                                          // With the root "/game/", the folder
                                          // "/game/data/missions/a" is written as
                                          // "data/missions/a" with store 1. A folder elsewhere
                                          // gives an empty result and keeps its text and store 0.
                                          if (relative.length != 0)
                                          {
                                              value = relative;
                                              store = store_rom;
                                          }
                                      }
                                      doc.serialise_string(node, "value", value, empty);
                                      doc.serialise_int(node, "store", store, store_as_written);
                                      // Only reading continues. A save without the store attribute
                                      // leaves store at 0, so its value is taken unchanged.
                                      if (doc.writing)
                                          return;
                                      // A folder of another store, or one that would leave the
                                      // read-only data, stays as written: it names no addon there.
                                      const mm_string resolved =
                                          store == store_rom ? rom_addon_folder_resolved(value) : mm_string();
                                      folder = resolved.length != 0 ? resolved : value;
                                  });
}
