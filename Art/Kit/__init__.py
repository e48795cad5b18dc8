"""The art kit: builds the game's models, textures and sounds from short descriptions.

Everything here must give the same bytes on every run, so no clock, no unseeded chance and no
library trigonometry on arrays (whose last bits may depend on the processor): scalar angles go
through the math module, and noise comes from integer hashes.
"""
