voreravu_add_test(keyboard SOURCES tst_keyboard.cpp LIBS voreravu_minigames)
