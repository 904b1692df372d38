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

# True when clang 16 and its libFuzzer runtime are installed (scripts/fuzz needs both).
have_libfuzzer() {
  command -v clang++-16 >/dev/null || return 1
  local lib
  lib=$(clang++-16 -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)
  [ -f "$lib" ] || lib=$(clang++-16 -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer.a
  [ -f "$lib" ]
}
