#!/usr/bin/python3
"""Builds every texture description in Textures/ into OUT/<name>.png, except where Data/Textures/
holds a hand-made file of that name.

    make_textures.py OUT        write the textures
    make_textures.py --list     print the file names it would write
"""

import io
import pathlib
import sys
import tomllib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from PIL import Image  # noqa: E402

from Kit import output, textures  # noqa: E402

DESCRIPTIONS = pathlib.Path(__file__).resolve().parent / "Textures"


def main(argv):
    keep = output.hand_made("Textures")
    sources = [s for s in sorted(DESCRIPTIONS.glob("*.toml")) if s.stem + ".png" not in keep]
    if argv[1:] == ["--list"]:
        for source in sources:
            print(source.stem + ".png")
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    files = {}
    for source in sources:
        with open(source, "rb") as f:
            spec = tomllib.load(f)
        png = io.BytesIO()
        Image.fromarray(textures.make(spec), "RGB").save(png, "PNG")
        files[source.stem + ".png"] = png.getvalue()
    output.replace_folder(argv[1], files, {".png"}, keep)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
