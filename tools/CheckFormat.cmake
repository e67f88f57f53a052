cmake_minimum_required(VERSION 3.25)
# Fails when clang-format, with the repository's .clang-format, would change any C++ file
# of the tree. Run by ctest:
#   cmake -DSOURCE_DIR=<project root> -DCLANG_FORMAT=<program> -DVERSION=<major> -P CheckFormat.cmake
# Formatters of different major versions break some lines differently, so the tree is kept
# in the form one version gives (the one of Debian 12); with another the check says so and
# ctest counts it as skipped. To format a file: clang-format -i <file>.
if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
    message(FATAL_ERROR "clang-format not found (package clang-format; ./dev.sh installs it)")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --version OUTPUT_VARIABLE version_text RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version_text MATCHES "version ([0-9]+)\\.")
    message(FATAL_ERROR "${CLANG_FORMAT} --version gave '${version_text}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(STATUS "format check skipped: ${CLANG_FORMAT} is version ${CMAKE_MATCH_1}, "
                   "the tree is kept in the form of clang-format ${VERSION}")
    return()
endif()

set(sources "")
foreach(folder app ui shell oracle tests tools benchmarks)
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${found})
endforeach()
list(LENGTH sources count)
if(count LESS 50)
    message(FATAL_ERROR "found only ${count} C++ files under ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${out}")
    set(files "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*" "" file "${line}")
        list(APPEND files "${file}")
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(JOIN files "\n  " files)
    message(FATAL_ERROR "clang-format would change:\n  ${files}\n\n${out}")
endif()
message(STATUS "${count} C++ files as clang-format ${VERSION} formats them")
