# The decoder and the vocabulary game.
target_sources(voreravu_minigames PRIVATE tform4.cpp tform4.h tform5.cpp tform5.h)
