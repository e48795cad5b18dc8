"""The art kit: builds the game's models, textures and sounds from short descriptions.

Everything here must give the same bytes on every run, so no clock and no unseeded chance. Models
take their angles from the math module and textures their noise from integer hashes, since the
last bits of numpy's functions on arrays may depend on the processor; sounds use those functions,
but end as 16-bit samples, far coarser than any such difference.
"""
