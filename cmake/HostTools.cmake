# A cross build runs programs of this project on the build machine: kelvarin-decode (the 1x tiles)
# during the build and, for Windows, the icon maker and the Wine test driver under ctest. A
# cross-built program cannot run here, so they come from a build of this same source for the
# build machine, named by KELVARIN_HOST_BUILD_DIR (./dev.sh windows and ./dev.sh web make one
# and pass it).
set(KELVARIN_HOST_BUILD_DIR "" CACHE PATH
    "A build folder of this source for the build machine, with the host tools built (tools/ and tests/windows/)")
if(NOT KELVARIN_HOST_BUILD_DIR)
    message(FATAL_ERROR "Cross-building needs -DKELVARIN_HOST_BUILD_DIR=<a Linux build folder of this source> "
        "in which the host tools are built: ./dev.sh windows and ./dev.sh web do both.")
endif()

set(host_tools kelvarin-decode:tools)
if(WIN32)
    list(APPEND host_tools kelvarin-ico:tools wine-e2e:tests/windows)
endif()
foreach(tool IN LISTS host_tools)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 name)
    list(GET tool 1 folder)
    set(path "${KELVARIN_HOST_BUILD_DIR}/${folder}/${name}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing: build the host tools in ${KELVARIN_HOST_BUILD_DIR} first.")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${path}")
endforeach()
