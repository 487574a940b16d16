# The build folder is the game's data folder ("rom/", "system/").
find_file(TIDEHOLLOW_FONT_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(TIDEHOLLOW_FONT_MONO DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
find_file(TIDEHOLLOW_FONT_SANS_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH REQUIRED)
find_file(TIDEHOLLOW_FONT_CJK NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH REQUIRED)
find_file(TIDEHOLLOW_FONT_CJK_LICENCE copyright PATHS /usr/share/doc/fonts-noto-cjk NO_DEFAULT_PATH REQUIRED)

set(font_dir "${CMAKE_BINARY_DIR}/rom/graphics/fonts")
set(system_dir "${CMAKE_BINARY_DIR}/system")
set(font_outputs)

# tidehollow_bitmap_font(out source pixel_height): "<out>.xml" and its page "<out>_0.txtr",
# made from a page image in the build's own folder.
function(tidehollow_bitmap_font out source pixel_height)
  get_filename_component(folder "${out}" DIRECTORY)
  get_filename_component(name "${out}" NAME)
  set(png "${CMAKE_CURRENT_BINARY_DIR}/fonts/${name}_0.png")
  add_custom_command(
    OUTPUT "${out}.xml" "${out}_0.txtr"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}" "${CMAKE_CURRENT_BINARY_DIR}/fonts"
    COMMAND font_atlas_builder "${source}" ${pixel_height} "${out}.xml" "${png}"
    COMMAND txtr_writer --kind rgba --no-mips "${png}" "${out}_0.txtr"
    DEPENDS font_atlas_builder txtr_writer "${source}"
    COMMENT "Building the bitmap font ${out}.xml"
    VERBATIM)
  set(font_outputs ${font_outputs} "${out}.xml" "${out}_0.txtr" PARENT_SCOPE)
endfunction()

# tidehollow_copy_font_file(source destination)
function(tidehollow_copy_font_file source destination)
  add_custom_command(
    OUTPUT "${destination}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${destination}"
    DEPENDS "${source}"
    VERBATIM)
  set(font_outputs ${font_outputs} "${destination}" PARENT_SCOPE)
endfunction()

# The code editor's font and the loading screen's: as tall as the text atlas's glyphs, for
# which the UI's glyph scales are chosen (the code editor draws at the interface's scale).
tidehollow_bitmap_font("${font_dir}/fixed_width" "${TIDEHOLLOW_FONT_MONO}" 96)
tidehollow_bitmap_font("${font_dir}/reg" "${TIDEHOLLOW_FONT_SANS}" 96)
# The monitor font is a pixel font of our own on the monitors' 5 x 6 pixel grid.
tidehollow_bitmap_font("${font_dir}/tiny" "${CMAKE_SOURCE_DIR}/tools/fonts/tiny.pixels" 5)
tidehollow_bitmap_font("${system_dir}/small" "${TIDEHOLLOW_FONT_SANS}" 12)
tidehollow_copy_font_file("${TIDEHOLLOW_FONT_SANS}" "${font_dir}/noto.ttf")
tidehollow_copy_font_file("${TIDEHOLLOW_FONT_CJK}" "${font_dir}/noto_cjk.otf")
tidehollow_copy_font_file("${TIDEHOLLOW_FONT_SANS_LICENCE}" "${font_dir}/dejavu.copyright")
tidehollow_copy_font_file("${TIDEHOLLOW_FONT_CJK_LICENCE}" "${font_dir}/noto_cjk.copyright")
tidehollow_copy_font_file("${TIDEHOLLOW_FONT_SANS_LICENCE}" "${system_dir}/dejavu.copyright")

add_custom_target(tidehollow_fonts ALL DEPENDS ${font_outputs})
