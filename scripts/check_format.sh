#!/usr/bin/env bash
# Fails, naming the files, when any C++ source of the project strays from the style in
# .clang-format at the root.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find app ui logic platform tests testkit bench tools -name '*.cpp' -o -name '*.h')
fi
strays=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || strays+=("$f")
done
if [ ${#strays[@]} -gt 0 ]; then
  printf 'not in the project style (run clang-format -i on them):\n' >&2
  printf '  %s\n' "${strays[@]}" >&2
  exit 1
fi
echo "${#files[@]} sources in the project style"
