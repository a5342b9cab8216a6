# The trial game's window and its rules: state, trees, tickets, the deal,
# the hashes and the amount text.
target_sources(voreravu_trial_rules PRIVATE trialstate.cpp trialstate.h)
target_sources(voreravu_trial PRIVATE tform7.cpp tform7.h)
