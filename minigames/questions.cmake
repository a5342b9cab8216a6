# Forty-two questions: the quiz's rules, its question files and its bank,
# and the window that draws them.
target_sources(voreravu_minigames_rules PRIVATE
    bank.cpp bank.h
    questionfile.cpp questionfile.h
    quiz.cpp quiz.h)
target_sources(voreravu_minigames PRIVATE tform6.cpp tform6.h)
