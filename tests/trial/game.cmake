# The trial game's rules and its window.
voreravu_add_test(trialrules SOURCES tst_trialrules.cpp LIBS voreravu_trial_rules)
