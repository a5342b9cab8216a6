# Anagrams, and the keyboard letters the typing games share.
target_sources(voreravu_minigames PRIVATE tform3.cpp tform3.h)
