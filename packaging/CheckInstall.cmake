# Installs the build into a scratch PREFIX and checks that exactly the expected files
# land there, that the icons are the committed pictures at the sizes their folders
# name, that the desktop file, metainfo and program agree on names, that the
# metainfo's newest release, the changelog's newest entry, the manual page and the
# installed program's --version are this version, and that desktop-file-validate and
# appstreamcli (both required) find nothing to report.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DPREFIX=... -DBINDIR=bin -DDATADIR=share
#         -DASSETS_DIR=... -DSCREENSHOTS_DIR=... -DAPP_ID=qz-kelvarin
#         -DVERSION=... -DPRODUCT_HOST=... -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PREFIX BINDIR DATADIR ASSETS_DIR SCREENSHOTS_DIR APP_ID VERSION PRODUCT_HOST)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckInstall.cmake needs -D${var}=...")
    endif()
endforeach()

# The validators are part of the check: without them it fails instead of passing
# unchecked files.
include(${CMAKE_CURRENT_LIST_DIR}/RequireTools.cmake)
require_tools("DESKTOP_FILE_VALIDATE|desktop-file-validate|desktop-file-utils"
        "APPSTREAMCLI|appstreamcli|appstream" "GZIP_PROGRAM|gzip|gzip")

set(failures "")
function(fail text)
    set(failures "${failures}\n  ${text}" PARENT_SCOPE)
endfunction()

# The application id, as the build hands it to the program and the program to Qt (the
# Wayland app id and the desktop file the desktop looks for).
set(app_id "${APP_ID}")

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

set(program "${BINDIR}/${app_id}")
set(desktop "${DATADIR}/applications/${app_id}.desktop")
# The metainfo is named after its component id, the product host reversed (AppStream 1.0
# warns about any other name).
string(REPLACE "." ";" host_labels "${PRODUCT_HOST}")
list(REVERSE host_labels)
list(JOIN host_labels "." component_id)
set(metainfo "${DATADIR}/metainfo/${component_id}.metainfo.xml")
set(copyright "${DATADIR}/doc/${app_id}/copyright")
set(changelog "${DATADIR}/doc/${app_id}/changelog.gz")
set(manual "${DATADIR}/man/man1/${app_id}.1.gz")

# One icon per size, each the committed picture assets/icons/<size>.png.
set(icons "")
foreach(size 16 24 32 48 64 128 256)
    list(APPEND icons "${DATADIR}/icons/hicolor/${size}x${size}/apps/${app_id}.png|icons/${size}.png|${size}")
endforeach()

# Exactly these files: nothing missing and no tool or test executable installed with them.
set(expected "${program}" "${desktop}" "${metainfo}" "${copyright}" "${changelog}" "${manual}")
foreach(entry IN LISTS icons)
    string(REGEX REPLACE "\\|.*" "" icon "${entry}")
    list(APPEND expected "${icon}")
endforeach()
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
foreach(entry IN LISTS icons)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 icon)
    list(GET entry 1 source)
    list(GET entry 2 size)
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

# The metainfo points at this desktop file and this program, under an id made from the
# product host.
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
if(NOT metainfo_text MATCHES "<id>([^<]*)</id>" OR NOT CMAKE_MATCH_1 STREQUAL component_id)
    fail("metainfo id is '${CMAKE_MATCH_1}', the product host ${PRODUCT_HOST} gives '${component_id}'")
endif()
if(NOT metainfo_text MATCHES "<content_rating type=\"oars-1\\.1\"")
    fail("metainfo has no OARS 1.1 content rating")
endif()

# Its screenshots are the README's pictures, published on the product site: each image
# is https://<product host>/screenshots/<name>.png with <name>.png in docs/screenshots.
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${metainfo_text}")
if(images STREQUAL "")
    fail("metainfo has no screenshots")
endif()
foreach(image IN LISTS images)
    string(REGEX REPLACE "<image[^>]*>([^<]*)</image>" "\\1" url "${image}")
    string(REPLACE "." "\\." host_pattern "${PRODUCT_HOST}")
    if(NOT url MATCHES "^https://${host_pattern}/screenshots/([^/]+\\.png)$")
        fail("screenshot ${url} is not https://${PRODUCT_HOST}/screenshots/<name>.png")
    elseif(NOT EXISTS "${SCREENSHOTS_DIR}/${CMAKE_MATCH_1}")
        fail("screenshot ${url}: no ${CMAKE_MATCH_1} in docs/screenshots")
    endif()
