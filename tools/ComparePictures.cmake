# Runs the picture generator into OUTPUT_DIR and checks that every file it writes is
# byte for byte the file committed under ASSETS_DIR, and that ASSETS_DIR holds no
# picture the generator no longer writes.
#   cmake -DGENERATOR=... -DOUTPUT_DIR=... -DASSETS_DIR=... -P ComparePictures.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var GENERATOR OUTPUT_DIR ASSETS_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ComparePictures.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kelvarin-pictures failed: ${result}")
endif()

# Generate twice: the second run must give the same bytes as the first (determinism).
set(second "${OUTPUT_DIR}-again")
file(REMOVE_RECURSE "${second}")
file(MAKE_DIRECTORY "${second}")
execute_process(COMMAND "${GENERATOR}" "${second}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "kelvarin-pictures failed on the second run: ${result}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(LENGTH generated count)
if(count LESS 479) # 225 tiles and 9 cards, 2 pointers, each at 1x and 2x; 7 icon sizes
    message(FATAL_ERROR "kelvarin-pictures wrote only ${count} files")
endif()

# Files are compared by their SHA-256, computed inside this script: one process for
# every comparison would cost more than the drawing on a busy machine.
set(failures 0)
foreach(name IN LISTS generated)
    file(SHA256 "${OUTPUT_DIR}/${name}" first_hash)
    file(SHA256 "${second}/${name}" second_hash)
    if(NOT first_hash STREQUAL second_hash)
        message(SEND_ERROR "not deterministic: ${name} differs between two runs")
        math(EXPR failures "${failures} + 1")
    endif()
    if(NOT EXISTS "${ASSETS_DIR}/${name}")
        message(SEND_ERROR "missing from assets/: ${name} (run kelvarin-pictures assets)")
        math(EXPR failures "${failures} + 1")
        continue()
    endif()
    file(SHA256 "${ASSETS_DIR}/${name}" committed_hash)
    if(NOT first_hash STREQUAL committed_hash)
        message(SEND_ERROR "stale: assets/${name} differs from what kelvarin-pictures draws")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

# Pictures under assets/ that the generator does not write (screenshots/ is not its own).
file(GLOB_RECURSE committed RELATIVE "${ASSETS_DIR}" "${ASSETS_DIR}/*.jpg" "${ASSETS_DIR}/*.ico" "${ASSETS_DIR}/*.png")
list(FILTER committed EXCLUDE REGEX "^screenshots/")
foreach(name IN LISTS committed)
    if(NOT name IN_LIST generated)
        message(SEND_ERROR "left over: assets/${name} is not written by kelvarin-pictures")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} picture(s) out of step with the generator")
endif()
file(REMOVE_RECURSE "${second}")
message(STATUS "${count} pictures match the generator")
