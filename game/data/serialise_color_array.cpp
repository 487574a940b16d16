/*
 * Serialises a fixed array of colours, passing each entry to a callback that uses white both as
 * the starting value and as the default.
 */
#include "game/data/serialise_color_array.h"

void serialise_color_array(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                           mm_array<mm_color8>& colors)
{
    // Static, so the callback below can use it without capturing anything.
    static const mm_color8 white{255, 255, 255, 255};
    document.serialise_array_with(parent, list_key, item_key, colors,
                                  [](mm_document& doc, mm_color8& color, mm_xml_node* node) {
                                      // An entry without a saved colour is white, in either form.
                                      if (!doc.writing)
                                          color = white;
                                      doc.serialise_color8(node, "value", color, white);
                                  });
}
