#!/usr/bin/env bash
# tools/check-alone takes "the change" from what the repository holds, never from commit times: a
# broken commit followed hours later by another landing is still checked from the base the last
# whole check recorded; without a usable base it falls back to HEAD's own commit, and in a clone of
# depth 1 it says that it checks nothing. Every run says what it did. A changed header is parsed
# alone, and the sources that include it (in either form) too when it lost a line of code; a source
# found through a root of links is the work tree's file; a whole check parses the work tree, so it
# records HEAD only when the two are the same.
#   check_alone_test.sh SOURCE_DIR
set -u
source_dir=${1:?source folder}
command -v c++ > /dev/null || { echo "no C++ compiler"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
fail=0
# expect WHAT STATUS PATTERN [FOLDER [BUILD_DIR]]: runs the check there; compares its exit status,
# and looks for PATTERN (an extended regular expression) in what it printed.
expect() {
  local what=$1 want=$2 pattern=$3 folder=${4:-$repo} build=${5:-build} got
  (cd "$folder" && bash tools/check-alone "$build" > "$work/out" 2>&1)
  got=$?
  if [ "$got" != "$want" ] || ! grep -Eq "$pattern" "$work/out"; then
    echo "FAIL: $what: exit $got (expected $want), looked for /$pattern/ in:"
    sed 's/^/    /' "$work/out"
    fail=1
  fi
}
# commit_at HOURS MESSAGE: commits everything with author and committer times HOURS after the first.
commit_at() {
  local when="@$((1700000000 + $1 * 3600)) +0000"
  git add -A && GIT_AUTHOR_DATE=$when GIT_COMMITTER_DATE=$when git commit -qm "$2"
}

git init -q -b main "$repo"
cd "$repo" || exit 1
git config user.email test@example.invalid
git config user.name test
mkdir -p tools src build/unity
cp "$source_dir/tools/check-alone" tools/
echo "/build/" > .gitignore
# Two sources in one unity batch: the second compiles there with what the first included.
printf '#include <string>\nstd::string A() { return "a"; }\n' > src/a.cpp
printf 'int B() { return 1; }\n' > src/b.cpp
printf '#include "a.cpp"\n#include "b.cpp"\n' > build/unity/batch_0.cpp
cat > build/compile_commands.json << EOF
[
{
  "directory": "$repo/build",
  "command": "c++ -std=c++20 -I$repo/src -o batch_0.o -c $repo/build/unity/batch_0.cpp",
  "file": "$repo/build/unity/batch_0.cpp",
  "output": "batch_0.o"
}
]
EOF
commit_at 0 "start"
broken='std::string B() { return "b"; }'

# A whole check that passes records HEAD, to be committed.
(bash tools/check-alone --all build > "$work/out" 2>&1) || { echo "FAIL: a sound tree fails the whole check"; fail=1; }
[ "$(tail -n 1 tools/check-alone-base 2> /dev/null)" = "$(git rev-parse HEAD)" ] ||
  { echo "FAIL: the passing whole check did not record HEAD"; fail=1; }
commit_at 1 "record the whole check"

# A broken commit, then four hours later another landing (a merge) that touches no source.
printf '%s\n' "$broken" > src/b.cpp
commit_at 2 "broken: b.cpp compiles only after a.cpp"
git checkout -q -b other
echo "notes" > README
commit_at 6 "a later change"
git checkout -q main
GIT_COMMITTER_DATE="@$((1700000000 + 6 * 3600)) +0000" git merge -q --no-ff -m "merge other" other
expect "a broken commit before a later landing" 1 "src/b.cpp does not compile on its own"
grep -q "since $(git rev-parse --short "$(tail -n 1 tools/check-alone-base)")" "$work/out" ||
  { echo "FAIL: the recorded base is not named"; fail=1; }

# A base named outright.
VARNOLITE_CHANGE_BASE=HEAD expect "nothing beyond the named base" 0 "0 of 2 batched sources"
VARNOLITE_CHANGE_BASE=HEAD~1 expect "the merge's first parent as the named base" 0 "0 of 2 batched sources"
VARNOLITE_CHANGE_BASE=0123456789abcdef0123456789abcdef01234567 expect "a named base not in the clone" 1 \
  "names no commit"

# A recorded base that is not in the history: HEAD's own commit is checked, and the check says so.
sed -i 's/^[0-9a-f]\{40\}$/0123456789abcdef0123456789abcdef01234567/' tools/check-alone-base
commit_at 7 "a base from another history"
expect "a recorded base not in the history, HEAD touching no source" 0 "HEAD's first parent"
printf 'int B() { return 2; }\n' > src/b.cpp
commit_at 8 "b.cpp sound again"
printf '%s\n' "$broken" > src/b.cpp
commit_at 9 "broken again, as HEAD's own commit"
expect "no usable base, HEAD broken" 1 "src/b.cpp does not compile on its own"

# A clone of depth 1 holds no parent of HEAD: no base, said so, nothing checked.
git clone -q --depth 1 "file://$repo" "$work/shallow"
expect "a clone of depth 1" 0 "no base commit" "$work/shallow" "$repo/build"

# A whole check that fails records nothing.
before=$(cat tools/check-alone-base)
(bash tools/check-alone --all build > "$work/out" 2>&1) && { echo "FAIL: a broken tree passes the whole check"; fail=1; }
[ "$(cat tools/check-alone-base)" = "$before" ] || { echo "FAIL: a failing whole check recorded a base"; fail=1; }

# A fix left in the work tree: the whole check would parse the fix and record the broken commit as
# checked, so it refuses before parsing anything, naming the file.
printf 'int B() { return 2; }\n' > src/b.cpp
(bash tools/check-alone --all build > "$work/out" 2>&1) && { echo "FAIL: a whole check ran over an uncommitted fix"; fail=1; }
grep -q "commit or stash" "$work/out" && grep -q "src/b.cpp" "$work/out" ||
  { echo "FAIL: the refusal does not say why:"; sed 's/^/    /' "$work/out"; fail=1; }
[ "$(cat tools/check-alone-base)" = "$before" ] || { echo "FAIL: a whole check over a fix recorded a base"; fail=1; }

# A source that leans on what a header brought in: when the header loses that line, the source is
# parsed though it did not change; a header that changed is parsed alone.
printf '#pragma once\n#include <string>\n' > src/h.h
printf '#include "h.h"\nstd::string C() { return "c"; }\n' > src/c.cpp
printf '#pragma once\nint G();\n' > src/g.h
printf '#include "a.cpp"\n#include "b.cpp"\n#include "c.cpp"\n' > build/unity/batch_0.cpp
commit_at 10 "b.cpp sound, and c.cpp takes its string from h.h"
printf '#pragma once\n' > src/h.h
VARNOLITE_CHANGE_BASE=HEAD expect "a header that lost an include" 1 "1 more include a header that lost a line of code"
grep -q "src/c.cpp does not compile on its own" "$work/out" || { echo "FAIL: the includer was not parsed"; fail=1; }
printf '#pragma once\n// Not a line of code.\n#include <string>\n' > src/h.h
VARNOLITE_CHANGE_BASE=HEAD expect "a header that only gained a comment" 0 "0 more include.*1 changed headers"
git checkout -q src/h.h
printf '#pragma once\nint G();\nstd::string G2();\n' > src/g.h
VARNOLITE_CHANGE_BASE=HEAD expect "a header that does not compile alone" 1 "src/g.h does not compile on its own"
git checkout -q src/g.h

# An includer that names the header in angle brackets includes it as much.
printf '#include <h.h>\nstd::string D() { return "d"; }\n' > src/d.cpp
printf '#include "a.cpp"\n#include "b.cpp"\n#include "c.cpp"\n#include "d.cpp"\n' > build/unity/batch_0.cpp
commit_at 11 "d.cpp takes its string from h.h too, in angle brackets"
printf '#pragma once\n' > src/h.h
VARNOLITE_CHANGE_BASE=HEAD expect "a header that lost an include, one includer in angle brackets" 1 \
  "2 more include a header that lost a line of code"
grep -q "src/d.cpp does not compile on its own" "$work/out" ||
  { echo "FAIL: the includer in angle brackets was not parsed"; fail=1; }
git checkout -q src/h.h

# A batch whose include root is a folder of links to src/ (a group of the features' layer): its
# source is the work tree's file, so a change to it is a change checked.
mkdir -p src/part build/roots/group
ln -s ../../../src/part build/roots/group/part
printf 'int E() { return 1; }\n' > src/part/e.cpp
printf '#include "part/e.cpp"\n' > build/unity/batch_1.cpp
cat > build/compile_commands.json << EOF
[
{
  "directory": "$repo/build",
  "command": "c++ -std=c++20 -I$repo/src -o batch_0.o -c $repo/build/unity/batch_0.cpp",
  "file": "$repo/build/unity/batch_0.cpp",
  "output": "batch_0.o"
},
{
  "directory": "$repo/build",
  "command": "c++ -std=c++20 -I$repo/build/roots/group -o batch_1.o -c $repo/build/unity/batch_1.cpp",
  "file": "$repo/build/unity/batch_1.cpp",
  "output": "batch_1.o"
}
]
EOF
commit_at 12 "a source of a group"
printf 'std::string E() { return "e"; }\n' > src/part/e.cpp
VARNOLITE_CHANGE_BASE=HEAD expect "a source found through a root of links" 1 "1 of 5 batched sources changed"
grep -q "src/part/e.cpp does not compile on its own" "$work/out" ||
  { echo "FAIL: the source found through links was not parsed"; fail=1; }

[ "$fail" = 0 ] && echo "the alone check takes the change from the repository"
exit "$fail"
