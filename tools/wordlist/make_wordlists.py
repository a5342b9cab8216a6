#!/usr/bin/env python3
"""Writes the anagrams game's four word lists from the Russian Hunspell
dictionary of Debian's hunspell-ru package.

Run by hand once, from the repository's top folder:

    sudo apt-get install -y hunspell-ru
    python3 tools/wordlist/make_wordlists.py /usr/share/hunspell/ru_RU.dic content/site/anagrams

The lists were made this way from hunspell-ru 1:7.5.0-1 and are kept as
UTF-8 sources; the build turns them into Windows-1251 like every demo text.
Neither the build nor the tests need the dictionary.

What is taken: the dictionary's stem words that inflect as nouns (the
noun affix classes below), so each is a common noun in the nominative
singular. Capitalised entries (proper names, abbreviations), entries
without affixes (adverbs, indeclinable words, abbreviations), plural-only
nouns and every word holding a character outside the game's 32 letters
(Ё, a hyphen, an apostrophe) are left out. Words of 6, 7, 8 and 9 letters
go to 6.txt, 7.txt, 8.txt and 9.txt, upper-cased, one a line, sorted.
"""

import os
import sys

ALPHABET = set("абвгдежзийклмнопрстуфхцчшщъыьэюя")
LENGTHS = (6, 7, 8, 9)

# The affix classes of ru_RU.aff that decline a noun stem: K masculine and
# neuter, I feminine in -а/-я, H feminine singular-only in -а/-я, J
# singular-only masculine and neuter, N and F feminine in -ь (F also the
# young of animals in -ёнок). A word takes only these classes.
NOUN_FLAGS = set("KIHJNF")


def is_noun_stem(word, flags):
    if not flags or not set(flags) <= NOUN_FLAGS:
        return False
    # Class H also lists a few instrumental forms (-ей, -ой) as words of
    # their own; its stems end in -а or -я.
    if set(flags) == {"H"} and word[-1] not in "ая":
        return False
    return True


def read_entries(path):
    with open(path, encoding="utf-8") as dic:
        lines = dic.read().split("\n")
    # The first line is the entry count.
    for line in lines[1:]:
        line = line.strip()
        if not line:
            continue
        word, _, flags = line.partition("/")
        yield word, flags


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make_wordlists.py RU_RU_DIC OUTPUT_FOLDER\n")
        return 2
    dic_path, folder = argv[1], argv[2]
    words = {length: set() for length in LENGTHS}
    for word, flags in read_entries(dic_path):
        if len(word) not in words or not set(word) <= ALPHABET:
            continue
        if is_noun_stem(word, flags):
            words[len(word)].add(word.upper())
    os.makedirs(folder, exist_ok=True)
    total = 0
    for length in LENGTHS:
        chosen = sorted(words[length])
        total += len(chosen)
        with open(os.path.join(folder, "%d.txt" % length), "w", encoding="utf-8") as out:
            for word in chosen:
                out.write(word + "\n")
        print("%d.txt: %d words" % (length, len(chosen)))
    print("%d words in all" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
