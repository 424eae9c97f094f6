#!/usr/bin/python3
"""subset_font.py SOURCE TARGET FAMILY

Writes SOURCE cut down to the characters of western European text, under the
family name FAMILY: the original family names are reserved to the unmodified
fonts by their licences. Outlines, metrics, hinting and kerning of the glyphs
kept are unchanged, so text in them looks exactly as in the whole font.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1, Latin Extended-A, general punctuation, currency signs.
CHARACTERS = [*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x2000, 0x2070), *range(0x20A0, 0x20C0), 0x2122]


def main(source, target, family):
    options = subset.Options()
    options.name_IDs = ["*"]          # keep the copyright and licence texts
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    options.prune_unicode_ranges = False
    options.drop_tables += ["FFTM"]   # a font editor's timestamp, read by nothing
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    rename(font, family)
    font.save(target)


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = full.replace(" ", "")
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = full
        elif record.nameID == 3:
            record.string = f"{postscript};subset"
        elif record.nameID == 6:
            record.string = postscript
    # The typographic style (17) stays as it is, like the subfamily (2).


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
