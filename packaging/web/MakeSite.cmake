cmake_minimum_required(VERSION 3.25)
# Assembles the web page (packaging/web/CMakeLists.txt runs this after the program is built).
foreach(var TEMPLATE LOADER PROGRAM_DIR SITE_DIR APP_ID PROGRAM_NAME ENTRY)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeSite.cmake needs -D${var}=...")
    endif()
endforeach()
foreach(file ${LOADER} ${PROGRAM_DIR}/${APP_ID}.js ${PROGRAM_DIR}/${APP_ID}.wasm)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: is this a build for WebAssembly?")
    endif()
endforeach()

file(READ ${LOADER} KELVARIN_QTLOADER)
set(KELVARIN_PROGRAM_NAME ${PROGRAM_NAME})
set(KELVARIN_APP_ID ${APP_ID})
# The page shows how much of the program's code has come, out of its size as built.
file(SIZE ${PROGRAM_DIR}/${APP_ID}.wasm KELVARIN_WASM_BYTES)
set(KELVARIN_WEB_ENTRY ${ENTRY})
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})
configure_file(${TEMPLATE} ${SITE_DIR}/index.html @ONLY)
# FONT_LICENCE: the licences of the fonts the program brings, if it brings any.
file(COPY ${PROGRAM_DIR}/${APP_ID}.js ${PROGRAM_DIR}/${APP_ID}.wasm ${FONT_LICENCE} DESTINATION ${SITE_DIR})

# Beside each file, the copies a host that serves precompressed files sends instead (nginx's
# gzip_static and brotli_static, Apache's MultiViews, Caddy's precompressed, Netlify and the
# like): gzip -9 and brotli -q 11, made once here rather than on every request.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
file(GLOB served ${SITE_DIR}/*)
foreach(file ${served})
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
