# Makes the release zip, and its plug-in list entry beside it. The files sit at the zip's root:
# the editor's plug-in manager unpacks a plug-in's zip into plugins\<folder-name>\ itself.
# Run as a script: cmake -DGLYPHORA_...=... -P cmake/package.cmake
#   GLYPHORA_DLL, GLYPHORA_README, GLYPHORA_LICENSE, GLYPHORA_ENTRY_TEMPLATE  the inputs
#   GLYPHORA_VERSION (1.1.0.0), GLYPHORA_ARCH (x64, x86, arm64), GLYPHORA_HOMEPAGE, GLYPHORA_OUTPUT_DIR, GLYPHORA_ZIP
# The zip is the same byte for byte on every run: fixed file times and modes, no extra fields.
cmake_minimum_required(VERSION 3.25)

foreach(input GLYPHORA_DLL GLYPHORA_README GLYPHORA_LICENSE GLYPHORA_ENTRY_TEMPLATE
        GLYPHORA_VERSION GLYPHORA_ARCH GLYPHORA_HOMEPAGE GLYPHORA_OUTPUT_DIR GLYPHORA_ZIP)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "package.cmake: ${input} is not set")
    endif()
endforeach()
find_program(GLYPHORA_TOUCH touch REQUIRED)

# "1.1.0.0" for x64 names the zip "Glyphora-1.1.0-x64.zip".
string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" short_version "${GLYPHORA_VERSION}")
set(zip_name "Glyphora-${short_version}-${GLYPHORA_ARCH}.zip")
set(zip "${GLYPHORA_OUTPUT_DIR}/${zip_name}")
set(entry "${GLYPHORA_OUTPUT_DIR}/Glyphora-${short_version}-${GLYPHORA_ARCH}.json")
set(stage "${GLYPHORA_OUTPUT_DIR}/stage")
# 2026-01-01 00:00:00 UTC.
set(fixed_time 1767225600)

file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip}" "${entry}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${GLYPHORA_DLL}" "${stage}/Glyphora.dll")
file(COPY_FILE "${GLYPHORA_README}" "${stage}/README.txt")
file(COPY_FILE "${GLYPHORA_LICENSE}" "${stage}/LICENSE")
set(members Glyphora.dll LICENSE README.txt)
foreach(member IN LISTS members)
    file(CHMOD "${stage}/${member}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND "${GLYPHORA_TOUCH}" -d "@${fixed_time}" "${stage}/${member}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Zip stores local time: in UTC, the same times come out everywhere. -X leaves out the extra
# fields (access times, owners), -D the directory entries.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
                        "${GLYPHORA_ZIP}" -X -D -q "${zip}" ${members}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")

file(SHA256 "${zip}" GLYPHORA_ZIP_SHA256)
set(GLYPHORA_ZIP_URL "${GLYPHORA_HOMEPAGE}/releases/${zip_name}")
configure_file("${GLYPHORA_ENTRY_TEMPLATE}" "${entry}" @ONLY)
message(STATUS "Packaged ${zip} (SHA-256 ${GLYPHORA_ZIP_SHA256}) and ${entry}")
