#!/usr/bin/env bash
# Checks that every C++ file of ours is laid out as .clang-format says; lists the ones that
# aren't and fails. scripts/check-format.sh --fix rewrites them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v -e '^tests/web/node_modules/' -e '^web/compat/')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "Not laid out as .clang-format says (scripts/check-format.sh --fix mends them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "every C++ file is laid out as .clang-format says (${#files[@]} files)"
