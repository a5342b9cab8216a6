# The prize window and the console: the prize rows' arithmetic and the
# console's line format as rules, the two windows on top.
target_sources(voreravu_trial_rules PRIVATE consoleline.cpp consoleline.h prizelayout.cpp prizelayout.h)
target_sources(voreravu_trial PRIVATE tform8.cpp tform8.h tform9.cpp tform9.h)
