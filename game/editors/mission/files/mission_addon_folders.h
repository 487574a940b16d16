#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string>

// Where the edited addon's vehicles are kept while it is edited, in the user data folder.
constexpr const char* mission_working_folder = "data/missions_working";

// "vehicle_<id>.xml": a vehicle component's file, in an addon folder and in the working folder.
mm_string mission_vehicle_file_name(uint32_t component_id);
// "data/missions_working/vehicle_<id>.xml": the working copy of a vehicle component.
mm_string mission_vehicle_working_path(uint32_t component_id);

// Deletes an addon folder with everything in it: for store 4 in the user data folder,
// otherwise where the store resolves it. A folder the store may not use deletes nothing.
void mission_addon_folder_delete(mm_file_system& files, const mm_string& folder, int32_t store);

// A folder written in place of an addon folder: the new files go to a folder of the same
// name inside a hidden sibling ("." + name + a unique suffix, which the folder listings
// skip), so the store's rules hold for it as for the target, and it replaces the target
// only once it is whole. Abandoned (deleted) when it goes without being committed.
class mission_addon_folder_replacement
{
public:
    mission_addon_folder_replacement() = default;
    ~mission_addon_folder_replacement();
    mission_addon_folder_replacement(const mission_addon_folder_replacement&) = delete;
    mission_addon_folder_replacement& operator=(const mission_addon_folder_replacement&) = delete;

    // Makes the hidden sibling of `folder` (making its parent folders when missing). False
    // when the folder may not be used under the store or the sibling cannot be made.
    bool begin(mm_file_system& files, const mm_string& folder, int32_t store);
    // The folder to write into, in the same form (and under the same store) as the target.
    const mm_string& staged_folder() const { return m_staged; }
    // The written folder takes the target's place, then the old one is deleted. False,
    // keeping the target as it was, when the swap fails.
    bool commit();
    // The sibling and everything written into it deleted.
    void abandon();

private:
    mm_file_system* m_files = nullptr;
    int m_parent = -1;
    std::string m_leaf;
    std::string m_holder;
    mm_string m_staged;

    void close_parent();
};
