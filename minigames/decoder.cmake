# The decoder and the vocabulary game, and the keyboard letters and typed
# answers they share.
target_sources(voreravu_minigames_rules PRIVATE
    keyboard.cpp keyboard.h
    cluelist.cpp cluelist.h
    decoderladder.cpp decoderladder.h
    vocabulary.cpp vocabulary.h)
target_sources(voreravu_minigames PRIVATE
    keycode.cpp keycode.h
    stepscript.cpp stepscript.h
    answertiles.cpp answertiles.h
    tform4.cpp tform4.h tform5.cpp tform5.h)
