#!/usr/bin/python3
"""Builds every model description in Models/ into OUT/<name>.glb, except where Data/Models/ holds
a hand-made file of that name.

    make_models.py OUT        write the models
    make_models.py --list     print the file names it would write
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from Kit import models, output  # noqa: E402
from Kit import buildings, props, vehicles  # noqa: E402,F401  (they register their kinds)

DESCRIPTIONS = pathlib.Path(__file__).resolve().parent / "Models"


def main(argv):
    keep = output.hand_made("Models")
    sources = [s for s in sorted(DESCRIPTIONS.glob("*.toml")) if s.stem + ".glb" not in keep]
    if argv[1:] == ["--list"]:
        for source in sources:
            print(source.stem + ".glb")
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    files = {source.stem + ".glb": models.build(source) for source in sources}
    output.replace_folder(argv[1], files, {".glb"}, keep)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
