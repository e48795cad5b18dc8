"""Writes a generator's files into its output folder and removes the ones it no longer makes,
so that a renamed or deleted description leaves nothing stale behind in Data/."""

import pathlib


def replace_folder(out, files, suffixes):
    """files: name -> bytes. Files in out with one of the suffixes that are not in files go."""
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (out / name).write_bytes(data)
    for stale in sorted(out.iterdir()):
        if stale.suffix in suffixes and stale.name not in files:
            stale.unlink()
