# The trial game's rules and its window.
voreravu_add_test(trialrules SOURCES tst_trialrules.cpp LIBS voreravu_trial_rules)
voreravu_add_test(tform7 SOURCES tst_tform7.cpp LIBS voreravu_trial)
