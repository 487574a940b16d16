/*
 * Serialises a list of texts, either directly on a binary stream as a count and strings, or
 * through the document's queue handling with one element per text.
 */
#include "game/data/serialise_text_list.h"

namespace
{

// An empty text is its two count bytes; a count is checked against that before the
// list is allocated.
constexpr uint32_t empty_text_bytes = 2;

} // namespace

void serialise_text_list(mm_document& document, mm_xml_node* parent, const char* list_key, const char* item_key,
                         mm_queue<mm_string>& texts)
{
    static const mm_string empty;
    if (document.format == mm_document_binary && document.stream != nullptr)
    {
        mm_stream& stream = *document.stream;
        uint32_t count = document.writing ? texts.size() : 0;
        // Cleared before the count is read, so a refused count leaves an empty list rather than
        // old entries.
        if (!document.writing)
            texts.clear();
        // At two bytes for each text, a count of 100 needs at least 200 bytes.
        if (!stream.serialise_list_count(count, empty_text_bytes))
            return;
        // Writing visits existing entries by index, while reading appends a new one each time, so
        // both keep the same order.
        for (uint32_t i = 0; i < count; ++i)
            stream.serialise_string(document.writing ? *texts.at(i) : *texts.emplace_back());
        return;
    }
    document.serialise_queue_with(parent, list_key, item_key, texts,
                                  [](mm_document& doc, mm_string& text, mm_xml_node* node) {
                                      doc.serialise_string(node, "value", text, empty);
                                  });
}
