# The round engine and the bonuses.
voreravu_add_test(roundengine SOURCES tst_roundengine.cpp LIBS voreravu_trial_rules)
