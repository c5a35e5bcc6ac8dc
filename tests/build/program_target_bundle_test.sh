#!/usr/bin/env bash
# Building the program alone (`tools/build --target varnolite`) must lay out everything the program
# reads from its bundle at run time: without the scripts every list reads "Content Unavailable",
# and without the default radio favourites the first save stores an empty favourites list, which
# later starts keep. So every file the bundle's resources are made from must be among the files
# the program's target is built from, as Ninja sees them.
#   program_target_bundle_test.sh BUILD_DIR NINJA
set -u
build=${1:?build folder}
ninja=${2:?ninja}
program=$("$ninja" -C "$build" -t inputs varnolite | sort -u) || { echo "ninja could not list the program's inputs"; exit 1; }
bundle=$("$ninja" -C "$build" -t inputs varnolite_resources | sort -u) || { echo "ninja could not list the bundle's inputs"; exit 1; }
[ -n "$bundle" ] || { echo "the bundle's resources have no inputs"; exit 1; }
missing=$(comm -13 <(echo "$program") <(echo "$bundle"))
if [ -n "$missing" ]; then
  echo "building the program leaves out what the bundle is made from:"
  echo "$missing" | head -n 20
  exit 1
fi
echo "the program's target lays out its bundle"
