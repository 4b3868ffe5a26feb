# The libraries of the web build, as the targets the native build finds with find_package. The C
# libraries come from tools/web-libs.sh (Debian's source packages built with emscripten, installed
# under PYRAMID_WEB_LIBS); the header-only ones are the machine's own Debian headers, seen through a
# folder that holds only them, so the host's C library headers never shadow emscripten's.
if(NOT PYRAMID_WEB_LIBS OR NOT EXISTS "${PYRAMID_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "PYRAMID_WEB_LIBS must name the folder tools/web-libs.sh printed")
endif()

function(pyramid_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBS;INCLUDES;LINKS;DEFINES")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${PYRAMID_WEB_LIBS}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINKS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

set(web_include "${PYRAMID_WEB_LIBS}/include")
pyramid_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES ${web_include})
pyramid_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${web_include}/SDL2)
pyramid_web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a libfreetype.a
  INCLUDES ${web_include}/SDL2 LINKS SDL2::SDL2 ZLIB::ZLIB)
pyramid_web_library(PNG::PNG LIBS libpng16.a INCLUDES ${web_include} LINKS ZLIB::ZLIB)
pyramid_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${web_include})

set(header_only "${CMAKE_BINARY_DIR}/header-only")
file(MAKE_DIRECTORY "${header_only}")
foreach(dir nlohmann CLI glm fmt spdlog curl)
  # curl's headers sit in the multiarch folder.
  file(GLOB found "/usr/include/${dir}" "/usr/include/*/${dir}")
  if(NOT found)
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps.sh")
  endif()
  list(GET found 0 found)
  file(CREATE_LINK "${found}" "${header_only}/${dir}" SYMBOLIC)
endforeach()
pyramid_web_library(nlohmann_json::nlohmann_json INCLUDES ${header_only})
pyramid_web_library(CLI11::CLI11 INCLUDES ${header_only})
pyramid_web_library(glm::glm INCLUDES ${header_only})
pyramid_web_library(fmt::fmt INCLUDES ${header_only} DEFINES FMT_HEADER_ONLY)
pyramid_web_library(spdlog::spdlog_header_only INCLUDES ${header_only} LINKS fmt::fmt DEFINES SPDLOG_HEADER_ONLY)
# Only curl's header: the post types are shared with the desktop; the page posts with fetch.
pyramid_web_library(CURL::libcurl INCLUDES ${header_only})

# The game throws and catches (bad outside input, the driver's errors): emscripten's exceptions are
# off unless asked for, and its frozen library cache has only the JavaScript-based ones.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
