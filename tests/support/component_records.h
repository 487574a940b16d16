#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A component's saved record, as the body writes and reads it: one element "c" per
// component in XML, the bare fields in binary.

constexpr uint32_t test_design_flags = vehicle_serialise_context::flag_structure;
constexpr uint32_t test_state_flags = vehicle_serialise_context::flag_runtime_state;
constexpr uint32_t test_all_flags = vehicle_serialise_context::flag_structure |
                                    vehicle_serialise_context::flag_runtime_state;

inline vehicle_serialise_context test_context(uint32_t flags)
{
    vehicle_serialise_context context;
    context.flags = flags;
    return context;
}

inline void test_serialise_component(mm_document& document, c_scene_vehicle_component_base& component, uint32_t flags)
{
    const vehicle_serialise_context context = test_context(flags);
    document.serialise_child_with(document.xml_archive(), "c", false, [&](mm_document& doc, mm_xml_node* node) {
        component.serialise(context, doc, node);
    });
}

inline std::string component_xml(c_scene_vehicle_component_base& component, uint32_t flags = test_design_flags)
{
    mm_document document(mm_document_xml, 1);
    test_serialise_component(document, component, flags);
    return xml_of(document);
}

inline std::vector<uint8_t> component_bytes(c_scene_vehicle_component_base& component,
                                            uint32_t flags = test_design_flags)
{
    mm_document document(mm_document_binary, 1);
    test_serialise_component(document, component, flags);
    EXPECT_FALSE(document.failed());
    return bytes_of(document);
}

// True when the read did not fail.
inline bool read_component_xml(c_scene_vehicle_component_base& component, const std::string& xml,
                               uint32_t flags = test_design_flags)
{
    mm_document document(mm_document_xml, 0);
    if (!document.from_string(mm_string(xml.c_str())))
        return false;
    test_serialise_component(document, component, flags);
    return !document.failed();
}

inline bool read_component_bytes(c_scene_vehicle_component_base& component, const std::vector<uint8_t>& bytes,
                                 uint32_t flags = test_design_flags)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(buffer_of(bytes));
    test_serialise_component(document, component, flags);
    return !document.failed();
}

// The factory's component of the definition, as the class its kind names; null when the
// definition makes another kind.
template <class component_t>
std::unique_ptr<component_t> make_component(const component_definition& definition, mm_vec3_s32 voxel = {})
{
    vehicle_voxel_address address;
    address.voxel_position = voxel;
    std::unique_ptr<c_scene_vehicle_component_base> made = create_vehicle_component(definition, address, 1);
    if (made == nullptr || made->get_component_type() != component_t().get_component_type())
        return nullptr;
    return std::unique_ptr<component_t>(static_cast<component_t*>(made.release()));
}

// The component's saved record with every flag set: it reads back from its XML, the copy's
// binary record reads into a fresh component whose XML is the same, and that binary record
// cut at every byte fails cleanly. `make` gives a fresh component of the same definition.
template <class make_t>
void expect_record_round_trip(c_scene_vehicle_component_base& written, make_t&& make)
{
    const std::string xml = component_xml(written, test_all_flags);
    auto from_xml = make();
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(component_xml(*from_xml, test_all_flags), xml);
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make();
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make();
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}
