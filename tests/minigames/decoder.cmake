voreravu_add_test(keyboard SOURCES tst_keyboard.cpp LIBS voreravu_minigames)
voreravu_add_test(decoderrules SOURCES tst_decoderrules.cpp LIBS voreravu_minigames_rules)
voreravu_add_test(stepscript SOURCES tst_stepscript.cpp LIBS voreravu_minigames)
voreravu_add_test(answertiles SOURCES tst_answertiles.cpp LIBS voreravu_minigames)
voreravu_add_test(tform4 SOURCES tst_tform4.cpp LIBS voreravu_minigames)
voreravu_add_test(tform5 SOURCES tst_tform5.cpp LIBS voreravu_minigames)
# The window tests also play the demo lists through, read from their sources.
target_compile_definitions(tst_tform4 PRIVATE DEMO_SITE="${CMAKE_SOURCE_DIR}/content/site")
target_compile_definitions(tst_tform5 PRIVATE DEMO_SITE="${CMAKE_SOURCE_DIR}/content/site")
