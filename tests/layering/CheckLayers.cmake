# Reads the #include lines of every source under SOURCE_DIR and fails, naming each one, on an
# include that points up a layer:
#   - the platform includes no game header (board/ play/ progress/ leaderboard/ services/ state/
#     probe/ scenes/ app/);
#   - state/, the game's floor, includes only platform/ and state/;
#   - the game (board/ play/ progress/ leaderboard/ services/ state/) includes neither scenes/ nor
#     app/, and scenes/ does not include app/;
#   - probe/, the tools' reader of the game, includes neither scenes/ nor app/: it reads the game
#     as any build has it, whatever content or program sits above;
#   - app/replay/, recording and playing back, includes neither probe/ nor the game nor scenes/:
#     a replay is input and answers by the frame, whatever game plays it;
#   - app/tune/report/, the tuning report, includes only platform/ and itself: it reads and
#     writes numbers, and is a library on the platform alone;
#   - the rest of app/, the programs around the game, reads the game through probe/ and state/
#     alone: only the composition root (app/host/Game.cpp) names the game's components and the
#     scene list, so a component renamed or reshaped ripples no further than the probe;
#   - only the SDL back-end (platform/render/sdl/) and the audio device (platform/audio/) include
#     SDL;
#   - project headers are named from src/, never by a relative path that could slip past the rest.
#
#   cmake -DSOURCE_DIR=src -P tests/layering/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR \"${SOURCE_DIR}\" is not a folder")
endif()

set(game_layers board play progress leaderboard services state)
set(above_platform ${game_layers} probe scenes app)
set(replay_forbidden ${game_layers} probe scenes)
set(component_layers board play progress leaderboard services scenes)
set(composition_root app/host/Game.cpp)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
list(LENGTH sources source_count)
set(violations 0)

foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" layer "${source}")
  file(STRINGS "${SOURCE_DIR}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS include_lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    set(rule "")
    if(header MATCHES "^SDL")
      if(NOT source MATCHES "^platform/(render/sdl|audio)/")
        set(rule "only platform/render/sdl/ and platform/audio/ include SDL")
      endif()
    elseif(NOT quote STREQUAL "\"")
      # A system or library header.
    elseif(header MATCHES "(^|/)\\.\\.?/")
      set(rule "project headers are named from src/, not by a relative path")
    elseif(layer STREQUAL "platform" AND target IN_LIST above_platform)
      set(rule "the platform includes no game header")
    elseif(layer STREQUAL "state" AND NOT target MATCHES "^(platform|state)$")
      set(rule "state/ includes only platform/ and state/")
    elseif(layer IN_LIST game_layers AND target MATCHES "^(scenes|app)$")
      set(rule "the game includes neither scenes/ nor app/")
    elseif(layer STREQUAL "probe" AND target MATCHES "^(scenes|app)$")
      set(rule "probe/ includes neither scenes/ nor app/")
    elseif(layer STREQUAL "scenes" AND target STREQUAL "app")
      set(rule "scenes/ does not include app/")
    elseif(source MATCHES "^app/replay/" AND target IN_LIST replay_forbidden)
      set(rule "app/replay/ includes neither probe/ nor the game nor scenes/")
    elseif(source MATCHES "^app/tune/report/" AND NOT header MATCHES "^(platform|app/tune/report)/")
      set(rule "app/tune/report/ includes only platform/ and app/tune/report/")
    elseif(layer STREQUAL "app" AND target IN_LIST component_layers
           AND NOT source STREQUAL composition_root)
      set(rule "app/ reads the game through probe/ and state/, outside app/host/Game.cpp")
    endif()
    if(rule)
      message("${source}: includes ${header}: ${rule}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} includes point up a layer")
endif()
message(STATUS "${source_count} sources: every include points down a layer")
