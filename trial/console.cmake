# The prize window and the console.
target_sources(voreravu_trial PRIVATE tform8.cpp tform8.h tform9.cpp tform9.h)