endforeach()
string(REGEX MATCHALL "<screenshot type=\"default\">" defaults "${metainfo_text}")
list(LENGTH defaults default_count)
if(NOT default_count EQUAL 1)
    fail("metainfo has ${default_count} default screenshots, not one")
endif()

# The newest release, first in <releases>, and the changelog's newest entry are this
# version: raising the version without release notes fails here.
if(NOT metainfo_text MATCHES "<releases>[ \n]*<release version=\"([^\"]+)\" date=\"[0-9]+-[0-9]+-[0-9]+\"")
    fail("metainfo has no dated release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("metainfo's newest release is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

# Debian's changelog, newest entry first (lintian checks how it is compressed).
execute_process(COMMAND "${GZIP_PROGRAM}" -dc "${PREFIX}/${changelog}"
    RESULT_VARIABLE result OUTPUT_VARIABLE changelog_text ERROR_VARIABLE gzip_error)
if(NOT result EQUAL 0)
    fail("${changelog} is not gzip data: ${gzip_error}")
elseif(NOT changelog_text MATCHES "^([^ ]+) \\(([^)]+)\\) [a-z-]+; urgency=[a-z]+\n")
    fail("${changelog} does not start with a Debian changelog entry")
elseif(NOT CMAKE_MATCH_1 STREQUAL "${app_id}" OR NOT CMAKE_MATCH_2 STREQUAL VERSION)
    fail("${changelog}'s newest entry is ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}, the package is ${app_id} ${VERSION}")
endif()

# The installed program says this version, without a display.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
        "${PREFIX}/${program}" --version
    RESULT_VARIABLE result OUTPUT_VARIABLE version_text ERROR_VARIABLE version_error)
if(NOT result EQUAL 0 OR NOT version_text MATCHES "^QZ Kelvarin ([^\n]*)\n$")
    fail("${program} --version gave '${version_text}${version_error}' (exit ${result})")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("${program} --version says ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()

# The manual page of this program and version.
execute_process(COMMAND "${GZIP_PROGRAM}" -dc "${PREFIX}/${manual}"
    RESULT_VARIABLE result OUTPUT_VARIABLE manual_text ERROR_VARIABLE gzip_error)
if(NOT result EQUAL 0)
    fail("${manual} is not gzip data: ${gzip_error}")
elseif(NOT manual_text MATCHES "\n\\.TH QZ-KELVARIN 1 \"[^\"]*\" \"QZ Kelvarin ([^\"]*)\"")
    fail("${manual} has no .TH line for qz-kelvarin(1)")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("${manual} is for version '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()

# The copyright file in Debian's machine-readable format, filled in.
file(READ "${PREFIX}/${copyright}" copyright_text)
if(NOT copyright_text MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
    fail("${copyright} does not start with the copyright-format 1.0 Format line")
endif()
if(NOT copyright_text MATCHES "\nFiles: \\*\nCopyright: [^\n]+\nLicense: [^\n]+\n")
    fail("${copyright} has no Files: * paragraph with Copyright and License")
endif()
if(copyright_text MATCHES "@[A-Z_]+@")
    fail("${copyright} holds an unreplaced ${CMAKE_MATCH_0}")
endif()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/${desktop}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
# It exits 0 on hints and warnings too: any message counts.
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    fail("desktop-file-validate:\n${out}")
endif()

# Every issue counts, down to pedantic hints, but two:
# - the validator knows no ".example" top-level domain, which the default product host
#   uses on purpose (a reserved name that belongs to nobody), so it says the id might not
#   be reverse-DNS;
# - the <developer> element came with AppStream 1.0, which deprecates <developer_name>:
#   validators before 1.0 (Debian 12 has 0.16) call it an unknown tag.
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic --format yaml "${PREFIX}/${metainfo}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(counted "${out}")
if(out MATCHES "\nValidator: ([0-9]+)\\." AND CMAKE_MATCH_1 LESS 1)
    string(REGEX REPLACE "\n- tag: unknown-tag\n(  [a-z_]+: [^\n]*\n)*  hint: developer\n" "\n" counted "${counted}")
endif()
string(REGEX MATCHALL "\n- tag: [^\n]+" tags "${counted}")
string(REGEX REPLACE "\n- tag: " "" tags "${tags}")
if(component_id MATCHES "^example\\.")
    list(REMOVE_ITEM tags cid-maybe-not-rdns)
endif()
if(NOT result EQUAL 0 OR tags)
    fail("appstreamcli validate --pedantic:\n${out}")
endif()

if(failures)
    message(FATAL_ERROR "install check failed:${failures}")
endif()
message(STATUS "installed files in place under ${PREFIX}")
