# The page: the game linked for the browser, and the site folder (build/web/site) that any static
# host can serve as it is: the page, its script, the game's wasm and data, the fonts cut to what
# the game draws, the manifest, the icons and the service worker that keeps it all offline.
set(site "${CMAKE_BINARY_DIR}/site")
set(fonts "${CMAKE_BINARY_DIR}/fonts")
set(font_folder /usr/share/fonts/truetype/dejavu)
# Latin-1 and the few signs the labels use (dashes, ellipsis, arrows, minus, ≤ ≥, the rating
# dialog's star, the stand-in for a character the text could not decode).
set(drawn_glyphs "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2190-2193,U+2212,U+2264-2265,U+2605,U+FFFD")
set(subset_fonts)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT "${fonts}/${font}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${fonts}"
    COMMAND pyftsubset "${font_folder}/${font}.ttf" --unicodes=${drawn_glyphs}
      --output-file=${fonts}/${font}.ttf --layout-features=kern --no-hinting
    DEPENDS "${font_folder}/${font}.ttf" VERBATIM)
  list(APPEND subset_fonts "${fonts}/${font}.ttf")
  # At the path where the game looks for the system fonts.
  target_link_options(pyramid PRIVATE
    "SHELL:--preload-file ${fonts}/${font}.ttf@${font_folder}/${font}.ttf")
endforeach()
add_custom_target(pyramid_fonts DEPENDS ${subset_fonts})
add_dependencies(pyramid pyramid_fonts)
set_property(TARGET pyramid APPEND PROPERTY LINK_DEPENDS ${subset_fonts})

file(WRITE "${CMAKE_BINARY_DIR}/library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(pyramid PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=67108864 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's Web Audio code calls these, which emscripten's own SDL port would have brought along
  # (read from a file: a shell would take their "$" for its own).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','callMain','UTF8ToString','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_pyramid_driver','_pyramid_save','_pyramid_http_finished']")

file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
add_custom_command(OUTPUT "${site}/index.html"
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/web-site.py --game $<TARGET_FILE_DIR:pyramid>
    --page ${PROJECT_SOURCE_DIR}/web --site ${site}
  DEPENDS pyramid ${page_files} ${PROJECT_SOURCE_DIR}/tools/web-site.py VERBATIM)
add_custom_target(pyramid_site ALL DEPENDS "${site}/index.html")

include(${PROJECT_SOURCE_DIR}/cmake/WebTests.cmake)
