# The round engine and the bonuses: a move, its checks and the game's end,
# on the trial game's state.
target_sources(voreravu_trial_rules PRIVATE
    bonuses.cpp bonuses.h
    roundengine.cpp roundengine.h
    triallog.h)
