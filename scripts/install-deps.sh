#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those that are missing.
set -euo pipefail

# x86: the i686 cross-compiler and 32-bit Wine (wine32 is an i386 package). ARM64: npm brings the
# Zig toolchain (scripts/arm64/zig-env), debootstrap and qemu-user-static the arm64 chroot that
# runs it.
packages=(cmake g++ make googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 xvfb
          g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386
          debootstrap qemu-user-static llvm-14
          fonts-wine fonts-wqy-zenhei fonts-noto-core fonts-dejavu-core clang clang-format-14
          libclang-rt-14-dev imagemagick zip python3
          xdotool)
# fonts-dejavu-core: Hebrew and Arabic in the real-editor checks (scripts/wine/link-ui-fonts).
if [[ "${1:-}" == "--demo" ]]; then
    # fonts-wine: the dialogs' fonts in the demo's screenshots (only recommended by Wine);
    # fonts-wqy-zenhei, fonts-noto-core: Chinese, Japanese, Korean, Thai and Hindi texts
    # (scripts/wine/link-ui-fonts).
    packages=(cmake g++ make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 xvfb
              fonts-wine fonts-wqy-zenhei fonts-noto-core imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
# With recommends: Wine then brings the fonts and X extensions its drawing was tested with.
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
