# The trial game's window.
target_sources(voreravu_trial PRIVATE tform7.cpp tform7.h)
