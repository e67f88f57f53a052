# Builds the Debian package into a scratch OUTPUT_DIR, checks its control fields
# (name, version, architecture, library and run-time dependencies) and that it puts
# the program, its desktop files and its documentation under /usr, and runs lintian on
# it: an error or a warning fails. dpkg's tools, `file` and lintian are required.
#   cmake -DCPACK_COMMAND=... -DCPACK_CONFIG=.../CPackConfig.cmake -DCONFIG=...
#         -DOUTPUT_DIR=... -DVERSION=... -P CheckDeb.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CPACK_COMMAND CPACK_CONFIG OUTPUT_DIR VERSION COMPONENT_ID)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckDeb.cmake needs -D${var}=...")
    endif()
endforeach()

# CPack's library dependencies run dpkg-shlibdeps, which needs `file`.
include(${CMAKE_CURRENT_LIST_DIR}/RequireTools.cmake)
require_tools("DPKG_DEB|dpkg-deb|dpkg" "DPKG|dpkg|dpkg" "DPKG_SHLIBDEPS|dpkg-shlibdeps|dpkg-dev"
        "FILE_PROGRAM|file|file" "LINTIAN|lintian|lintian")

file(REMOVE_RECURSE "${OUTPUT_DIR}")
set(config_args "")
if(CONFIG)
    set(config_args -C "${CONFIG}")
endif()
execute_process(
    COMMAND "${CPACK_COMMAND}" -G DEB --config "${CPACK_CONFIG}" -B "${OUTPUT_DIR}" ${config_args}
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${log}")
endif()

file(GLOB debs "${OUTPUT_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUTPUT_DIR}, found: ${debs}\n${log}")
endif()

function(control_field deb name out)
    execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" "${name}"
        RESULT_VARIABLE result OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --field ${name} failed on ${deb}")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(failures "")
function(fail text)
    set(failures "${failures}\n  ${text}" PARENT_SCOPE)
endfunction()

control_field("${debs}" Package package)
control_field("${debs}" Version version)
control_field("${debs}" Architecture architecture)
control_field("${debs}" Depends depends)
control_field("${debs}" Maintainer maintainer)
control_field("${debs}" Description description)
execute_process(COMMAND "${DPKG}" --print-architecture
    OUTPUT_VARIABLE machine_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)

if(NOT package STREQUAL "qz-kelvarin")
    fail("Package is '${package}'")
endif()
if(NOT version STREQUAL VERSION)
    fail("Version is '${version}', the project's is '${VERSION}'")
endif()
if(NOT architecture STREQUAL machine_architecture)
    fail("Architecture is '${architecture}', this machine's is '${machine_architecture}'")
endif()
if(maintainer STREQUAL "")
    fail("no Maintainer")
endif()
if(description STREQUAL "")
    fail("no Description")
endif()
# A synopsis and an extended text, in lines that fit an 80-column terminal.
string(REPLACE ";" "," description_lines "${description}")
string(REPLACE "\n" ";" description_lines "${description_lines}")
list(LENGTH description_lines description_count)
if(description_count LESS 2)
    fail("Description has no extended text")
endif()
foreach(line IN LISTS description_lines)
    string(LENGTH "${line}" length)
    if(length GREATER 79)
        fail("Description line longer than 79 characters: ${line}")
    endif()
endforeach()

# dpkg-shlibdeps' libraries (Qt and the C++ runtime) and the ones the program
# needs at run time without linking to them.
string(REGEX REPLACE " *\\([^)]*\\)" "" depends_names "${depends}")
string(REGEX REPLACE " *, *" ";" depends_names "${depends_names}")
# Debian 13 renamed libraries whose interface changed with the 64-bit time_t ("t64"
# suffix: libqt6core6t64); either name is the library.
foreach(name libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 xdg-utils fonts-dejavu-core)
    if(NOT name IN_LIST depends_names AND NOT "${name}t64" IN_LIST depends_names)
        fail("Depends lacks ${name}: ${depends}")
    endif()
endforeach()
# Hindi text needs a font with Devanagari; DejaVu Sans has none.
string(FIND "${depends}" "fonts-lohit-deva | fonts-noto-core" devanagari_font)
if(devanagari_font EQUAL -1)
    fail("Depends lacks a Devanagari font (fonts-lohit-deva | fonts-noto-core): ${depends}")
endif()

control_field("${debs}" Recommends recommends)
if(NOT recommends MATCHES "(^|, )qt6-wayland($|,| )")
    fail("Recommends lacks qt6-wayland: ${recommends}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}"
    RESULT_VARIABLE result OUTPUT_VARIABLE contents)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents failed on ${debs}")
endif()
foreach(path
        ./usr/bin/qz-kelvarin
        ./usr/share/applications/qz-kelvarin.desktop
        ./usr/share/icons/hicolor/32x32/apps/qz-kelvarin.png
        ./usr/share/icons/hicolor/256x256/apps/qz-kelvarin.png
        ./usr/share/metainfo/${COMPONENT_ID}.metainfo.xml
        ./usr/share/doc/qz-kelvarin/copyright
        ./usr/share/doc/qz-kelvarin/changelog.gz
        ./usr/share/man/man1/qz-kelvarin.1.gz)
    string(REPLACE "." "\\." pattern "${path}")
    if(NOT contents MATCHES " ${pattern}\n")
        fail("the package lacks ${path}")
    endif()
endforeach()
if(NOT contents MATCHES "\n-rwxr-xr-x [^\n]* \\./usr/bin/qz-kelvarin\n")
    fail("./usr/bin/qz-kelvarin is not mode 755")
endif()

# Lintian with Debian's default profile: errors and warnings fail; informational
# tags are printed. A tag kept on purpose belongs in an override shipped with the
# package, with its reason, not here.
execute_process(COMMAND "${LINTIAN}" --no-cfg --info --display-info "${debs}"
    RESULT_VARIABLE result OUTPUT_VARIABLE lintian_out ERROR_VARIABLE lintian_err)
string(REGEX MATCHALL "\n[EW]: [^\n]+" lintian_faults "\n${lintian_out}")
if(lintian_faults)
    string(REPLACE ";" "" lintian_faults "${lintian_faults}")
    fail("lintian reports:${lintian_faults}\n${lintian_out}")
elseif(NOT result EQUAL 0)
    fail("lintian failed (${result}):\n${lintian_out}${lintian_err}")
endif()
string(REGEX MATCHALL "\nI: [^\n]+" lintian_infos "\n${lintian_out}")
string(REPLACE ";" "" lintian_infos "${lintian_infos}")

if(failures)
    message(FATAL_ERROR "package check failed for ${debs}:${failures}")
endif()
if(lintian_infos)
    message(STATUS "lintian, for information:${lintian_infos}")
endif()
message(STATUS "${debs}: Depends: ${depends}")
