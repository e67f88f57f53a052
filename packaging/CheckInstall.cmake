# Installs the build into a scratch PREFIX and checks that exactly the expected files
# land there, that the icons are the committed pictures at the sizes their folders
# name, and that the desktop file, metainfo and program agree on names. Runs
# desktop-file-validate and appstreamcli when they are installed.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DPREFIX=... -DBINDIR=bin -DDATADIR=share
#         -DASSETS_DIR=... -DMAIN_SOURCE=.../main.cpp -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PREFIX BINDIR DATADIR ASSETS_DIR MAIN_SOURCE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckInstall.cmake needs -D${var}=...")
    endif()
endforeach()

set(failures "")
function(fail text)
    set(failures "${failures}\n  ${text}" PARENT_SCOPE)
endfunction()

# The application id, as main.cpp hands it to Qt (the Wayland app id and the desktop
# file the desktop looks for).
file(READ "${MAIN_SOURCE}" main_text)
if(NOT main_text MATCHES "setDesktopFileName\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)")
    message(FATAL_ERROR "no setDesktopFileName(QStringLiteral(\"...\")) call in ${MAIN_SOURCE}")
endif()
set(app_id "${CMAKE_MATCH_1}")

file(REMOVE_RECURSE "${PREFIX}")
set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
    RESULT_VARIABLE result OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${install_log}")
endif()

set(program "${BINDIR}/qz-kelvarin")
set(desktop "${DATADIR}/applications/${app_id}.desktop")
set(icon32 "${DATADIR}/icons/hicolor/32x32/apps/${app_id}.png")
set(icon256 "${DATADIR}/icons/hicolor/256x256/apps/${app_id}.png")
set(metainfo "${DATADIR}/metainfo/${app_id}.metainfo.xml")

# Exactly these files: nothing missing and no tool or test executable installed with them.
set(expected "${program}" "${desktop}" "${icon32}" "${icon256}" "${metainfo}")
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " want "${expected}")
    string(REPLACE ";" "\n  " got "${installed}")
    message(FATAL_ERROR "installed files differ.\nexpected:\n  ${want}\ninstalled:\n  ${got}")
endif()

execute_process(COMMAND test -x "${PREFIX}/${program}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("${program} is not executable")
endif()

# Each icon is the committed picture, a PNG whose size is the one its folder names.
foreach(pair "${icon32}|kelvarin.png|32" "${icon256}|packaging/kelvarin-256.png|256")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 icon)
    list(GET pair 1 source)
    list(GET pair 2 size)
    file(SHA256 "${PREFIX}/${icon}" installed_hash)
    file(SHA256 "${ASSETS_DIR}/${source}" source_hash)
    if(NOT installed_hash STREQUAL source_hash)
        fail("${icon} is not assets/${source}")
    endif()
    file(READ "${PREFIX}/${icon}" signature LIMIT 8 HEX)
    file(READ "${PREFIX}/${icon}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        fail("${icon} is not a PNG file")
    elseif(NOT width EQUAL size OR NOT height EQUAL size)
        fail("${icon} is ${width}x${height}, its folder says ${size}x${size}")
    endif()
endforeach()

# The desktop file starts the installed program and names the installed icon.
file(STRINGS "${PREFIX}/${desktop}" desktop_lines)
set(exec "")
set(icon "")
foreach(line IN LISTS desktop_lines)
    if(line MATCHES "^Exec=([^ ]+)")
        set(exec "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^Icon=(.+)$")
        set(icon "${CMAKE_MATCH_1}")
    endif()
endforeach()
get_filename_component(program_name "${program}" NAME)
if(NOT exec STREQUAL program_name)
    fail("desktop file Exec starts '${exec}', the installed program is '${program_name}'")
endif()
if(NOT icon STREQUAL app_id)
    fail("desktop file Icon is '${icon}', the installed icons are '${app_id}.png'")
endif()

# The metainfo points at this desktop file and this program.
file(READ "${PREFIX}/${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">${app_id}\\.desktop</launchable>")
    fail("metainfo does not launch ${app_id}.desktop")
endif()
if(NOT metainfo_text MATCHES "<binary>${program_name}</binary>")
    fail("metainfo does not provide the binary ${program_name}")
endif()
if(metainfo_text MATCHES "@[A-Z_]+@")
    fail("metainfo holds an unreplaced ${CMAKE_MATCH_0}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/${desktop}"
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    # It exits 0 on hints and warnings too: any message counts.
    if(NOT result EQUAL 0 OR NOT out STREQUAL "")
        fail("desktop-file-validate:\n${out}")
    endif()
else()
    message(STATUS "desktop-file-validate not found (desktop-file-utils): desktop file not validated")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --no-color "${PREFIX}/${metainfo}"
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        fail("appstreamcli validate:\n${out}")
    endif()
else()
    message(STATUS "appstreamcli not found (appstream): metainfo not validated")
endif()

if(failures)
    message(FATAL_ERROR "install check failed:${failures}")
endif()
message(STATUS "installed files in place under ${PREFIX}")
