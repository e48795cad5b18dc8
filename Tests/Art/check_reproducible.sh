#!/bin/sh
# Makes the art again in a scratch folder and compares it byte for byte with the build's Data/:
# clients compare checksums, so every run must give the same files.
# usage: check_reproducible.sh PYTHON ART_SOURCE_DIR DATA_DIR FOLDER SCRIPT
set -eu
python=$1 art=$2 data=$3 folder=$4 script=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$python" "$art/$script" "$scratch/$folder"
diff -r "$data/$folder" "$scratch/$folder"
