#!/usr/bin/env bash
# tools/check-format judges only the lines a change touches, against the right base: a branch's
# fork from main, or on main the last merge; a clone without that history is not judged.
#   check_format_test.sh SOURCE_DIR
set -u
source_dir=${1:?source folder}
command -v clang-format > /dev/null || { echo "clang-format is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect WHAT STATUS: runs the check in the repository, compares its exit status
  local what=$1 want=$2 got
  (cd "$work/repo" && bash tools/check-format > "$work/out" 2>&1)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, expected $want"
    sed 's/^/    /' "$work/out"
    fail=1
  fi
}

git init -q -b main "$work/repo"
cd "$work/repo" || exit 1
git config user.email test@example.invalid
git config user.name test
mkdir -p tools src
cp "$source_dir/tools/check-format" tools/
cp "$source_dir/.clang-format" .
# An old file laid out against the rules: lines nobody touches are never judged.
printf 'int  old( int a ){return a;}\nint other() { return 1; }\n' > src/Old.cpp
git add -A && git commit -qm base

git checkout -qb topic
printf 'int  old( int a ){return a;}\nint other() { return 2; }\n' > src/Old.cpp
git commit -qam "a formatted line in a file that is not"
expect "a branch that touches only formatted lines" 0

printf 'int  old( int a ){return a;}\nint other() {return  3;}\n' > src/Old.cpp
expect "a branch with an unformatted line in the work tree" 1
git commit -qam "unformatted"
expect "a branch with an unformatted commit" 1

# On main, the last merge is the change: the topic's line fails there too.
git checkout -q main
git merge -q --no-ff -m merge topic
expect "main after merging an unformatted line" 1
printf 'int  old( int a ){return a;}\nint other() { return 4; }\n' > src/Old.cpp
git commit -qam "formatted again"
expect "main after a formatted commit" 0

# A clone with one commit has no base: nothing to judge, and no failure.
git clone -q --depth 1 "file://$work/repo" "$work/shallow"
(cd "$work/shallow" && bash tools/check-format > "$work/out" 2>&1) || { echo "FAIL: a shallow clone failed"; cat "$work/out"; fail=1; }
grep -q "lines not checked" "$work/out" || { echo "FAIL: a shallow clone did not say so"; fail=1; }

[ "$fail" = 0 ] && echo "the format check judges the changed lines"
exit "$fail"
