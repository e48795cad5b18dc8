#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests.
#   ./test.sh                 release build in build/release
#   ./test.sh --sanitize      AddressSanitizer and UndefinedBehaviorSanitizer build in build/sanitize
#   ./test.sh --packages      only installs the missing packages
# Further arguments go to CTest, for example: ./test.sh -L server -R Siege
# The sanitizer preset turns off the runtime's tracking of the thread storage of libraries loaded at run
# time (intercept_tls_get_addr=0): this toolchain's leak checker misreads those records after the
# engine and server modules are loaded and crashes at exit instead of checking.
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} == --sanitize ]]; then
    preset=sanitize
    shift
fi

install_missing_packages() {
    local missing=()
    while read -r pkg; do
        [[ -z $pkg || $pkg == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < packages.txt
    ((${#missing[@]})) || return 0
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing_packages
[[ ${1:-} == --packages ]] && exit 0
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
