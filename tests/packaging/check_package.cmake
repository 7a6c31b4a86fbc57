# Makes the release package twice and checks it: the same bytes both times, the editor's plug-in
# layout when unpacked, the shipped files unchanged, and a plug-in list entry that names it.
# Takes the same variables as cmake/package.cmake, GLYPHORA_PACKAGE_SCRIPT, GLYPHORA_SCRATCH and
# GLYPHORA_PROJECT_README (the project's README.md, whose install steps must match) and
# GLYPHORA_VERSION_HEADER (the generated version.h, whose version and web page the entry must
# carry).
cmake_minimum_required(VERSION 3.25)

set(failures "")
function(expect_equal actual expected what)
    if(NOT actual STREQUAL expected)
        list(APPEND failures "${what}: \"${actual}\", not \"${expected}\"")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

file(REMOVE_RECURSE "${GLYPHORA_SCRATCH}")
foreach(run first second)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DGLYPHORA_DLL=${GLYPHORA_DLL}"
                "-DGLYPHORA_README=${GLYPHORA_README}" "-DGLYPHORA_LICENSE=${GLYPHORA_LICENSE}"
                "-DGLYPHORA_ENTRY_TEMPLATE=${GLYPHORA_ENTRY_TEMPLATE}"
                "-DGLYPHORA_VERSION=${GLYPHORA_VERSION}" "-DGLYPHORA_ARCH=${GLYPHORA_ARCH}"
                "-DGLYPHORA_HOMEPAGE=${GLYPHORA_HOMEPAGE}"
                "-DGLYPHORA_ZIP=${GLYPHORA_ZIP}" "-DGLYPHORA_OUTPUT_DIR=${GLYPHORA_SCRATCH}/${run}"
                -P "${GLYPHORA_PACKAGE_SCRIPT}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The version and the web page as the DLL's resources and its About box have them.
file(STRINGS "${GLYPHORA_VERSION_HEADER}" version_line REGEX "#define GLYPHORA_VERSION_TEXT ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" header_version "${version_line}")
file(STRINGS "${GLYPHORA_VERSION_HEADER}" homepage_line REGEX "#define GLYPHORA_HOMEPAGE_TEXT ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" header_homepage "${homepage_line}")
string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" short_version "${header_version}")

set(zip_name "Glyphora-${short_version}-${GLYPHORA_ARCH}.zip")
set(zip "${GLYPHORA_SCRATCH}/first/${zip_name}")
file(SHA256 "${zip}" first_hash)
file(SHA256 "${GLYPHORA_SCRATCH}/second/${zip_name}" second_hash)
expect_equal("${second_hash}" "${first_hash}" "the second run's zip")

# The editor's plug-in manager unpacks the zip into plugins/<folder-name>/ of the list entry and
# loads plugins/<folder-name>/<folder-name>.dll: the files must sit at the zip's root.
file(READ "${GLYPHORA_SCRATCH}/first/Glyphora-${short_version}-${GLYPHORA_ARCH}.json" entry)
string(JSON folder ERROR_VARIABLE error GET "${entry}" folder-name)
if(error)
    set(folder "Glyphora")
endif()
set(plugins "${GLYPHORA_SCRATCH}/plugins")
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${plugins}/${folder}")
file(GLOB_RECURSE unpacked RELATIVE "${plugins}" LIST_DIRECTORIES false "${plugins}/*")
list(SORT unpacked)
expect_equal("${unpacked}" "Glyphora/Glyphora.dll;Glyphora/LICENSE;Glyphora/README.txt"
             "files unpacked into plugins/${folder}/")
foreach(pair "Glyphora.dll;${GLYPHORA_DLL}" "LICENSE;${GLYPHORA_LICENSE}"
        "README.txt;${GLYPHORA_README}")
    list(GET pair 0 member)
    list(GET pair 1 source)
    if(EXISTS "${plugins}/Glyphora/${member}")
        file(SHA256 "${plugins}/Glyphora/${member}" packed)
        file(SHA256 "${source}" original)
        expect_equal("${packed}" "${original}" "SHA-256 of the packed ${member}")
    endif()
endforeach()

# Unzipped by hand, the files need a folder of their own: the instructions must say so.
foreach(readme "${GLYPHORA_README}" "${GLYPHORA_PROJECT_README}")
    file(READ "${readme}" text)
    string(REPLACE "\n" " " text "${text}")
    foreach(phrase "new folder" "plugins\\Glyphora\\")
        string(FIND "${text}" "${phrase}" at)
        if(at EQUAL -1)
            list(APPEND failures "${readme} does not say \"${phrase}\"")
        endif()
    endforeach()
endforeach()

set(expected
    "folder-name=Glyphora"
    "display-name=Glyphora"
    "version=${header_version}"
    "id=${first_hash}"
    "repository=${header_homepage}/releases/${zip_name}"
    "author=The Glyphora developers"
    "homepage=${header_homepage}")
foreach(pair IN LISTS expected)
    string(FIND "${pair}" "=" equals)
    string(SUBSTRING "${pair}" 0 ${equals} key)
    math(EXPR after "${equals} + 1")
    string(SUBSTRING "${pair}" ${after} -1 value)
    # The error variable reads NOTFOUND when there was none.
    string(JSON actual ERROR_VARIABLE error GET "${entry}" "${key}")
    if(error)
        list(APPEND failures "the entry's ${key}: ${error}")
    endif()
    expect_equal("${actual}" "${value}" "the entry's ${key}")
endforeach()
string(REGEX MATCH "^[0-9a-f]+$" lower_hex "${first_hash}")
string(LENGTH "${lower_hex}" hex_digits)
expect_equal("${hex_digits}" "64" "lower-case hex digits in the id")
string(JSON description ERROR_VARIABLE error GET "${entry}" description)
string(LENGTH "${description}" description_length)
if(error OR description_length LESS 40)
    list(APPEND failures "no description: ${error}")
endif()
string(JSON key_count LENGTH "${entry}")
expect_equal("${key_count}" "8" "keys in the entry")

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "package check failed:\n  ${report}")
endif()
message(STATUS "package ${zip_name} checked (SHA-256 ${first_hash})")
