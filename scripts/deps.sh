#!/usr/bin/env bash
# The one list of Debian packages Tovran builds and runs with, and the install
# step shared by ./play and ./check: only what dpkg says is missing is installed.
set -euo pipefail

TOVRAN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libpugixml-dev libboost1.81-dev libssl-dev ca-certificates
    libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    # The thread-caching allocator the simulator and its benchmark link when
    # it is there (tools/tovran-sim/CMakeLists.txt).
    libtcmalloc-minimal4
)

tovran_install_deps() {
    tovran_install_packages "${TOVRAN_PACKAGES[@]}"
}

# Installs those of the named packages that dpkg says are missing.
tovran_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Tovran needs these packages; install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}
