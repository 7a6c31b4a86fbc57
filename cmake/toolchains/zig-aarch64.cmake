# Cross-compiles for ARM64 Windows with the pinned Zig toolchain (scripts/arm64/zig/, which
# installs it under build/ on first use): Debian has no ARM64 MinGW-w64. The archiver and objcopy
# are LLVM's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(glyphora_zig_bin ${CMAKE_CURRENT_LIST_DIR}/../../scripts/arm64/zig)
set(CMAKE_C_COMPILER ${glyphora_zig_bin}/aarch64-w64-mingw32-cc)
set(CMAKE_CXX_COMPILER ${glyphora_zig_bin}/aarch64-w64-mingw32-c++)
set(CMAKE_RC_COMPILER ${glyphora_zig_bin}/aarch64-w64-mingw32-windres)
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")
set(CMAKE_OBJCOPY llvm-objcopy-14 CACHE FILEPATH "")
set(CMAKE_OBJDUMP llvm-objdump-14 CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The ARM64 programs run under the ARM64 Wine of the chroot (scripts/arm64/with-arm64-chroot).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine/wine-exec")
