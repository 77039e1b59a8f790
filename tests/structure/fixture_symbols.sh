#!/usr/bin/env bash
# Whether programs hold symbols of the tests' fixture (namespace fb::fixture), by nm.
#   tests/structure/fixture_symbols.sh none PROGRAM...   fails when any program holds one
#   tests/structure/fixture_symbols.sh some PROGRAM...   fails when a program holds none
set -u
want=$1
shift
status=0
for program in "$@"; do
    if ! listing=$(nm -C "$program" 2>&1); then
        echo "nm can't read $program: $listing"
        status=1
        continue
    fi
    found=$(grep -F "fb::fixture::" <<<"$listing")
    if [ "$want" = none ] && [ -n "$found" ]; then
        echo "$program holds the tests' fixture:"
        head -n 5 <<<"$found"
        status=1
    elif [ "$want" = some ] && [ -z "$found" ]; then
        echo "$program holds no symbol of the tests' fixture"
        status=1
    fi
done
exit $status
