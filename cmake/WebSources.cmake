# Which sources a build compiles. A file named X.web.cpp is the browser's implementation of what
# X.cpp does on the desktop: the web build takes it instead of X.cpp, the native build never sees
# it. Code that starts processes or threads, the tuning runner, and curl stay out of the page.
set(PYRAMID_NATIVE_ONLY
  platform/net/CurlLibrary.cpp platform/os/ChildProcess.cpp platform/os/DataFolderLock.cpp
  app/tune/run/TunePool.cpp app/tune/run/TuneWorker.cpp app/tune/run/TuneRun.cpp
  app/main.web.cpp)

function(pyramid_choose_sources list_name)
  set(sources ${${list_name}})
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "\\.web\\.cpp$")
    set(${list_name} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(chosen)
  foreach(source ${sources})
    string(REGEX REPLACE "\\.cpp$" ".web.cpp" web_twin "${source}")
    if(NOT source MATCHES "\\.web\\.cpp$" AND EXISTS "${web_twin}")
      continue()
    endif()
    set(native_only FALSE)
    foreach(excluded ${PYRAMID_NATIVE_ONLY})
      if(source MATCHES "/src/${excluded}$")
        set(native_only TRUE)
      endif()
    endforeach()
    if(NOT native_only)
      list(APPEND chosen "${source}")
    endif()
  endforeach()
  set(${list_name} ${chosen} PARENT_SCOPE)
endfunction()
