"""Reproducible generators for Blockside's pixel art, sound effects and menu music.

Everything here uses only the Python standard library and derives all variation from
fixed seeds, so a run on the same Python and zlib gives byte-identical files.
"""
