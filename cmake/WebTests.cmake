# The unit tests that need no process, thread or file-system fault, built for node: the same
# code as the page, run by tools/web-check.sh (`node --no-experimental-fetch`). Not built by
# default: `cmake --build --preset web --target pyramid_node_tests`.
set(googletest /usr/src/googletest)
if(EXISTS "${googletest}/googletest/src/gtest-all.cc")
  add_library(pyramid_web_gtest STATIC EXCLUDE_FROM_ALL
    ${googletest}/googletest/src/gtest-all.cc ${googletest}/googlemock/src/gmock-all.cc
    ${googletest}/googletest/src/gtest_main.cc)
  target_include_directories(pyramid_web_gtest SYSTEM PUBLIC
    ${googletest}/googletest/include ${googletest}/googlemock/include
    PRIVATE ${googletest}/googletest ${googletest}/googlemock)
  target_compile_definitions(pyramid_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)

  set(node_test_dirs state board play progress leaderboard services scenes platform
    platform/time platform/tween platform/physics platform/input platform/ads platform/review
    platform/analytics platform/audio)
  set(node_test_sources)
  foreach(dir ${node_test_dirs})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    foreach(source ${dir_sources})
      # Left to the native run: tests that start the game or a shell, a thread or an HTTPS
      # server, or put faults into the file system.
      file(READ ${source} text)
      if(NOT text MATCHES "LocalHttpsServer|ShellRun|DriverRun|FaultyFileSystem|FileSizeLimit|<thread>|fork\\(")
        list(APPEND node_test_sources ${source})
      endif()
    endforeach()
  endforeach()
  add_executable(pyramid_node_tests EXCLUDE_FROM_ALL ${node_test_sources})
  target_include_directories(pyramid_node_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(pyramid_node_tests PRIVATE pyramid_app pyramid_web_gtest
    SDL2::SDL2 SQLite::SQLite3)
  # The real file system of the machine, as the native tests have it.
  target_link_options(pyramid_node_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
