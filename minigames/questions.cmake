# Forty-two questions.
target_sources(voreravu_minigames PRIVATE tform6.cpp tform6.h)
