"""Writes a generator's files into its output folder and removes the ones it no longer makes,
so that a renamed or deleted description leaves nothing stale behind in Data/.

A file of the same name written by hand under the repository's Data/ folder takes the place of a
generated one: an artist's model replaces the kit's, and the build copies it instead.
"""

import os
import pathlib

# The hand-written data folder; SC_HAND_MADE_DATA points elsewhere, for the generators' own checks.
HAND_MADE = pathlib.Path(os.environ.get("SC_HAND_MADE_DATA",
                                        pathlib.Path(__file__).resolve().parents[2] / "Data"))


def hand_made(folder):
    """Names of the files committed by hand in Data/<folder>."""
    source = HAND_MADE / folder
    return {p.name for p in source.iterdir() if p.is_file()} if source.is_dir() else set()


def replace_folder(out, files, suffixes, keep=frozenset()):
    """files: name -> bytes. Files in out with one of the suffixes that are neither in files nor
    in keep go."""
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (out / name).write_bytes(data)
    for stale in sorted(out.iterdir()):
        if stale.suffix in suffixes and stale.name not in files and stale.name not in keep:
            stale.unlink()
