# Shared by scripts/play and scripts/test: install what is missing, then configure and build one tree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps"
# The JDK is the one whose javac is on PATH (CMake finds it), unless JAVA_HOME names another.
# VT_JOBS caps the parallel jobs on a shared machine.
jobs=${VT_JOBS:-$(nproc)}

# build_tree DIR [cmake args...]: our own scripts treat warnings as errors.
build_tree() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DVT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
