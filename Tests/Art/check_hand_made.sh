#!/bin/sh
# A file made by hand under Data/ takes the place of a generated one: the generator neither lists
# it among its outputs nor overwrites or removes it, and still makes the rest.
# usage: check_hand_made.sh PYTHON ART_SOURCE_DIR
set -eu
python=$1 art=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Data/Models" "$scratch/out"
printf 'an artist' > "$scratch/Data/Models/soldier.glb"
cp "$scratch/Data/Models/soldier.glb" "$scratch/out/soldier.glb"
printf 'stale' > "$scratch/out/retired_model.glb"
export SC_HAND_MADE_DATA="$scratch/Data"

if "$python" "$art/make_models.py" --list | grep -qx soldier.glb; then
    echo "soldier.glb is still listed although Data/Models holds it"; exit 1
fi
"$python" "$art/make_models.py" --list | grep -qx civilian_man.glb || { echo "civilian_man.glb is not listed"; exit 1; }
"$python" "$art/make_models.py" "$scratch/out"
[ "$(cat "$scratch/out/soldier.glb")" = "an artist" ] || { echo "the hand-made soldier.glb was overwritten"; exit 1; }
[ ! -e "$scratch/out/retired_model.glb" ] || { echo "a model that nothing makes was left behind"; exit 1; }
[ -s "$scratch/out/civilian_man.glb" ] || { echo "civilian_man.glb was not made"; exit 1; }
echo "hand-made files take the place of generated ones"
