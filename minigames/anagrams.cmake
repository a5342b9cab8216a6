# Anagrams: the word lists and the round on plain text, and the window.
target_sources(voreravu_minigames_rules PRIVATE
    anagramround.cpp anagramround.h
    wordlist.cpp wordlist.h
)
target_sources(voreravu_minigames PRIVATE tform3.cpp tform3.h)
