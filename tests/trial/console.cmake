# The prize window and the console: their rules, then the windows.
voreravu_add_test(prizelayout SOURCES tst_prizelayout.cpp LIBS voreravu_trial_rules)
voreravu_add_test(tform8 SOURCES tst_tform8.cpp LIBS voreravu_trial)
voreravu_add_test(tform9 SOURCES tst_tform9.cpp LIBS voreravu_trial)
