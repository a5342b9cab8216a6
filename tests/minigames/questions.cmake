# Forty-two questions: its rules, and its window against served content.
voreravu_add_test(quizrules SOURCES tst_quizrules.cpp LIBS voreravu_minigames_rules)
voreravu_add_test(tform6 SOURCES tst_tform6.cpp LIBS voreravu_minigames)
