# The rigs the rig generator writes from the tables in rigs/, and the kraken's rig compiled
# into the programs that build sea animals: included by the tools and by the ThreadSanitizer
# build, whose session tests reach the sea animals through the world root.

# The survivor rigs: skeleton, lofted body, ragdoll and clips from the tables in rigs/,
# written into the build's "rom/meshes/" through the game's own rig records.
add_executable(rig_generator
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_generator.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_tools.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_survivors.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_outfits.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_sea_animals.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_creatures.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/rig_generator/rig_birds.cpp")
target_link_libraries(rig_generator PRIVATE game_world)
target_include_directories(rig_generator PRIVATE "${CMAKE_SOURCE_DIR}")
file(GLOB rig_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/rigs/*.txt" "${CMAKE_CURRENT_LIST_DIR}/rigs/clips/*.txt")
# The worn pieces and canopies (rigs/outfits/); their stamp stands for all of them.
file(GLOB rig_outfit_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/rigs/outfits/*.txt")
file(GLOB sea_animal_rig_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/rigs/sea_animals/*.txt")
# The land creatures' skeletons and coats (rigs/creatures/); their stamp stands for every rig the species table names.
file(GLOB creature_rig_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/rigs/creatures/*.txt")
list(APPEND rig_tables ${creature_rig_tables})
list(APPEND rig_tables ${rig_outfit_tables} ${sea_animal_rig_tables})
# The wildlife's birds (rigs/birds/), one rig per species.
file(GLOB bird_rig_tables CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/rigs/birds/*.txt")
list(APPEND rig_tables ${bird_rig_tables})
# The first-person arms of every grip in rigs/hands.txt come with them; the stamp stands for all.
set(rig_files "${CMAKE_BINARY_DIR}/rom/meshes/survivor_rigs.stamp")
list(APPEND rig_files "${CMAKE_BINARY_DIR}/rom/meshes/survivor_outfits.stamp")
list(APPEND rig_files "${CMAKE_BINARY_DIR}/rom/meshes/creature_rigs.stamp")
foreach(rig survivor_male survivor_female survivor_male_hands survivor_female_hands)
  list(APPEND rig_files "${CMAKE_BINARY_DIR}/rom/meshes/${rig}.anim")
endforeach()
foreach(rig animal_bird_albatross animal_bird_pelican animal_bird_pelican_01 animal_bird_puffin animal_bird_swallow
    animal_bird_seagull animal_bird_seagull_01 animal_bird_seagull_02 animal_bird_seagull_03 animal_bird_seagull_04)
  list(APPEND rig_files "${CMAKE_BINARY_DIR}/rom/meshes/${rig}.anim")
endforeach()
foreach(rig animal_fish_shark animal_fish_shark_megalodon animal_fish_shark_halloween animal_blue_whale animal_fish_herring)
  list(APPEND rig_files "${CMAKE_BINARY_DIR}/rom/meshes/${rig}.anim")
endforeach()
set(kraken_rig_anim "${CMAKE_BINARY_DIR}/generated/animal_kraken.anim")
list(APPEND rig_files "${kraken_rig_anim}")
add_custom_command(OUTPUT ${rig_files}
  COMMAND rig_generator "${CMAKE_CURRENT_LIST_DIR}/rigs" "${CMAKE_BINARY_DIR}/rom"
  DEPENDS rig_generator ${rig_tables}
  COMMENT "Writing the survivor rigs")
add_custom_target(tidehollow_rigs ALL DEPENDS ${rig_files})
# The kraken's rig is part of the program: blob_source_writer compresses the rig generator's
# file into a source that the game and the world's tests compile in. It cannot go into
# game_world itself, which the rig generator links.
add_executable(blob_source_writer "${CMAKE_CURRENT_LIST_DIR}/blob_source_writer.cpp")
target_link_libraries(blob_source_writer PRIVATE engine_foundation)
target_include_directories(blob_source_writer PRIVATE "${CMAKE_SOURCE_DIR}")
set(kraken_rig_source "${CMAKE_BINARY_DIR}/generated/kraken_rig_embedded.cpp")
add_custom_command(OUTPUT "${kraken_rig_source}"
  COMMAND blob_source_writer "${kraken_rig_anim}" "${kraken_rig_source}" "game/world/creatures/kraken_rig_blob.h"
          kraken_rig_embedded
  DEPENDS blob_source_writer "${kraken_rig_anim}"
  COMMENT "Embedding the kraken's rig")
add_library(game_world_kraken_rig OBJECT "${kraken_rig_source}")
target_include_directories(game_world_kraken_rig PRIVATE "${CMAKE_SOURCE_DIR}")
