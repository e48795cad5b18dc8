#!/usr/bin/python3
"""Builds every sound of Sounds/sounds.toml into OUT/<name>.wav, and the table OUT/sounds.xml
that tells the engine which sounds loop, which sit in the world and which volume group each is in.
A hand-made file of the same name in Data/Sounds/ takes the place of the generated one.

    make_sounds.py OUT        write the sounds
    make_sounds.py --list     print the file names it would write
"""

import pathlib
import sys
import tomllib
from xml.sax.saxutils import quoteattr

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from Kit import audio, output  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parent / "Sounds" / "sounds.toml"
GROUPS = ("interface", "effects", "units", "music")
TABLE_NAME = "sounds.xml"


def load():
    with open(TABLE, "rb") as f:
        sounds = tomllib.load(f)
    for name, spec in sounds.items():
        if spec.get("group") not in GROUPS:
            raise ValueError("%s: group must be one of %s" % (name, ", ".join(GROUPS)))
    return sounds


def table(sounds):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<sounds>"]
    for name, spec in sounds.items():
        lines.append("  <sound name=%s file=%s loop=\"%d\" positional=\"%d\" group=%s/>" % (
            quoteattr(name), quoteattr("Sounds/%s.wav" % name), bool(spec.get("loop")),
            bool(spec.get("positional")), quoteattr(spec["group"])))
    lines.append("</sounds>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def main(argv):
    keep = output.hand_made("Sounds")
    sounds = load()
    made = {name: spec for name, spec in sounds.items() if name + ".wav" not in keep}
    if argv[1:] == ["--list"]:
        for name in made:
            print(name + ".wav")
        if TABLE_NAME not in keep:
            print(TABLE_NAME)
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    files = {name + ".wav": audio.wav_bytes(audio.make(spec)) for name, spec in made.items()}
    # The table lists every sound, also those whose file is hand-made.
    if TABLE_NAME not in keep:
        files[TABLE_NAME] = table(sounds)
    output.replace_folder(argv[1], files, {".wav"}, keep)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
