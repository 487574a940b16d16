/*
 * Gives each saved form of a scene object a writer and a reader, so that a test can write one
 * object and read the result into another. Each function builds its own archive or document, in
 * writing or reading mode, and lets it call the object's serialise function for the child
 * "object". Writer and reader of a form use the same element name and the same call, and must be
 * changed together.
 */
#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "game/world/objects/c_scene_object.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// One scene object written and read alone, by both of its paths: the tile file (the
// object's `serialise_xml` under an element "object") and a document (its `serialise`,
// XML under "object" or binary bytes).

inline std::string scene_object_tile_xml(c_scene_object& object)
{
    mm_xml_archive archive(true);
    archive.serialise_child_with(&archive, "object", false,
                                 [&](mm_xml_archive& a, mm_xml_node* node) { object.serialise_xml(a, node); });
    mm_string out;
    archive.print(out, false);
    const std::string text = text_of(out);
    // The text is cut just after the XML declaration, so `<?xml version="1.0"?><object/>` becomes
    // `<object/>`. Text without a declaration is returned whole.
    const std::size_t start = text.find("?>");
    return start == std::string::npos ? text : text.substr(start + 2);
}

inline void scene_object_read_tile_xml(c_scene_object& object, const std::string& xml)
{
    mm_xml_archive archive(false);
    // ASSERT_TRUE returns from this function alone, which is why it returns void. After a failed
    // parse the object is untouched and the calling test goes on.
    ASSERT_TRUE(archive.parse(mm_string(xml.c_str())));
    archive.serialise_child_with(&archive, "object", false,
                                 [&](mm_xml_archive& a, mm_xml_node* node) { object.serialise_xml(a, node); });
}

inline std::string scene_object_document_xml(c_scene_object& object)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.xml_archive(), "object", false,
                             [&](mm_document& d, mm_xml_node* node) { object.serialise(d, node); });
    return xml_of(doc);
}

inline void scene_object_read_document_xml(c_scene_object& object, const std::string& xml)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string(xml.c_str())));
    doc.serialise_child_with(doc.xml_archive(), "object", false,
                             [&](mm_document& d, mm_xml_node* node) { object.serialise(d, node); });
}

inline std::vector<uint8_t> scene_object_document_bytes(c_scene_object& object)
{
    mm_document doc(mm_document_binary, 1);
    // The binary form has no XML tree, so there is no parent node to pass; the reader passes null
    // as well.
    doc.serialise_child_with(nullptr, "object", false,
                             [&](mm_document& d, mm_xml_node* node) { object.serialise(d, node); });
    // A failed write is reported here, yet the bytes written so far are still returned.
    EXPECT_FALSE(doc.failed());
    return bytes_of(doc);
}

// False when the bytes ran short.
inline bool scene_object_read_document_bytes(c_scene_object& object, const std::vector<uint8_t>& bytes)
{
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer_of(bytes));
    doc.serialise_child_with(nullptr, "object", false,
                             [&](mm_document& d, mm_xml_node* node) { object.serialise(d, node); });
    return !doc.failed();
}
