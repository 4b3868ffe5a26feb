# Runs the layer check on a tree of planted includes (FIXTURE/src) and passes only if the check
# fails and reports exactly the violations FIXTURE/expected.txt lists: every planted one, and none
# of the allowed includes planted next to them.
#
#   cmake -DCHECKER=tests/layering/CheckLayers.cmake -DFIXTURE=tests/layering/planted
#         -P tests/layering/ExpectCaught.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(FIXTURE "${FIXTURE}" ABSOLUTE)
get_filename_component(CHECKER "${CHECKER}" ABSOLUTE)
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${FIXTURE}/src" -P "${CHECKER}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with planted includes:\n${output}")
endif()

string(REPLACE "\n" ";" reported "${errors}")
list(FILTER reported INCLUDE REGEX ": includes ")
file(STRINGS "${FIXTURE}/expected.txt" expected)
foreach(line IN LISTS expected)
  if(NOT line IN_LIST reported)
    message(FATAL_ERROR "not reported: ${line}\nthe check said:\n${errors}")
  endif()
endforeach()
foreach(line IN LISTS reported)
  if(NOT line IN_LIST expected)
    message(FATAL_ERROR "reported an allowed include: ${line}")
  endif()
endforeach()
list(LENGTH expected count)
message(STATUS "every one of the ${count} planted includes was caught, and nothing else")
