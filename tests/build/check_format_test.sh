#!/usr/bin/env bash
# tools/check-format judges every C++ file whole: an unformatted line fails wherever it lies, even
# when a later commit touched only other lines (several commits landed together), and a tree that
# follows the rules passes, with or without its history.
#   check_format_test.sh SOURCE_DIR
set -u
source_dir=${1:?source folder}
command -v clang-format > /dev/null || { echo "clang-format is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
expect() {  # expect WHAT STATUS [FOLDER]: runs the check there, compares its exit status
  local what=$1 want=$2 folder=${3:-$work/repo} got
  (cd "$folder" && bash tools/check-format > "$work/out" 2>&1)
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
mkdir -p tools src tests
cp "$source_dir/tools/check-format" tools/
cp "$source_dir/.clang-format" .
printf 'int old(int a) { return a; }\n' > src/Old.cpp
printf 'int Helper() { return 1; }\n' > tests/Helper.h
git add -A && git commit -qm base
expect "a formatted tree" 0

# Two commits landed together: the first brings an unformatted line, the second touches only
# another file. The check of the tip alone would pass; the whole-file check does not.
printf 'int old( int a ){return  a;}\n' > src/Old.cpp
git commit -qam "unformatted"
printf 'int Helper() { return 2; }\n' > tests/Helper.h
git commit -qam "formatted, elsewhere"
expect "an unformatted line an earlier commit brought" 1
grep -q "src/Old.cpp" "$work/out" || { echo "FAIL: the file that differs is not named"; fail=1; }
grep -q "tests/Helper.h" "$work/out" && { echo "FAIL: a formatted file is named"; fail=1; }

# The work tree counts, committed or not, and a file once added.
printf 'int old(int a) { return a; }\n' > src/Old.cpp
expect "the line formatted again in the work tree" 0
printf 'int  added( ){return 0;}\n' > src/New.cpp
git add src/New.cpp
expect "a new unformatted file" 1
git rm -qf src/New.cpp
git commit -qam "formatted again"
rm src/Old.cpp
expect "a file deleted but still in the index" 0
git checkout -q src/Old.cpp

# A clone with one commit holds the same files, so it is judged the same.
git clone -q --depth 1 "file://$work/repo" "$work/shallow"
expect "a shallow clone of a formatted tree" 0 "$work/shallow"

[ "$fail" = 0 ] && echo "the format check judges whole files"
exit "$fail"
