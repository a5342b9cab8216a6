# The trial game's window and its rules: state, trees, tickets and the deal,
# the hashes and the amount text.
target_sources(voreravu_trial_rules PRIVATE
    amount.cpp amount.h
    hashes.cpp hashes.h
    tickets.cpp tickets.h
    trees.cpp trees.h
    trialstate.cpp trialstate.h)
target_sources(voreravu_trial PRIVATE tform7.cpp tform7.h)
